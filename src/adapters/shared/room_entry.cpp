#include "adapters/shared/room_entry.h"

#include <cstdlib>
#include <cstring>

#include "adapters/shared/text.h"
#include "base/base_rtc_engine.h"
#include "common/leading_number.h"
#include "diagnostics/log/log_uploader.h"
#include "diagnostics/system/system_info.h"

namespace corvane::adapters {
namespace {

constexpr std::int32_t kRefusedJoinCode = 1;
constexpr const char* kLeftText = "Leaveroom_Success";
constexpr const char* kNotLeftText = "Leaveroom_Failed";

}  // namespace

std::string tokenArgument(const char* token) {
    if (token == nullptr) {
        return "none";
    }
    return "given, length " + std::to_string(std::strlen(token));
}

void storeInitParam(rtc::BaseRtcEngine& engine, const rtc::RTCEngineParam& param) {
    const auto userId = static_cast<std::uint32_t>(param.uid);
    engine.updateTokenState([&](rtc::token::TokenState& state) {
        state.realToken = orEmpty(param.token);
        state.myUserId = userId;
        state.appId = orEmpty(param.appId);
        state.roomId = orEmpty(param.roomId);
        state.planId = static_cast<std::uint32_t>(corvane::leadingNumber(orEmpty(param.planId)));
    });
    setUploadLogIds(std::to_string(userId), orEmpty(param.appId), "");
}

void storeEngineInfo(rtc::BaseRtcEngine& engine, const char* token, const char* appId, const char* roomId,
                     std::uint32_t userId) {
    engine.updateTokenState([&](rtc::token::TokenState& state) {
        state.realToken = orEmpty(token);
        state.myUserId = userId;
        state.appId = orEmpty(appId);
        state.roomId = orEmpty(roomId);
    });
}

void storeChannelInfo(rtc::BaseRtcEngine& engine, const char* token, const char* appId, const char* channelId,
                      std::uint32_t userId) {
    engine.updateTokenState([&](rtc::token::TokenState& state) {
        state.channelRealToken = orEmpty(token);
        state.myUserId = userId;
        state.appId = orEmpty(appId);
        state.channelId = orEmpty(channelId);
    });
}

void storeJoinCredentials(rtc::BaseRtcEngine& engine, const char* token, const char* roomId,
                          std::uint32_t uid) {
    engine.updateTokenState([&](rtc::token::TokenState& state) {
        if (token != nullptr && *token != '\0') {
            state.realToken = token;
        }
        state.roomId = roomId != nullptr ? roomId : "";
        state.myUserId = uid;
    });
}

rtc::logReport::JoinRoomInfo refusedJoinRecord(int vendorResult, std::string roomId, std::string sessionId) {
    return {.code = kRefusedJoinCode,
            .msg = "Inner error: " + std::to_string(vendorResult),
            .roomStr = std::move(roomId),
            .delay = 0,
            .sessionId = std::move(sessionId),
            .joinType = 0};
}

rtc::logReport::JoinRoomInfo joinFailureRecord(const JoinFailure& failure) {
    const auto now = static_cast<std::int64_t>(getCurrentTimeMs());
    const std::int64_t delay = failure.joinStartMs == 0 ? 0 : now - failure.joinStartMs;
    return {.code = kRefusedJoinCode,
            .msg = "Error_" + std::to_string(failure.vendorError),
            .roomStr = failure.roomId,
            .delay = static_cast<std::uint64_t>(delay),
            .sessionId = failure.sessionId,
            .streamId = failure.streamId,
            .joinType = 0};
}

rtc::logReport::LeaveRoomInfo leaveRecord(const LeaveFacts& facts) {
    const auto elapsed = static_cast<std::int64_t>(getCurrentTimeMs()) - facts.leaveStartMs;
    return {.code = 0,
            .msg = facts.accepted ? kLeftText : kNotLeftText,
            .roomStr = facts.roomId,
            .senderRoomId = facts.roomId,
            .delay = static_cast<std::int32_t>(elapsed),
            .sessionId = facts.callId,
            .streamId = facts.streamId};
}

}  // namespace corvane::adapters
