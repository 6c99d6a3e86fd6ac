#pragma once
// What the adapters do alike when they enter and leave the main room: the credentials that an init
// parameter record or an explicit join hands in, the telemetry records of a refused join and of a leave, and
// the way a token argument shows in a log line.

#include <cstdint>
#include <string>

#include "diagnostics/telemetry/report_records.h"

namespace rtc {
class BaseRtcEngine;
struct RTCEngineParam;
}  // namespace rtc

namespace corvane::adapters {

// How a token argument shows in a log line: whether one was passed and its length, never its text.
std::string tokenArgument(const char* token);

// Stores the identity of an init parameter record that the adapter accepted, in one step: its token
// (empty when null) as the vendor join token of the main room, the user, the app, the room (empty
// when null) and the plan as atoi reads its text (0 when it is not a number, saturated beyond an int); then
// gives the log uploader the user and the app.
void storeInitParam(rtc::BaseRtcEngine& engine, const rtc::RTCEngineParam& param);

// Stores the explicit identity of an engine-info initialisation in one step: `token` as the vendor
// join token of the main room, the user, the app and the room (a null text stores an empty one).
void storeEngineInfo(rtc::BaseRtcEngine& engine, const char* token, const char* appId, const char* roomId,
                     std::uint32_t userId);
// The same for a channel-info initialisation: the channel's vendor join token and the channel.
void storeChannelInfo(rtc::BaseRtcEngine& engine, const char* token, const char* appId, const char* channelId,
                      std::uint32_t userId);

// Stores the credentials of an explicit join in one step: a non-empty `token` becomes the vendor
// join token of the main room (a null or empty one keeps the stored token), `roomId` (empty when
// null) the room and `uid` the user.
void storeJoinCredentials(rtc::BaseRtcEngine& engine, const char* token, const char* roomId,
                          std::uint32_t uid);

// The record of a join that the vendor refused with `vendorResult`.
rtc::logReport::JoinRoomInfo refusedJoinRecord(int vendorResult, std::string roomId,
                                               std::string sessionId = {});

// What the record of a join that failed after the vendor took it reports.
struct JoinFailure {
    int vendorError = 0;
    std::int64_t joinStartMs = 0;  // ms since 1970 of the last join request; 0 before any
    std::string roomId{};
    std::string sessionId{};
    std::string streamId{};
};

// The record of a join that the vendor's error event ended: "Error_" and the vendor's code, with the
// time since the join began. Before any join began there is no delay to tell, so it reports 0
// rather than the time since 1970.
rtc::logReport::JoinRoomInfo joinFailureRecord(const JoinFailure& failure);

// What a leave record reports.
struct LeaveFacts {
    bool accepted = true;  // whether the vendor accepted the leave
    std::string roomId{};
    std::int64_t leaveStartMs = 0;  // when the leave began, ms since 1970
    std::string callId{};
    std::string streamId{};
};

// The record of leaving the main room. It names the room as the one whose senders the reporter
// drops, so that no heartbeat reports on a room that was left.
rtc::logReport::LeaveRoomInfo leaveRecord(const LeaveFacts& facts);

}  // namespace corvane::adapters
