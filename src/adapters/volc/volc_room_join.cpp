/*
 * Prepares a join for the vendor and reads back how it went, in free functions that keep no state.
 * The caller builds the user and the room configuration, judges the request's immediate result
 * with isAcceptedJoin, and later hands the room state's text to readJoinExtraInfo or the state
 * itself to joinFailureRecord.
 */
#include "adapters/volc/volc_room_join.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "adapters/volc/volc_common.h"
#include "common/json_integer.h"
#include "common/log.h"

namespace rtc {
namespace {

constexpr int kAccepted = 0;
constexpr int kAlreadyJoining = -2;
constexpr int kFirstJoin = 0;
constexpr int kRejoin = 1;
constexpr std::int32_t kFailedJoinCode = 1;

}  // namespace

JoinUser joinUser(std::uint32_t userId) { return {.uid = std::to_string(userId), .extraInfo = {}}; }

// `config` is a copy, so the caller's own record keeps its profile and publish flags; the
// remaining settings pass through unchanged.
bytertc::RTCRoomConfig joinRoomConfig(bytertc::RTCRoomConfig config, int roomProfile) {
    config.room_profile_type = roomProfile;
    config.is_auto_publish_audio = false;
    config.is_auto_publish_video = false;
    return config;
}

bool isAcceptedJoin(int vendorResult) { return vendorResult == kAccepted || vendorResult == kAlreadyJoining; }

std::optional<JoinFacts> readJoinExtraInfo(const char* extraInfo, corvane::log::Site site) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw, and
    // the check below catches it. A null pointer is replaced first because the parser cannot read
    // from one.
    const nlohmann::json parsed =
        nlohmann::json::parse(extraInfo != nullptr ? extraInfo : "", nullptr, false);
    JoinFacts facts;
    // The vendor's numbers are read so that one beyond an int is refused, never converted.
    if (parsed.is_discarded() || !getJsonInteger(parsed, "elapsed", facts.elapsed)) {
        LOG_AT(site, corvane::log::Level::Warn) << "elapsed is null";
        return std::nullopt;
    }
    if (!getJsonInteger(parsed, "join_type", facts.joinType)) {
        LOG_AT(site, corvane::log::Level::Warn) << "join_type is null";
        return std::nullopt;
    }
    if (facts.joinType != kFirstJoin && facts.joinType != kRejoin) {
        LOG_AT(site, corvane::log::Level::Error) << "join_type is invalid " << facts.joinType;
        return std::nullopt;
    }
    return facts;
}

// The record's code is 1 for each refused join, so the state survives only in the message: a
// refusal with state -5 would read "ErrorChannel_-5".
std::optional<logReport::JoinRoomInfo> joinFailureRecord(int state, std::string roomId,
                                                         std::string sessionId) {
    if (!isJoinRoomFailureCode(state)) {
        return std::nullopt;
    }
    return logReport::JoinRoomInfo{.code = kFailedJoinCode,
                                   .msg = "ErrorChannel_" + std::to_string(state),
                                   .roomStr = std::move(roomId),
                                   .delay = 0,
                                   .sessionId = std::move(sessionId),
                                   .joinType = 0};
}

}  // namespace rtc
