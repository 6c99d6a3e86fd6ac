// The additional channel of engine type 8: joining, roles and mutes with their vendor calls, and
// its lifetime: release (also from its own callback) and a channel that outlives its adapter.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "adapters/volc/volc_channel_fixture.h"

namespace corvane::test {
namespace {

// The names and arguments of the vendor calls made since `first`, one "name(args)" each, of the
// names given.
std::vector<std::string> callsSince(std::size_t first, const std::vector<std::string>& names) {
    // Calls come back in the order the vendor got them, with calls of other names left out, so a
    // comparison with the whole list checks order as well as arguments. A name given twice would
    // list its calls twice, and a `first` at or past the end of the log gives an empty list.
    std::vector<std::string> found;
    const std::vector<sim::control::Call> calls = sim::control::calls();
    for (std::size_t i = first; i < calls.size(); ++i) {
        for (const std::string& name : names) {
            if (calls[i].name == name) {
                found.push_back(calls[i].name + "(" + calls[i].args + ")");
            }
        }
    }
    return found;
}

// The condition is tried before the clock is read, so one that already holds returns at once.
// After five seconds of polling the answer is false, and the caller has to assert on it.
bool waitUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// Looks through the whole call log instead of from a mark, and compares the arguments exactly, so
// the destroyed room has to be that of kChannelId. It takes no arguments so that it can be handed
// to waitUntil as it is.
bool roomDestroyed() {
    for (const sim::control::Call& call : sim::control::calls()) {
        if (call.name == "destroy" && call.args == "room=4712") {
            return true;
        }
    }
    return false;
}

TEST_F(VolcChannelTest, AJoinAsksTheVendorInOrderAndPublishesNothingByDefault) {
    // The fixture made the channel before this body runs, so the search has to start at 0 to find
    // the registration. That the handler is there before any join means no event of the join can
    // be missed.
    EXPECT_EQ(callsSince(0, {"setRTCRoomEventHandler"}),
              (std::vector<std::string>{"setRTCRoomEventHandler(room=4712, handler=true)"}));
    // Marked after the channel was made, so that only the calls of the join itself are compared.
    const std::size_t first = sim::control::calls().size();
    joinChannel();
    EXPECT_EQ(callsSince(first, {"setUserVisibility", "joinRoom", "publishStreamAudio", "publishStreamVideo",
                                 "setPostJoinMode"}),
              (std::vector<std::string>{
                  "setUserVisibility(room=4712, enable=false)",
                  std::string("joinRoom(room=4712, uid=1234, hasToken=true, profile=18, publishAudio=false, "
                              "publishVideo=false, subscribeAudio=true, subscribeVideo=true, token=") +
                      kChannelToken + ")",
                  "publishStreamAudio(room=4712, publish=false)",
                  "publishStreamVideo(room=4712, publish=false)",
                  "setPostJoinMode(mode=1)",
              }));
    // The vendor gets the token as an argument of joinRoom, as expected above, but no line that
    // joinChannel logs may contain it.
    for (const std::string& message : channelMessagesOf("joinChannel")) {
        EXPECT_EQ(message.find(kChannelToken), std::string::npos) << message;
    }
}

TEST_F(VolcChannelTest, LocalMutesAndSubscriptionOptionsTakeEffectAtTheJoin) {
    // Both settings are the reverse of what a plain join sends (publish=false and
    // subscribeVideo=true in the test above), so the expected values can only come from these two
    // calls.
    m_channel->muteLocalVideoStream(false);
    m_channel->setDefaultMuteAllRemoteVideoStreams(true);
    const std::size_t first = sim::control::calls().size();
    joinChannel();
    const std::vector<std::string> calls = callsSince(first, {"joinRoom", "publishStreamVideo"});
    // Stops the test here on a wrong count, because the next lines index the list.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].find("subscribeVideo=false"), std::string::npos) << calls[0];
    EXPECT_EQ(calls[1], "publishStreamVideo(room=4712, publish=true)");
}

TEST_F(VolcChannelTest, ARefusedJoinDestroysTheRoomAndReturnsTheVendorsCode) {
    // The forced result is handed through unchanged: joinChannel returns the vendor's -3, not a
    // code of its own.
    sim::control::force("joinRoom", -3);
    EXPECT_EQ(m_channel->joinChannel(), -3);
    EXPECT_TRUE(roomDestroyed());
    EXPECT_EQ(channelMessagesOf("joinChannel").back(),
              "WARN  Channel-API , uid=1234, channelId=4712failed! Maybe channel exists!");
    // After the refusal the channel answers as a released one does: a new join gets the channel's
    // own -1 instead of the vendor's code, and a remote mute gets false.
    EXPECT_EQ(m_channel->joinChannel(), -1);
    EXPECT_FALSE(m_channel->muteRemoteAudioStream(77, true));
}

TEST_F(VolcChannelTest, ARoleChangeReachesTheVendorAndTheHandlerOnlyWhenItChanges) {
    std::size_t first = sim::control::calls().size();
    // A new channel is already in the audience role, so this succeeds without a vendor call or an
    // event.
    EXPECT_TRUE(m_channel->setClientRole(rtc::CLIENT_ROLE_AUDIENCE));
    EXPECT_TRUE(callsSince(first, {"setUserVisibility"}).empty());
    EXPECT_TRUE(m_channelEvents.events().empty());

    // Only a real change goes out, once to the vendor and once to the handler. The event names the
    // old role first: 2, 1 is audience to broadcaster. Visibility follows the role, so a
    // broadcaster gets enable=true.
    EXPECT_TRUE(m_channel->setClientRole(rtc::CLIENT_ROLE_BROADCASTER));
    EXPECT_EQ(callsSince(first, {"setUserVisibility"}),
              (std::vector<std::string>{"setUserVisibility(room=4712, enable=true)"}));
    EXPECT_EQ(m_channelEvents.events(), (std::vector<std::string>{"onClientRoleChanged(4712, 2, 1)"}));

    // The role is still broadcaster when the channel is released. Asking for audience is then a
    // change and fails, while asking for broadcaster changes nothing and succeeds. Had the refused
    // audience role been stored, the second request would be a change as well and would answer
    // false.
    m_channel->release();
    first = sim::control::calls().size();
    EXPECT_FALSE(m_channel->setClientRole(rtc::CLIENT_ROLE_AUDIENCE));
    EXPECT_TRUE(m_channel->setClientRole(rtc::CLIENT_ROLE_BROADCASTER)) << "the refused role was not kept";
    EXPECT_TRUE(callsSince(first, {"setUserVisibility"}).empty());
}

TEST_F(VolcChannelTest, RemoteMutesSwitchReceivingAndTellTheStateTheyCause) {
    EXPECT_TRUE(m_channel->muteRemoteVideoStream(77, true));
    EXPECT_TRUE(m_channel->muteRemoteVideoStream(77, false));  // its last state is not decoding
    // Gives user 78 a last state of 2, which user 77 never had, so that the unmute below has a
    // state to report.
    m_channel->slotRemoteVideoStateChanged(kChannelId, 78, 2, 2, 0);
    // Drops what the mutes and the slot call above recorded, so that the event found next comes
    // from the unmute alone. Its reason is 4, where the slot call passed 2.
    m_channelEvents.clear();
    EXPECT_TRUE(m_channel->muteRemoteVideoStream(78, false));
    EXPECT_EQ(m_channelEvents.eventsStartingWith("onRemoteVideoStateChanged(4712, 78, 2, 4"),
              (std::vector<std::string>{"onRemoteVideoStateChanged(4712, 78, 2, 4, 0)"}));
    EXPECT_TRUE(m_channel->muteAllRemoteAudioStreams(true));
    EXPECT_TRUE(m_channel->muteAllRemoteVideoStreams(false));
    // No join happens in this test, so the list also shows that these switches reach the vendor's
    // room before one. Searching from 0 covers every switch made above.
    const std::vector<std::string> calls = callsSince(
        0, {"unsubscribeStream", "subscribeStream", "pauseAllSubscribedStream", "resumeAllSubscribedStream"});
    // Pausing numbers its media apart from the stream types: audio 0, video 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"unsubscribeStream(room=4712, uid=77, type=2)",
                                               "subscribeStream(room=4712, uid=77, type=2)",
                                               "subscribeStream(room=4712, uid=78, type=2)",
                                               "pauseAllSubscribedStream(room=4712, type=0)",
                                               "resumeAllSubscribedStream(room=4712, type=1)"}));
}

TEST_F(VolcChannelTest, AReleasedChannelAnswersWithItsFailureValues) {
    // Joins first, so that the failures below come from the release and not from a channel that
    // was never in its room.
    joinChannel();
    m_channel->release();
    m_channel->release();  // repeatable
    EXPECT_TRUE(roomDestroyed());
    // Taken after both releases, so that the calls they make themselves, such as destroying the
    // room, do not count against the check at the end.
    const std::size_t first = sim::control::calls().size();
    // Starts at 1 so that the 0 expected below shows that a failing getCurSeiTimestamp still
    // writes its output.
    unsigned long long sei = 1;
    const char* relayTokens[] = {"a"};
    EXPECT_EQ(m_channel->joinChannel(), -1);
    EXPECT_EQ(m_channel->leaveChannel(), -1);
    // This fails because the channel was still in the audience role when it was released. A
    // request for the role it already has would succeed, as the role test shows.
    EXPECT_FALSE(m_channel->setClientRole(rtc::CLIENT_ROLE_BROADCASTER));
    EXPECT_FALSE(m_channel->muteRemoteVideoStream(77, true));
    EXPECT_FALSE(m_channel->muteRemoteAudioStream(77, true));
    EXPECT_FALSE(m_channel->muteAllRemoteVideoStreams(true));
    EXPECT_FALSE(m_channel->muteAllRemoteAudioStreams(true));
    EXPECT_EQ(m_channel->muteLocalVideoStream(true), -1);
    EXPECT_EQ(m_channel->muteLocalAudioStream(true), -1);
    EXPECT_FALSE(m_channel->sendSeiTimestamp(5));
    EXPECT_EQ(m_channel->sendStreamMessage("hi", 2, 5), -1);
    EXPECT_EQ(m_channel->setRemoteVideoStreamType(77, rtc::REMOTE_VIDEO_STREAM_LOW), -1);
    EXPECT_EQ(m_channel->startChannelMediaRelay("a", relayTokens, 1), -1);
    EXPECT_EQ(m_channel->stopChannelMediaRelay(), -1);
    EXPECT_FALSE(m_channel->getCurSeiTimestamp(sei));
    EXPECT_EQ(sei, 0u);
    // The two texts differ after a release: the call id is null, while the channel id can still be
    // read as a string.
    EXPECT_EQ(m_channel->getChannelCallId(), nullptr);
    EXPECT_STREQ(m_channel->channelId(), "");
    EXPECT_EQ(sim::control::calls().size(), first) << "a released channel called the vendor";
}

TEST_F(VolcChannelTest, NoCallbackFollowsARelease) {
    joinChannel();
    m_channel->release();
    // The events of the join are dropped only after the release, so anything recorded from here on
    // was delivered too late.
    m_channelEvents.clear();
    // Three routes into the channel are tried in turn: a signal of the adapter, a direct call of a
    // slot, and an event raised by the vendor for the channel's room.
    m_engine->sigConnectionStateChanged.emit(3, -1);
    m_channel->slotRemoteAudioStateChanged("", 77, 2, 0, 0);
    // Asserted because an event that was not raised would leave the list empty and let the test
    // pass for nothing.
    ASSERT_TRUE(sim::control::raise(simEngine(), {.kind = "onRemoteVideoStateChanged",
                                                  .room = kChannelId,
                                                  .user = 77,
                                                  .args = sim::Args().set("state", 2).set("reason", 0)}));
    // The empty list means something only once the raised event has had its chance to arrive.
    sim::control::settle(simEngine());
    EXPECT_TRUE(m_channelEvents.events().empty());
}

TEST_F(VolcChannelTest, TheChannelCanBeReleasedFromItsOwnCallback) {
    // The recorder runs the hook on the delivering thread, so release is called while the
    // channel's own callback is still on the stack. The hook is set before the join because the
    // user may appear as soon as the room is joined.
    m_channelEvents.hook = [this](const std::string& event) {
        if (event == "onUserJoined(4712, 9000)") {
            m_channel->release();
        }
    };
    joinChannel();
    // The recorder stores an event before it runs the hook, so this wait can end before release
    // was even called. The wait for the destroyed room covers the rest.
    ASSERT_TRUE(m_channelEvents.waitFor("onUserJoined(4712, 9000)"));
    ASSERT_TRUE(waitUntil(roomDestroyed));
    sim::control::settle(simEngine());
    EXPECT_EQ(m_channelEvents.events().back(), "onUserJoined(4712, 9000)")
        << "a callback followed the release";
}

TEST_F(VolcChannelTest, AChannelOutlivesItsAdapterAndThenFails) {
    joinChannel();
    // Only the adapter goes here; the channel stays in m_channels. The room is destroyed with the
    // adapter, without waiting for the channel's release.
    m_engine.reset();
    EXPECT_TRUE(roomDestroyed()) << "the adapter left the channel's room behind";
    EXPECT_EQ(m_channel->joinChannel(), -1);
    EXPECT_EQ(m_channel->muteLocalAudioStream(false), -1);
    EXPECT_EQ(m_channel->sendStreamMessage("hi", 2, 5), -1);
    EXPECT_FALSE(m_channel->addRemoteUserVideoSink(kChannelId, "77", 0));
    // Releasing must still work when the adapter is gone, since an application may let go of the
    // two in this order.
    m_channel->release();
}

TEST_F(VolcChannelTest, AChannelDeletedFirstIsForgottenByItsAdapter) {
    joinChannel();
    // Deletes the channel, so m_channel dangles from here on and must not be used in the rest of
    // the test.
    m_channels.clear();  // without a release: the room goes with it
    EXPECT_TRUE(roomDestroyed());
    m_engine.reset();  // would reach the deleted channel if it had not been forgotten
}

}  // namespace
}  // namespace corvane::test
