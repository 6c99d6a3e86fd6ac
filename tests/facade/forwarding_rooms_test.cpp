// The facade's forwarding of the room, message, CDN push, relay and content-inspection operations.
#include "facade/forwarding_case.h"

namespace corvane::test {
namespace {

using rtc::IRTCEngine;
using testing::_;
using testing::DoAll;
using testing::Return;
using testing::SetArgReferee;
using testing::StrEq;

constexpr unsigned int kUid = 42;
constexpr int kAnswer = 7;
constexpr unsigned long long kTime = 1700000000123ULL;

const char* const kDestinations[] = {"first", "second"};

// getCurSeiTimestamp shows its result and the value it leaves.
std::string showCurrentTimestamp(IRTCEngine& e) {
    unsigned long long timestamp = 5;
    const bool found = e.getCurSeiTimestamp(timestamp);
    return show(found) + " " + std::to_string(timestamp);
}

const ForwardingCase kRoomCases[] = {
    {"leaveRoom", "", true, "false", [](IRTCEngine& e) { return show(e.leaveRoom()); },
     [](Adapter& a) { EXPECT_CALL(a, leaveRoom()).WillOnce(Return(true)); }, "true"},
    {"joinRoomWithRealToken", "", true, "0",
     [](IRTCEngine& e) { return show(e.joinRoomWithRealToken("vendor", "room", 9L)); },
     [](Adapter& a) {
         EXPECT_CALL(a, joinRoomWithRealToken(StrEq("vendor"), StrEq("room"), 9L)).WillOnce(Return(1));
     },
     "1"},
    {"publish", "", true, "0", [](IRTCEngine& e) { return show(e.publish()); },
     [](Adapter& a) { EXPECT_CALL(a, publish()).WillOnce(Return(kAnswer)); }, "7"},
    {"unpublish", "", true, "0", [](IRTCEngine& e) { return show(e.unpublish()); },
     [](Adapter& a) { EXPECT_CALL(a, unpublish()).WillOnce(Return(kAnswer)); }, "7"},
    {"setClientRole", std::nullopt, true, "false",
     [](IRTCEngine& e) { return show(e.setClientRole(rtc::CLIENT_ROLE_AUDIENCE)); },
     [](Adapter& a) { EXPECT_CALL(a, setClientRole(rtc::CLIENT_ROLE_AUDIENCE)).WillOnce(Return(true)); },
     "true"},
    {"getChannelCallId", std::nullopt, true, "null",
     [](IRTCEngine& e) { return showText(e.getChannelCallId()); },
     [](Adapter& a) { EXPECT_CALL(a, getChannelCallId()).WillOnce(Return("call-1")); }, "\"call-1\""},
    {"setBusinessUserRole", std::nullopt, true, "-1",
     [](IRTCEngine& e) { return show(e.setBusinessUserRole(3)); },
     [](Adapter& a) { EXPECT_CALL(a, setBusinessUserRole(3)).WillOnce(Return(kAnswer)); }, "7"},
    {"setLiveMode", "setLiveMode, liveMode = 3", true, "-1",
     [](IRTCEngine& e) { return show(e.setLiveMode(3)); },
     [](Adapter& a) { EXPECT_CALL(a, setLiveMode(3)).WillOnce(Return(kAnswer)); }, "7"},
    {"checkFeatureSupport", "feature=4", false, "-1",
     [](IRTCEngine& e) { return show(e.checkFeatureSupport(4)); },
     [](Adapter& a) { EXPECT_CALL(a, checkFeatureSupport(4)).WillOnce(Return(kAnswer)); }, "7"},
    {"sendSeiTimestamp", std::nullopt, true, "false",
     [](IRTCEngine& e) { return show(e.sendSeiTimestamp(kTime)); },
     [](Adapter& a) { EXPECT_CALL(a, sendSeiTimestamp(kTime)).WillOnce(Return(true)); }, "true"},
    {"getCurSeiTimestamp", std::nullopt, true, "false 5", showCurrentTimestamp,
     [](Adapter& a) {
         EXPECT_CALL(a, getCurSeiTimestamp(_)).WillOnce(DoAll(SetArgReferee<0>(kTime), Return(true)));
     },
     "true 1700000000123"},
    {"setServerTimestamp", std::nullopt, true, "false",
     [](IRTCEngine& e) { return show(e.setServerTimestamp(kTime)); },
     [](Adapter& a) { EXPECT_CALL(a, setServerTimestamp(kTime)).WillOnce(Return(true)); }, "true"},
    {"enableAutoTimestamp", std::nullopt, true, "false",
     [](IRTCEngine& e) { return show(e.enableAutoTimestamp(true, 2.5F)); },
     [](Adapter& a) { EXPECT_CALL(a, enableAutoTimestamp(true, 2.5F)).WillOnce(Return(true)); }, "true"},
    {"sendStreamMessage", std::nullopt, true, "-1",
     [](IRTCEngine& e) { return show(e.sendStreamMessage("hello", 5, kTime)); },
     [](Adapter& a) {
         EXPECT_CALL(a, sendStreamMessage(StrEq("hello"), 5U, kTime)).WillOnce(Return(kAnswer));
     },
     "7"},
    {"setLiveTranscoding", std::nullopt, true, "false",
     [](IRTCEngine& e) {
         return show(e.setLiveTranscoding(fakePointer<const rtc::LiveTranscoding>(0x80), 1));
     },
     [](Adapter& a) {
         EXPECT_CALL(a, setLiveTranscoding(fakePointer<const rtc::LiveTranscoding>(0x80), 1))
             .WillOnce(Return(true));
     },
     "true"},
    {"addPublishStreamUrl", std::nullopt, true, "false",
     [](IRTCEngine& e) { return show(e.addPublishStreamUrl("rtmp://cdn/a", true)); },
     [](Adapter& a) {
         EXPECT_CALL(a, addPublishStreamUrl(StrEq("rtmp://cdn/a"), true)).WillOnce(Return(true));
     },
     "true"},
    {"removePublishStreamUrl", std::nullopt, true, "false",
     [](IRTCEngine& e) { return show(e.removePublishStreamUrl("rtmp://cdn/a")); },
     [](Adapter& a) { EXPECT_CALL(a, removePublishStreamUrl(StrEq("rtmp://cdn/a"))).WillOnce(Return(true)); },
     "true"},
    {"startChannelMediaRelay", std::nullopt, false, "-1",
     [](IRTCEngine& e) {
         return show(e.startChannelMediaRelay("source", const_cast<const char**>(kDestinations), 2));
     },
     [](Adapter& a) {
         EXPECT_CALL(a, startChannelMediaRelay(StrEq("source"), const_cast<const char**>(kDestinations), 2))
             .WillOnce(Return(kAnswer));
     },
     "7"},
    {"updateChannelMediaRelay", std::nullopt, false, "-1",
     [](IRTCEngine& e) {
         return show(e.updateChannelMediaRelay("source", const_cast<const char**>(kDestinations), 1));
     },
     [](Adapter& a) {
         EXPECT_CALL(a, updateChannelMediaRelay(StrEq("source"), const_cast<const char**>(kDestinations), 1))
             .WillOnce(Return(kAnswer));
     },
     "7"},
    {"stopChannelMediaRelay", "", false, "-1", [](IRTCEngine& e) { return show(e.stopChannelMediaRelay()); },
     [](Adapter& a) { EXPECT_CALL(a, stopChannelMediaRelay()).WillOnce(Return(kAnswer)); }, "7"},
    {"enableContentInspect", "", true, "-1",
     [](IRTCEngine& e) {
         static const int rates[] = {1, 2};
         static const int kinds[] = {3, 4};
         return show(e.enableContentInspect(true, 5000, "extra", rates, kinds, 2));
     },
     [](Adapter& a) {
         EXPECT_CALL(
             a, enableContentInspect(true, 5000, StrEq("extra"), testing::NotNull(), testing::NotNull(), 2))
             .WillOnce(Return(kAnswer));
     },
     "7"},
};

INSTANTIATE_TEST_SUITE_P(Rooms, Forwarding, testing::ValuesIn(kRoomCases), caseName);

}  // namespace
}  // namespace corvane::test
