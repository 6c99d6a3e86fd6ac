// rtc::BaseRtcEngine: the handlers and reports that end in an event record of the telemetry
// reporter: devices, first remote frames, connection states and mute operations.
#include <array>
#include <optional>

#include "base/base_rtc_engine.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {
namespace {

using logReport::EventReportInfo;

enum EventFamily { Connection = 1, FirstRemoteFrame = 2, MuteOperation = 3, DeviceState = 4 };
enum FirstFrameKind { RemoteVideo = 1, RemoteAudio = 2 };
// The mute kinds of one remote user, whose record carries the user id.
constexpr int kMuteKindsWithValue[] = {9, 12};

struct Mapping {
    int from;
    int to;
};
constexpr Mapping kDeviceSubtypes[] = {{3, 1}, {1, 2}, {0, 3}};
constexpr Mapping kConnectionSubtypes[] = {{3, 3}, {2, 2}, {1, 4}, {5, 5}};
constexpr int kOtherConnectionSubtype = 1;

struct Word {
    int value;
    const char* text;
};
constexpr Word kDeviceStates[] = {{1, "active"}, {2, "disable"}, {4, "not_present"}, {8, "unplugged"}};
constexpr std::array<const char*, 17> kConnectionReasons = {"connecting",         "success",
                                                            "interrupted",        "banned_by_server",
                                                            "join_failed",        "leave_channel",
                                                            "invalid_app_id",     "invalid_channel_name",
                                                            "invalid_token",      "token_expired",
                                                            "rejected_by_server", "setting_proxy_server",
                                                            "renew_token",        "client_ip_address_changed",
                                                            "keep_alive_timeout", "video_switch_server",
                                                            "audio_switch_server"};

template <std::size_t N>
std::optional<int> lookup(const Mapping (&table)[N], int from) {
    for (const Mapping& row : table) {
        if (row.from == from) {
            return row.to;
        }
    }
    return std::nullopt;
}

template <std::size_t N>
std::string wordOf(const Word (&table)[N], int value) {
    for (const Word& row : table) {
        if (row.value == value) {
            return row.text;
        }
    }
    return {};
}

}  // namespace

EventReportInfo BaseRtcEngine::eventRecord(int type, int subtype, std::string roomStr,
                                           std::string reason) const {
    return {.sessionId = callId(),
            .streamId = m_streamId,
            .roomStr = std::move(roomStr),
            .type = type,
            .subtype = subtype,
            .reason = std::move(reason),
            .uid = myUserId()};
}

void BaseRtcEngine::reportDeviceState(int deviceType, int deviceState) {
    if (const std::optional<int> subtype = lookup(kDeviceSubtypes, deviceType)) {
        reporter().reportStateEvent(
            eventRecord(DeviceState, *subtype, roomId(), wordOf(kDeviceStates, deviceState)));
    }
}

void BaseRtcEngine::onAudioDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) {
    LOG_INFO << "deviceId:" << (deviceId != nullptr ? deviceId : "") << ", deviceType:" << deviceType
             << ", deviceState:" << deviceState;
    notify([&](IRTCEngineEventHandler& h) {
        h.onAudioDeviceStateChanged(deviceId, static_cast<RTC_MEDIA_DEVICE_TYPE>(deviceType),
                                    static_cast<RTC_MEDIA_DEVICE_STATE_TYPE>(deviceState));
    });
    reportDeviceState(deviceType, deviceState);
}

void BaseRtcEngine::onVideoDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) {
    LOG_INFO << "deviceId:" << (deviceId != nullptr ? deviceId : "") << ", deviceType:" << deviceType
             << ", deviceState:" << deviceState;
    notify([&](IRTCEngineEventHandler& h) {
        h.onVideoDeviceStateChanged(deviceId, static_cast<RTC_MEDIA_DEVICE_TYPE>(deviceType),
                                    static_cast<RTC_MEDIA_DEVICE_STATE_TYPE>(deviceState));
    });
    reportDeviceState(deviceType, deviceState);
}

void BaseRtcEngine::onFirstRemoteAudioFrame(std::string roomId, unsigned uid, int elapsed) {
    LOG_INFO << "uid: " << uid << ", elapsed:" << elapsed;
    notify([&](IRTCEngineEventHandler& h) { h.onFirstRemoteAudioFrame(uid); });
    reporter().reportDurationEvent(
        eventRecord(FirstRemoteFrame, RemoteAudio, std::move(roomId), std::to_string(uid)));
}

void BaseRtcEngine::onFirstRemoteVideoDecoded(std::string roomId, std::uint64_t uid) {
    LOG_INFO << "uid: " << uid;
    reporter().reportDurationEvent(
        eventRecord(FirstRemoteFrame, RemoteVideo, std::move(roomId), std::to_string(uid)));
}

void BaseRtcEngine::reportConnectionState(int state, int reason) {
    const int subtype = lookup(kConnectionSubtypes, state).value_or(kOtherConnectionSubtype);
    const bool known = reason >= 0 && static_cast<std::size_t>(reason) < kConnectionReasons.size();
    reporter().reportDurationEvent(eventRecord(
        Connection, subtype, roomId(), known ? kConnectionReasons[static_cast<std::size_t>(reason)] : ""));
}

void BaseRtcEngine::reportMuteOperation(std::string roomId, int kind, std::int64_t value) {
    const bool withValue = kind >= kMuteKindsWithValue[0] && kind <= kMuteKindsWithValue[1];
    reporter().reportDurationEvent(
        eventRecord(MuteOperation, kind, std::move(roomId), withValue ? std::to_string(value) : ""));
}

}  // namespace rtc
