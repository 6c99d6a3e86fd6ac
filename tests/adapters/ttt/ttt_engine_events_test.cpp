// The vendor engine's events of rooms, users, connections, kicks and errors as the application and
// the log see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adapters/ttt/ttt_events_fixture.h"

namespace corvane::test {
namespace {

constexpr sim::UserId kWideUser = 0x100000042;  // the application sees its low half, 0x42 = 66

TEST_F(TTTEvents, ErrorsReachTheApplicationWithTheirMappedCodeAndTheVendorsMessage) {
    struct Row {
        int vendor;
        int application;
    };
    const Row rows[] = {{0, 0},      {2, 10},     {3, 7},   {5, 50},  {6, 26},  {7, 26}, {8, 27},  {9, 27},
                        {101, 1060}, {105, 1060}, {109, 8}, {120, 6}, {203, 7}, {4, 1},  {103, 1}, {999, 1}};
    std::vector<std::string> expected;
    for (const Row& row : rows) {
        const std::string message = std::string("m").append(std::to_string(row.vendor));
        raiseEvent("onError", sim::Args().set("err", row.vendor).set("msg", message));
        expected.push_back(std::string("onError ").append(std::to_string(row.application)) + " '" + message +
                           "'");
    }
    EXPECT_EQ(m_seen.texts(), expected);
    EXPECT_EQ(sinkMessagesOf("onError").front(), "INFO err: 0; msg: m0");
}

TEST_F(TTTEvents, WarningsAreOnlyLogged) {
    raiseEvent("onWarning", sim::Args().set("warn", 17));
    EXPECT_TRUE(m_seen.texts().empty());
    EXPECT_EQ(sinkMessagesOf("onWarning"), (std::vector<std::string>{"INFO warn: 17; msg: "}));
}

TEST_F(TTTEvents, AJoinSuccessNamesTheAdaptersRoomTheLowHalfOfTheUserAndStoresTheCallId) {
    raiseEvent("onJoinChannelSuccess",
               sim::Args().set("channel", "vendor-text").set("callId", "call-7").set("elapsed", 25),
               kWideUser);
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onJoinedRoom 66 4711"}));
    EXPECT_EQ(m_engine->callId(), "call-7");
    EXPECT_EQ(m_engine->myUserId(), 66u);
    EXPECT_EQ(sinkMessagesOf("onJoinChannelSuccess"),
              (std::vector<std::string>{"INFO onJoinedRoom  sessionId:call-7",
                                        "INFO onJoinedRoom roomID:vendor-text, uid:4294967362, elapsed=25"}));

    // Without a call id from the vendor the stored one stays; without a channel nothing happens.
    raiseEvent("onJoinChannelSuccess", sim::Args().set("channel", "vendor-text"), 77);
    EXPECT_EQ(m_engine->callId(), "call-7");
    m_seen.clear();
    raiseEvent("onJoinChannelSuccess", sim::Args().set("callId", "call-8"), 88);
    EXPECT_TRUE(m_seen.texts().empty());
    EXPECT_EQ(m_engine->callId(), "call-7");
    EXPECT_EQ(m_engine->myUserId(), 77u);
    EXPECT_EQ(sinkMessagesOf("onJoinChannelSuccess").back(), "WARN roomID is nullptr, uid=88");
}

TEST_F(TTTEvents, ARejoinIsOnlyLoggedAndRecorded) {
    raiseEvent("onRejoinChannelSuccess", sim::Args().set("channel", "4711").set("elapsed", 9), 5);
    EXPECT_TRUE(m_seen.texts().empty());
    EXPECT_EQ(sinkMessagesOf("onRejoinChannelSuccess"),
              (std::vector<std::string>{"INFO roomID: 4711, uid: 5, elapsed:9"}));
}

TEST_F(TTTEvents, UsersComeAndGoWithTheLowHalfOfTheirIdsAndALeaveForgetsThemAll) {
    raiseEvent("onUserJoined", sim::Args().set("elapsed", 3), kWideUser);
    raiseEvent("onUserEnableVideo", sim::Args().set("enabled", true), 7);
    raiseEvent("onUserEnableVideo", sim::Args().set("enabled", true), 8);
    raiseEvent("onUserOffline", sim::Args().set("reason", 1), 7);
    EXPECT_EQ(m_engine->remoteStreams().count(7), 0u);
    EXPECT_EQ(m_engine->remoteStreams().count(8), 1u);
    raiseEvent("onLeaveChannel");
    EXPECT_TRUE(m_engine->remoteStreams().empty());
    EXPECT_EQ(m_seen.texts(),
              (std::vector<std::string>{"onUserJoined 66", "onUserEnableVideo 7 1", "onUserEnableVideo 8 1",
                                        "onUserOffline 7", "onLeaveRoom"}));
    EXPECT_EQ(sinkMessagesOf("onUserJoined"),
              (std::vector<std::string>{"INFO roomid:4711 uid: 4294967362 elapsed : 3"}));
    EXPECT_EQ(sinkMessagesOf("onUserOffline"),
              (std::vector<std::string>{"INFO roomid:4711, uid: 7, reason: 1"}));
    EXPECT_EQ(sinkMessagesOf("onLeaveChannel"), (std::vector<std::string>{"INFO onLeaveRoom : 4711"}));
}

TEST_F(TTTEvents, RoleChangesPassTheVendorsRolesUnchanged) {
    raiseEvent("onClientRoleChanged", sim::Args().set("oldRole", 2).set("newRole", 1));
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onClientRoleChanged 2 1"}));
    EXPECT_EQ(sinkMessagesOf("onClientRoleChanged"),
              (std::vector<std::string>{"INFO oldRole: 2, newRole: 1"}));
}

TEST_F(TTTEvents, ConnectionChangesCarryTheReasonWordAndAReconnectionIsNotTold) {
    struct Row {
        int state;
        int reason;
        const char* told;  // null: the application hears nothing
    };
    const Row rows[] = {
        {1, 0, "1 'connecting'"},
        {3, 1, "3 'join success'"},
        {5, 2, "5 'network interupted'"},
        {5, 3, "5 'banned by server'"},
        {1, 4, "1 'join failed'"},
        {5, 5, "5 'leave room'"},
        {5, 14, "5 'keepalive timeout'"},
        {2, 6, "2 ''"},
        {2, 13, "2 ''"},
        {4, 2, nullptr},
    };
    std::vector<std::string> expected;
    for (const Row& row : rows) {
        raiseEvent("onConnectionStateChanged", sim::Args().set("state", row.state).set("reason", row.reason));
        if (row.told != nullptr) {
            expected.push_back(std::string("onConnectionStateChanged ") + row.told);
        }
    }
    EXPECT_EQ(m_seen.texts(), expected);
    EXPECT_EQ(sinkMessagesOf("onConnectionStateChanged").back(), "INFO state: 4 reason: 2");
}

TEST_F(TTTEvents, OnlyTheEngineChangeKickAndKick105ReachTheApplication) {
    struct Row {
        int reason;
        int kickTime;
        const char* told;
    };
    const Row rows[] = {{402, 7200, "onEngineChangeNotify"},
                        {402, 100, nullptr},
                        {105, 0, "onKick 105"},
                        {105, 7200, "onKick 105"},
                        {401, 7200, nullptr}};
    std::vector<std::string> expected;
    for (const Row& row : rows) {
        raiseEvent("onUserKicked", sim::Args().set("reason", row.reason).set("kickTime", row.kickTime), 12);
        if (row.told != nullptr) {
            expected.push_back(row.told);
        }
    }
    EXPECT_EQ(m_seen.texts(), expected);
    const std::vector<std::string> lines = sinkMessagesOf("onUserKicked");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "INFO engine:userID = 12reason = 402kickTime = 7200");
    EXPECT_EQ(lines[1], "INFO engine: onEngineChangeNotify! userID = 12");
}

TEST_F(TTTEvents, AudioDeviceErrorsReachTheApplicationWhateverTheDeviceType) {
    raiseEvent("onAudioDeviceError", sim::Args()
                                         .set("deviceType", 1)
                                         .set("deviceName", "Mic")
                                         .set("deviceId", "id-1")
                                         .set("errorCode", 3));
    raiseEvent("onAudioDeviceError", sim::Args().set("deviceType", 3));
    EXPECT_EQ(m_seen.texts(),
              (std::vector<std::string>{"onDeviceError 1 Mic 3 id-1", "onDeviceError 3  0 "}));
    EXPECT_EQ(sinkMessagesOf("onAudioDeviceError").front(),
              "INFO onAudioDeviceError type: 1; deviceId: id-1; errorCode: 3; deviceName: Mic");
}

TEST_F(TTTEvents, TheApplicationMayLeaveAndSwitchTimestampsFromInsideACallback) {
    ASSERT_TRUE(m_engine->joinRoom());
    sim::control::settle(newestSimEngine());
    m_seen.clear();
    m_seen.onErrorDo([this] {
        m_engine->enableAutoTimestamp(true, 10);
        m_engine->leaveRoom();
        m_engine->enableAutoTimestamp(false, 10);
        m_engine->registerEventHandler(&m_seen);
    });
    raiseEvent("onError", sim::Args().set("err", 203).set("msg", "join"));
    m_seen.onErrorDo({});
    raiseEvent("onUserJoined", {}, 5);  // the event thread still runs
    const std::vector<std::string> texts = m_seen.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "onError 7 'join'");
    EXPECT_EQ(texts.back(), "onUserJoined 5");
    EXPECT_EQ(vendorCalls("leaveChannel").size(), 1u);
}

}  // namespace
}  // namespace corvane::test

namespace corvane::test {
namespace {

TEST_F(TTTEvents, EventsReachTheAdapterWhoseVendorEngineRaisedThemWhileAnotherAdapterLives) {
    const std::uint64_t first = newestSimEngine();
    rtc::TTTEngine other;
    ASSERT_EQ(other.initWithEngineInfo("join", kAppId, "other-room", 99, kEngineType), 0);
    sim::control::settle(newestSimEngine());
    TTTEventRecorder otherSeen;
    other.registerEventHandler(&otherSeen);
    ASSERT_NE(newestSimEngine(), first);

    ASSERT_TRUE(sim::control::raise(first, sim::Event{.kind = "onUserJoined", .user = 5}));
    sim::control::settle(first);
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onUserJoined 5"}));
    EXPECT_TRUE(otherSeen.texts().empty());
    other.registerEventHandler(nullptr);
}

}  // namespace
}  // namespace corvane::test
