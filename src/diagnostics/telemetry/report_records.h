#pragma once
// The plain value records that the engines hand to the telemetry reporter. A caller fills one on its
// own thread; the reporter copies it into the task that builds the record, so the caller may drop
// it as soon as the call returns. Unless a field says otherwise it ends up under the key of its own
// name in the record's "pridata"; `roomStr` also selects the record's top-level "role".

#include <cstdint>
#include <string>

namespace rtc::logReport {

// The reporter's start configuration. Only `enabled` has an effect.
struct LogReportConfig {
    bool enabled = true;
    std::int32_t spare1 = 15;  // NOLINT(readability-magic-numbers): a default, named by its field
    std::int32_t spare2 = 3;
};

// Record 320.
struct JoinRoomInfo {
    std::int32_t code = 0;  // 0 success, 1 failure
    std::string msg{};
    std::string roomStr{};
    std::uint64_t delay = 0;  // ms from the request to the result
    std::string sessionId{};
    std::string streamId{};
    std::int32_t joinType = 0;  // 0 first join, 1 rejoin, or the vendor's own kind
};

// Record 321.
struct LeaveRoomInfo {
    std::int32_t code = 0;
    std::string msg{};
    std::string roomStr{};
    std::string senderRoomId{};  // the room whose remote-sender samples the reporter drops
    std::int32_t delay = 0;
    std::string sessionId{};
    std::string streamId{};
};

// Records 322 and 323.
struct PublishInfo {
    std::int32_t code = 0;
    std::string msg{};
    std::uint32_t type = 0;  // 1 audio, 2 video
    std::string roomStr{};
    std::uint32_t audioDelay = 0;  // record 322 only
    std::uint32_t videoDelay = 0;  // record 322 only
    std::string sessionId{};
    std::string streamId{};
};

// Record 324.
struct StartPlayInfo {
    std::int32_t code = 0;
    std::string msg{};
    std::uint32_t type = 0;  // 1 audio, 2 video
    std::uint64_t senderId = 0;
    std::string roomStr{};
    std::uint32_t audioDelay = 0;
    std::uint32_t videoDelay = 0;
};

// Record 325; `type` may also be 3 (both kinds) or 0.
struct StopPlayInfo {
    std::int32_t code = 0;
    std::string msg{};
    std::uint32_t type = 0;
    std::uint64_t senderId = 0;
    std::string roomStr{};
};

// Records 345 to 348.
struct RemoteJamInfo {
    std::string roomStr{};
    std::uint64_t senderId = 0;
    std::uint64_t uid = 0;     // the local user
    std::int32_t jamKind = 0;  // 0 video stall began, 1 ended, 2 audio stall began, 3 ended
    std::string sessionId{};
    std::string streamId{};
    std::uint64_t timestampMs = 0;  // sent as "timestamp", in decimal text
    std::int32_t catonDur = 0;      // stall length in ms, sent with kinds 1 and 3 only
};

// Records 372 and 373.
struct EventReportInfo {
    std::string sessionId{};
    std::string streamId{};
    std::string roomStr{};
    std::int32_t type = 0;     // event family
    std::int32_t subtype = 0;  // event within the family
    std::string reason{};      // detail; for some families a number or a state
    std::string deviceName{};
    std::uint64_t uid = 0;  // the local user
};

// A sample of the local video; every field replaces the stored one, zeros included.
struct LocalVideoReportInfo {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t sentBitrate = 0;
    std::uint32_t sentFrameRate = 0;
    std::uint32_t videoTargetBps = 0;
    std::uint32_t videoTargetFps = 0;
    std::int32_t videoEncodeFps = 0;
    std::string roomId{};  // not read
    std::int16_t fractionLost = 0;
    std::int32_t vRtt = 0;
};

struct LocalAudioReportInfo {
    std::int32_t audioEncodeFps = 0;
    std::int16_t audioLostRate = 0;
    std::int32_t aRtt = 0;
};

// A sample of one remote sender's video, for a sender that the reporter knows.
struct RemoteVideoReportInfo {
    std::uint64_t uid = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitrateKbps = 0;
    double frameRate = 0;
    std::int32_t videoDecFps = 0;
    std::int32_t latency = 0;
    std::int32_t avDiff = 0;
    std::int32_t videoLost = 0;
    std::int32_t vJitter = 0;
    std::int32_t vDecodeDur = 0;
    std::int32_t vRtt = 0;
};

// A sample of one remote sender's audio; the delays and the volume are not read.
struct RemoteAudioReportInfo {
    std::uint64_t uid = 0;
    std::int32_t networkTransportDelay = 0;
    std::int32_t jitterBufferDelay = 0;
    std::int32_t audioLossRate = 0;
    std::int32_t audioBps = 0;
    float audioVolume = 0;
    std::int32_t audioDecFps = 0;
    std::int32_t aJitter = 0;
    std::int32_t aRtt = 0;
    std::int32_t aDecodeDur = 0;
};

// Record 370.
struct StreamUrlReportInfo {
    std::string url{};
    std::string roomStr{};
    std::int32_t state = 0;
    std::string errorCode{};
};

// Engine statistics; the reporter reads the send audio rate, the application's processor and memory
// use, the last-mile delay and the gateway round trip.
struct RtcStatsReportInfo {
    std::uint32_t duration = 0;
    std::uint32_t txBytes = 0;
    std::uint32_t rxBytes = 0;
    std::uint16_t rxAudioKBitRate = 0;
    std::uint16_t txAudioKBitRate = 0;
    std::uint16_t rxVideoKBitRate = 0;
    std::uint16_t txVideoKBitRate = 0;
    std::int16_t cpuAppUsage = 0;
    std::uint32_t lastmileDelay = 0;
    std::uint16_t txPacketLossRate = 0;
    std::uint16_t rxPacketLossRate = 0;
    std::uint32_t gatewayRtt = 0;
    float memoryAppUsageRatio = 0;
};

// Record 371.
struct ErrorInfo {
    std::string error{};  // error code as text
    std::string errorMsg{};
    std::string module{};
    std::string roomStr{};
    std::uint64_t uid = 0;
};

}  // namespace rtc::logReport
