// Events of the additional channel of engine type 8: its room's events and the engine's signals
// reach the channel's handler once each, with the states, follow-ups and figures it reports.
// Room events are raised on the test's thread, as the vendor raises them on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "adapters/volc/volc_channel_fixture.h"

namespace corvane::test {
namespace {

using Events = std::vector<std::string>;

// Appears as the number 77 in engine events and as the text "77" in room events; the recorded
// lines show it the same way for both.
constexpr unsigned kPeer = 77;

// Counts the requests for another engine, on top of what the base class records.
class EngineChangeCounter : public RecordingEventHandler {
  public:
    int changes = 0;
    void onEngineChangeNotify() override { ++changes; }
};

// A vendor event of the engine for the channel's room, delivered on the engine's thread.
void raiseRemoteState(std::uint64_t engine, const char* kind, int state, int reason) {
    // A failed ASSERT leaves only this helper; the calling test goes on and then fails on its
    // missing events.
    ASSERT_TRUE(sim::control::raise(engine, {.kind = kind,
                                             .room = "4712",
                                             .user = kPeer,
                                             .args = sim::Args().set("state", state).set("reason", reason)}));
    // The event is delivered on another thread, and callers compare the recorded events right
    // after this returns.
    sim::control::settle(engine);
}

TEST_F(VolcChannelTest, RoomStatesReachTheHandlerAsTheirTableSays) {
    struct Row {
        int state;
        const char* extra;
        Events events;
    };
    // State 0 is a join only with a usable extra text: join_type 0 is reported, while join_type 2
    // and text that is not JSON produce no event, just a log line. The negative states become a
    // warning or an error with a translated code, such as -1009 to error 8; -1001 ends as code 0
    // with an empty message.
    const Row rows[] = {
        {0, R"({"elapsed":120,"join_type":0})", {"onJoinChannelSuccess(4712, 1234)"}},
        {0, R"({"elapsed":120,"join_type":2})", {}},
        {0, "not json", {}},
        {-2001, "{}", {"onChannelWarning(4712, 1050, timeout to join room)"}},
        {-1009, "{}", {"onChannelError(4712, 8, token expired)"}},
        {-1001, "{}", {"onChannelError(4712, 0, )"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.state) + " " + row.extra);
        // Each row is compared with the full list of events, so the events of the row before must
        // be gone.
        m_channelEvents.clear();
        m_channel->onRoomStateChanged(kChannelId, "1234", row.state, row.extra);
        EXPECT_EQ(m_channelEvents.events(), row.events);
    }
    // The refusals of the extra information are the event's own lines.
    const auto messages = channelMessagesOf("onRoomStateChanged");
    EXPECT_NE(std::find(messages.begin(), messages.end(), "ERROR join_type is invalid 2"), messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "WARN elapsed is null"), messages.end());
}

TEST_F(VolcChannelTest, AKickOutAsksTheApplicationForAnotherEngine) {
    EngineChangeCounter engineEvents;
    m_engine->registerEventHandler(&engineEvents);
    m_channel->onRoomStateChanged(kChannelId, "1234", -1011, "{}");
    // Puts the fixture's handler back before engineEvents goes out of scope, so that the engine is
    // not left with a pointer to a destroyed object.
    m_engine->registerEventHandler(&m_events);
    EXPECT_EQ(engineEvents.changes, 1);
    EXPECT_EQ(m_channelEvents.events(), (Events{"onChannelError(4712, 0, user kick out)"}));
}

// Each follow-up reaches the handler once: the engine leaves them to the channel.
TEST_F(VolcChannelTest, ARestartedStreamIsToldOnceAsStartingThenDecodingWithOneFirstFrame) {
    // State 2 with reason 6 is expanded into the state itself, then 1 with reason 0, then 2 with
    // reason 0, then a first frame. The size 640 by 360 is not part of the raised event, which
    // carries only a state and a reason.
    raiseRemoteState(simEngine(), "onRemoteVideoStateChanged", 2, 6);
    raiseRemoteState(simEngine(), "onRemoteAudioStateChanged", 2, 6);
    EXPECT_EQ(m_channelEvents.events(), (Events{
                                            "onRemoteVideoStateChanged(4712, 77, 2, 6, 0)",
                                            "onRemoteVideoStateChanged(4712, 77, 1, 0, 0)",
                                            "onRemoteVideoStateChanged(4712, 77, 2, 0, 0)",
                                            "onFirstRemoteVideoFrame(4712, 77, 640, 360, 0)",
                                            "onRemoteAudioStateChanged(4712, 77, 2, 6, 0)",
                                            "onRemoteAudioStateChanged(4712, 77, 1, 0, 0)",
                                            "onRemoteAudioStateChanged(4712, 77, 2, 0, 0)",
                                            "onFirstRemoteAudioFrame(4712, 77, 0)",
                                        }));
}

TEST_F(VolcChannelTest, AUserWhoseAudioTheChannelMutedIsNeverToldAsDecoding) {
    // The mute has to come before the event, since it decides how later states are told: as 0 with
    // reason 3, and with no first audio frame. Publishing still reports the user's own mute flag
    // as 0, because that flag is separate from the channel's mute.
    ASSERT_TRUE(m_channel->muteRemoteAudioStream(kPeer, true));
    raiseRemoteState(simEngine(), "onRemoteAudioStateChanged", 2, 6);
    m_channel->onUserPublishStreamAudio(kChannelId, "77", true);
    EXPECT_EQ(m_channelEvents.events(), (Events{
                                            "onRemoteAudioStateChanged(4712, 77, 0, 3, 0)",
                                            "onRemoteAudioStateChanged(4712, 77, 0, 3, 0)",
                                            "onRemoteAudioStateChanged(4712, 77, 0, 3, 0)",
                                            "onUserMuteAudio(4712, 77, 0)",
                                        }));
}

TEST_F(VolcChannelTest, AUserWhoseVideoTheChannelMutedIsToldNothingWhileDecoding) {
    ASSERT_TRUE(m_channel->muteRemoteVideoStream(kPeer, true));
    // The raised state 2 is replaced by 0 with reason 3, and no first video frame follows.
    raiseRemoteState(simEngine(), "onRemoteVideoStateChanged", 2, 0);
    EXPECT_EQ(m_channelEvents.events(), (Events{"onRemoteVideoStateChanged(4712, 77, 0, 3, 0)"}));
}

TEST_F(VolcChannelTest, AFrozenVideoIsToldAsBufferingUntilItDecodesAgain) {
    // State 3 is told only as buffering 0, with no state change event. The later state 2 is passed
    // on first and then closes the buffering with 1.
    m_channel->slotRemoteVideoStateChanged(kChannelId, kPeer, 3, 1, 0);
    m_channel->slotRemoteVideoStateChanged(kChannelId, kPeer, 2, 2, 0);
    EXPECT_EQ(m_channelEvents.events(), (Events{
                                            "onVideoBufferingStateChanged(77, 0)",
                                            "onRemoteVideoStateChanged(4712, 77, 2, 2, 0)",
                                            "onVideoBufferingStateChanged(77, 1)",
                                        }));
    // Written by the slot that saw the state.
    int bufferingLines = 0;
    for (const std::string& message : channelMessagesOf("slotRemoteVideoStateChanged")) {
        // One line for the start and one for the end; the spaces around the word keep longer words
        // from being counted.
        bufferingLines += message.find(" buffering ") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(bufferingLines, 2);
}

TEST_F(VolcChannelTest, ATurnedRemoteVideoIsToldAsRestarted) {
    // The rotation of 90 sets off the restart sequence, and the size is reported as given, not
    // swapped. The same call for another room must add nothing, so the four events below belong to
    // the first call.
    m_channel->slotVideoSizeChanged(kChannelId, kPeer, 640, 360, 90);
    m_channel->slotVideoSizeChanged("another-room", kPeer, 640, 360, 90);
    EXPECT_EQ(m_channelEvents.events(), (Events{
                                            "onRemoteVideoStateChanged(4712, 77, 2, 6, 0)",
                                            "onRemoteVideoStateChanged(4712, 77, 1, 0, 0)",
                                            "onRemoteVideoStateChanged(4712, 77, 2, 0, 0)",
                                            "onFirstRemoteVideoFrame(4712, 77, 640, 360, 0)",
                                        }));
}

TEST_F(VolcChannelTest, ANewUserIsToldAsJoinedWithoutAudio) {
    // The uid arrives as text and is reported as a number. The user counts as muted, state 0 with
    // reason 5, until a publish event says otherwise.
    m_channel->onUserJoined({.uid = "77", .extra_info = ""}, 0);
    EXPECT_EQ(m_channelEvents.events(), (Events{
                                            "onUserJoined(4712, 77)",
                                            "onRemoteAudioStateChanged(4712, 77, 0, 5, 0)",
                                            "onUserMuteAudio(4712, 77, 1)",
                                        }));
}

TEST_F(VolcChannelTest, RoomStatisticsKeepTheirWholeDurationAndMemory) {
    // Has to come before the room statistics, which carry the memory figure last seen: 100 becomes
    // 100 * 1024 = 102400. The duration 70000 is above 65535, so a 16-bit field on the way would
    // cut it to 4464.
    m_channel->slotSysStats({.memory_usage = 100});
    m_channel->onRoomStats({.duration = 70000});
    EXPECT_EQ(m_channelEvents.events(), (Events{"onRtcStats(4712, 70000, 102400)"}));
}

TEST_F(VolcChannelTest, TheRoomStatisticsLineShowsTheVendorsCellularAndJitterFigures) {
    // Four different values, so that a figure printed under the wrong name shows up.
    const bytertc::RoomStats stats{
        .tx_cellular_kbitrate = 31, .rx_cellular_kbitrate = 32, .tx_jitter = 33, .rx_jitter = 34};
    // The line is thinned across the process: one of ten reports writes it.
    for (int report = 0; report < 10 && channelMessagesOf("onRoomStats").empty(); ++report) {
        m_channel->onRoomStats(stats);
    }
    const auto messages = channelMessagesOf("onRoomStats");
    ASSERT_EQ(messages.size(), 1U);
    // Each text spans two neighbouring fields with their commas, so it also fixes their order and
    // keeps 32 from matching a longer number.
    for (const char* figure :
         {",rx_cellular_kbitrate:32,rx_jitter:34,", ",tx_cellular_kbitrate:31,tx_jitter:33,"}) {
        EXPECT_NE(messages.front().find(figure), std::string::npos) << figure;
    }
}

TEST_F(VolcChannelTest, RemoteAudioStatisticsCarryTheRoundTripAndTheDecodedRate) {
    bytertc::RemoteStreamStats stats{.uid = "77"};
    // A negative round trip is passed on unchanged, neither clamped to 0 nor dropped.
    stats.audio_stats.rtt = -5;
    stats.audio_stats.dec_sample_rate = 48000;
    m_channel->onRemoteStreamStats(stats);
    // Filtered by name, so other events caused by the same report do not matter here.
    EXPECT_EQ(m_channelEvents.eventsStartingWith("onRemoteAudioStats"),
              (Events{"onRemoteAudioStats(77, -5, 48000)"}));
}

TEST_F(VolcChannelTest, StallsSeenWhileNotConnectedEndWithoutARecord) {
    bytertc::RemoteStreamStats stats{.uid = "77"};
    // The stall of 800 begins while connected and is logged. The same figures while not connected
    // clear the count of 1. When the duration falls to 0 after reconnecting, no stall is open any
    // more, so no "stall end" line is expected.
    m_channel->setConnected(true);
    stats.video_stats.stall_duration = 800;
    m_channel->onRemoteStreamStats(stats);
    m_channel->setConnected(false);
    m_channel->onRemoteStreamStats(stats);
    m_channel->setConnected(true);
    stats.video_stats.stall_duration = 0;
    m_channel->onRemoteStreamStats(stats);
    Events stallLines;
    for (const std::string& message : channelMessagesOf("onRemoteStreamStats")) {
        if (message.find("stall begin") != std::string::npos ||
            message.find("stall end") != std::string::npos || message.find("clear") != std::string::npos) {
            stallLines.push_back(message);
        }
    }
    EXPECT_EQ(stallLines, (Events{
                              "INFO VolcChannel roomId: 4712 uid 77 video stall begin 800",
                              "INFO  Channel-CB onRemoteStreamStats, clear video stall count:1",
                          }));
}

}  // namespace
}  // namespace corvane::test
