#pragma once
// What the main room of engine type 8 and its additional channels do alike when they join: the
// user information and room configuration handed to the vendor, the reading of a successful room
// state's extra information, and the record of a room error that means a refused join.
//
//     const JoinUser user = joinUser(uid);
//     room->joinRoom(token.c_str(), user.info(), joinRoomConfig(config, profile));
//     ...
//     if (const auto join = readJoinExtraInfo(extraInfo)) { ... join->elapsed, join->joinType ... }

#include <cstdint>
#include <optional>
#include <string>

#include "bytertc/rtc_video.h"
#include "common/log_site.h"
#include "diagnostics/telemetry/report_records.h"

namespace rtc {

// The user information of a join, owning the texts that the vendor record points at: the user id
// in decimal and an empty extra information.
struct JoinUser {
    std::string uid;
    std::string extraInfo;
    // Valid while this object lives and is not changed.
    bytertc::UserInfo info() const { return {.uid = uid.c_str(), .extra_info = extraInfo.c_str()}; }
};
JoinUser joinUser(std::uint32_t userId);

// The vendor's room profile of every room joined, unless the application chooses another.
constexpr int kDefaultRoomProfile = 18;

// `config` with the room profile set and neither stream published automatically: publishing follows
// the local mutes, which the room applies after the join.
bytertc::RTCRoomConfig joinRoomConfig(bytertc::RTCRoomConfig config, int roomProfile);

// Whether the vendor accepted a join request of the main room: 0, or -2 while a join is under way.
bool isAcceptedJoin(int vendorResult);

// What a successful room state tells of the join.
struct JoinFacts {
    int elapsed = 0;   // ms
    int joinType = 0;  // 0 first join, 1 rejoin
};
// The join facts of a successful room state's extra information (null is empty). Nothing, after a
// line at the caller's site, when "elapsed" or "join_type" is missing (text that is not JSON lacks
// both) or the join type is neither 0 nor 1.
std::optional<JoinFacts> readJoinExtraInfo(const char* extraInfo, corvane::log::Site site = LOG_SITE());

// The record of a room error that means a refused join ("ErrorChannel_" and the state); nothing for
// the other states.
std::optional<logReport::JoinRoomInfo> joinFailureRecord(int state, std::string roomId,
                                                         std::string sessionId);

}  // namespace rtc
