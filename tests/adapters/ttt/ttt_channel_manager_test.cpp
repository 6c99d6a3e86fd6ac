// The additional channel of engine type 7: its operations with their vendor calls, its life beside
// and beyond the adapter, and calls from inside its own callbacks.
#include "adapters/ttt/ttt_channel_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "adapters/ttt/ttt_channel_fixture.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

// Drives one additional channel through its public interface and checks each step in up to three
// places: the returned value, the vendor calls recorded by the simulator, and the texts the
// handler recorded. Calls go from m_channel to the simulated vendor; events come back through
// raise or settle and end in m_seen. The call record is shared and grows during a test, so a test
// that looks at one phase alone clears it with sim::control::reset after the join. Arguments are
// compared as fragments of printed text, so a fragment that spans several arguments also fixes
// their order.
bool hasArg(const sim::control::Call& call, const std::string& fragment) {
    return call.args.find(fragment) != std::string::npos;
}

// The channel's vendor calls in order, without the call-id reads that its events make.
std::vector<std::string> channelCalls() {
    std::vector<std::string> names;
    for (const sim::control::Call& call : sim::control::calls()) {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix: a call of another interface is dropped even if its name holds the same text
        // further on.
        if (call.name.rfind("IChannel::", 0) == 0 && call.name != "IChannel::getCallId") {
            names.push_back(call.name);
        }
    }
    return names;
}

// The room goes into both the room field and the inner token, so relayToken("other", 3) carries
// "join-other". Two tokens for one room differ only in the user, which lets the relay test show
// that rooms are what is compared.
std::string relayToken(const std::string& room, int user) {
    return makeToken({{"type", 7}, {"roomStr", room}, {"user", user}, {"token", "join-" + room}});
}

using TTTChannel = TTTChannelTest;

TEST_F(TTTChannel, AJoinEntersMutedAsAudienceAndAlwaysSubscribes) {
    // Asks for no subscription at all, yet the join below must still pass true for audio and for
    // video.
    m_channel->setSubscribeOption(false, false);
    ASSERT_EQ(m_channel->joinChannel(), 0);
    // The whole list is compared, so an extra call or another order fails. The handler, the role
    // and both mutes have to be in place before the vendor is asked to join.
    EXPECT_EQ(channelCalls(),
              (std::vector<std::string>{"IChannel::setEventHandler", "IChannel::setClientRole",
                                        "IChannel::muteLocalAudioStream", "IChannel::muteLocalVideoStream",
                                        "IChannel::joinChannel"}));
    EXPECT_TRUE(hasArg(vendorCalls("IChannel::setClientRole").at(0), "role=2"));
    EXPECT_TRUE(hasArg(vendorCalls("IChannel::muteLocalAudioStream").at(0), "mute=true"));
    const sim::control::Call join = vendorCalls("IChannel::joinChannel").at(0);
    EXPECT_TRUE(hasArg(join, "token=true, name=side-7")) << join.args;
    EXPECT_TRUE(hasArg(join, R"(info={"owner":true,"width":640,"height":480,"bitrate":500})")) << join.args;
    EXPECT_TRUE(hasArg(join, "uid=1234, autoSubscribeAudio=true, autoSubscribeVideo=true")) << join.args;
    // Events are delivered apart from the call that causes them, so the test has to wait here
    // before it reads what the handler saw.
    sim::control::settle(simEngine());
    // The echo user, who is in every room, may be told of before or after the join.
    const std::vector<std::string> seen = m_seen.texts();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "onJoinChannelSuccess side-7 1234"), seen.end());
    EXPECT_FALSE(std::string(m_channel->getChannelCallId()).empty());
}

TEST_F(TTTChannel, AMuteStoredBeforeTheJoinIsAppliedByIt) {
    EXPECT_EQ(m_channel->muteLocalVideoStream(false), 0);
    // There is no vendor channel before the join, so the value can only be kept. The join then
    // sends mute=false in place of the mute=true that it sends when nothing was stored.
    EXPECT_TRUE(vendorCalls("IChannel::muteLocalVideoStream").empty());
    ASSERT_EQ(m_channel->joinChannel(), 0);
    EXPECT_TRUE(hasArg(vendorCalls("IChannel::muteLocalVideoStream").at(0), "mute=false"));
}

TEST_F(TTTChannel, ARefusedJoinReturnsTheVendorCodeAndLeavesNoVendorChannel) {
    // A forced result answers one call only, so just this join is refused.
    sim::control::force("IChannel::joinChannel", -17);
    EXPECT_EQ(m_channel->joinChannel(), -17);
    // The vendor channel made for the attempt has to be released again. The leave that follows
    // then answers -5, the value for a channel that has nothing to leave.
    EXPECT_EQ(vendorCalls("IChannel::release").size(), 1U);
    EXPECT_EQ(m_channel->leaveChannel(), -5);
    EXPECT_EQ(channelMessagesOf("joinChannel").back(),
              "INFO joinchannel : uid=1234, channelId=side-7, nRet:-17");
}

TEST_F(TTTChannel, ASecondJoinReleasesTheFirstVendorChannelFirst) {
    joinAndSettle();
    // Clears the calls of the first join, so that the first three entries below belong to the
    // second.
    sim::control::reset();
    ASSERT_EQ(m_channel->joinChannel(), 0);
    const std::vector<std::string> calls = channelCalls();
    // Must stop the test on failure, because the range built next reads three elements from the
    // start.
    ASSERT_GE(calls.size(), 3U);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
              (std::vector<std::string>{"IChannel::setEventHandler", "IChannel::release",
                                        "IChannel::setEventHandler"}));
    // The old vendor channel loses its handler before it is released, so it has nobody to call
    // while it goes. The third call in the list is the new channel getting its own handler.
    EXPECT_TRUE(hasArg(vendorCalls("IChannel::setEventHandler").at(0), "handler=false"));
}

TEST_F(TTTChannel, AReleasedChannelRefusesTheJoinAndAnswersItsFailureValues) {
    joinAndSettle();
    m_channel->release();
    m_channel->release();  // repeatable
    // Clears the calls of the join and the release, so the empty list at the end speaks for the
    // refused operations alone.
    sim::control::reset();
    EXPECT_EQ(m_channel->joinChannel(), -5);
    EXPECT_EQ(channelMessagesOf("joinChannel").back(), "WARN engine is nullptr");
    const char* destinations[] = {"x"};
    // The failure value depends on the operation: -5 for join and leave, false for those returning
    // bool, -1 for stream type, relay and publishing. A caller cannot test for one common code.
    EXPECT_EQ(m_channel->leaveChannel(), -5);
    EXPECT_FALSE(m_channel->setClientRole(rtc::CLIENT_ROLE_BROADCASTER));
    EXPECT_FALSE(m_channel->muteRemoteVideoStream(5, true));
    EXPECT_FALSE(m_channel->muteAllRemoteAudioStreams(true));
    EXPECT_EQ(m_channel->setRemoteVideoStreamType(5, rtc::REMOTE_VIDEO_STREAM_LOW), -1);
    EXPECT_EQ(m_channel->applyRemoteStreamSubscribeAdvice(5, rtc::REMOTE_VIDEO_STREAM_LOW), -1);
    EXPECT_EQ(m_channel->startChannelMediaRelay("x", destinations, 1), -1);
    EXPECT_EQ(m_channel->stopChannelMediaRelay(), -1);
    EXPECT_EQ(m_channel->addPublishStreamUrl("rtmp://a", false), -1);
    EXPECT_EQ(m_channel->removePublishStreamUrl("rtmp://a"), -1);
    // These two answer 0 even after the release, although no vendor call is made, so a 0 from them
    // does not prove that the vendor was reached.
    EXPECT_EQ(m_channel->setDefaultMuteAllRemoteAudioStreams(true), 0);
    EXPECT_EQ(m_channel->muteLocalAudioStream(true), 0);
    EXPECT_EQ(vendorCalls("IChannel::leaveChannel").size(), 0U);
    EXPECT_EQ(channelCalls(), std::vector<std::string>{});
}

TEST_F(TTTChannel, MessagesAreNeitherSentNorReportedAsSent) {
    joinAndSettle();
    // The channel is joined and the length matches the text, so neither a missing vendor channel
    // nor a bad length explains the refusal. The empty arrivals show that nothing reached the room
    // either.
    EXPECT_FALSE(m_channel->sendSeiTimestamp(123));
    EXPECT_EQ(m_channel->sendStreamMessage("hello", 5, 0), -1);
    EXPECT_TRUE(sim::control::arrivals(kChannelId).empty());
}

// The vendor's refusal comes back where the vendor was asked.
TEST_F(TTTChannel, RefusalsOfTheVendorAreReturned) {
    joinAndSettle();
    rtc::LiveTranscoding layout;
    // Each row pairs the vendor call to be refused with the operation that makes it. The lambdas
    // capture by reference, so layout must live as long as the rows are used.
    const struct {
        const char* call;
        std::function<int()> operation;
    } rows[] = {
        {"IChannel::muteLocalVideoStream", [&] { return m_channel->muteLocalVideoStream(true); }},
        {"IChannel::muteLocalAudioStream", [&] { return m_channel->muteLocalAudioStream(true); }},
        {"IChannel::setDefaultMuteAllRemoteAudioStreams",
         [&] { return m_channel->setDefaultMuteAllRemoteAudioStreams(true); }},
        {"IChannel::setDefaultMuteAllRemoteVideoStreams",
         [&] { return m_channel->setDefaultMuteAllRemoteVideoStreams(true); }},
        {"IChannel::setLiveTranscoding", [&] { return m_channel->setLiveTranscoding(&layout, 0); }},
    };
    for (const auto& row : rows) {
        sim::control::force(row.call, -9);
        // The first run uses up the forced -9 and the second reaches the vendor normally. A
        // refusal must therefore leave nothing behind that makes the next attempt fail.
        EXPECT_EQ(row.operation(), -9) << row.call;
        EXPECT_EQ(row.operation(), 0) << row.call;
    }
}

TEST_F(TTTChannel, EachLayoutReplacesTheUsersOfTheLastAndIsSentAgainAfterANewAddress) {
    joinAndSettle();
    EXPECT_EQ(m_channel->addPublishStreamUrl("rtmp://a", true), 0);
    // An address added before any layout exists has nothing to send along with it.
    EXPECT_TRUE(vendorCalls("IChannel::setLiveTranscoding").empty());
    rtc::LiveTranscoding layout;
    layout.users = {{.uid = 3}, {.uid = 4}};
    EXPECT_EQ(m_channel->setLiveTranscoding(&layout, 0), 0);
    // Sending the same layout twice shows that users are replaced: if they were added up, the
    // second call would carry four users instead of two.
    EXPECT_EQ(m_channel->setLiveTranscoding(&layout, 0), 0);
    EXPECT_EQ(m_channel->addPublishStreamUrl("rtmp://b", true), 0);
    const std::vector<sim::control::Call> sent = vendorCalls("IChannel::setLiveTranscoding");
    // Two calls come from the two layouts and the third from adding the second address, which
    // sends the stored layout again.
    ASSERT_EQ(sent.size(), 3U);
    for (const sim::control::Call& call : sent) {
        EXPECT_TRUE(hasArg(call, "userCount=2, users=3;4")) << call.args;
        EXPECT_TRUE(hasArg(call, "extraInfo=")) << call.args;
    }
    EXPECT_EQ(m_channel->setLiveTranscoding(nullptr, 0), -1);
}

TEST_F(TTTChannel, RemoteStreamControlsWidenTheUserAndMapTheAdvisedType) {
    joinAndSettle();
    EXPECT_TRUE(m_channel->muteRemoteAudioStream(77, true));
    EXPECT_TRUE(hasArg(vendorCalls("IChannel::muteRemoteAudioStream").at(0), "uid=77, mute=true"));
    // The advised type 2 has to reach the vendor as streamType=1, while the high stream below goes
    // out as 0.
    EXPECT_EQ(m_channel->applyRemoteStreamSubscribeAdvice(77, static_cast<rtc::REMOTE_VIDEO_STREAM_TYPE>(2)),
              0);
    EXPECT_EQ(m_channel->applyRemoteStreamSubscribeAdvice(77, rtc::REMOTE_VIDEO_STREAM_HIGH), 0);
    const std::vector<sim::control::Call> types = vendorCalls("IChannel::setRemoteVideoStreamType");
    ASSERT_EQ(types.size(), 2U);
    EXPECT_TRUE(hasArg(types[0], "streamType=1")) << types[0].args;
    EXPECT_TRUE(hasArg(types[1], "streamType=0")) << types[1].args;
}

TEST_F(TTTChannel, MutingAllRemoteAudioWithoutAVendorChannelWarnsAndStillReports) {
    // No join has taken place, so there is no vendor channel. The operation warns first but still
    // runs on to its closing log line, where ret=0 is the false returned here.
    EXPECT_FALSE(m_channel->muteAllRemoteAudioStreams(true));
    const std::vector<std::string> lines = channelMessagesOf("muteAllRemoteAudioStreams");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "WARN channel is nullptr, channelId:side-7; mute:1");
    EXPECT_EQ(lines.back(), "INFO channelId=side-7mute=1, ret=0");
}

TEST_F(TTTChannel, RelayTokensAreCheckedBeforeTheVendorIsAsked) {
    joinAndSettle();
    const std::string source = relayToken(kChannelId, 1);
    const std::string same = relayToken(kChannelId, 2);
    const std::string other = relayToken("other", 3);
    // The arrays hold bare pointers into the named strings above, which must stay alive until the
    // last relay call; pointers taken from temporaries would dangle.
    const char* sameRoom[] = {same.c_str()};
    const char* otherRoom[] = {other.c_str()};
    // Both tokens name side-7 with different users, and a relay into its own room is refused with
    // -2. A token that cannot be read gives -1 instead.
    EXPECT_EQ(m_channel->startChannelMediaRelay(source.c_str(), sameRoom, 1), -2);
    EXPECT_EQ(m_channel->updateChannelMediaRelay("not a token", otherRoom, 1), -1);
    EXPECT_TRUE(vendorCalls("IChannel::startChannelMediaRelay").empty());
    EXPECT_TRUE(vendorCalls("IChannel::updateChannelMediaRelay").empty());
    EXPECT_EQ(m_channel->startChannelMediaRelay(source.c_str(), otherRoom, 1), 0);
    EXPECT_TRUE(hasArg(vendorCalls("IChannel::startChannelMediaRelay").at(0), "source=side-7"));
    EXPECT_EQ(m_channel->stopChannelMediaRelay(), 0);
}

TEST_F(TTTChannel, SeiTimestampsOfExactlyOneHeaderReachTheHandlerAndTheClock) {
    joinAndSettle();
    // Starts at 1 so that the failing call can be seen to write 0 rather than leave the value
    // alone.
    unsigned long long now = 1;
    EXPECT_FALSE(m_channel->getCurSeiTimestamp(now));
    EXPECT_EQ(now, 0U);
    std::vector<std::uint8_t> sei = tagged(rtc::message::kSeiTimestampTag, 5'000'000, "");
    // One byte too few and one too many: both messages must be dropped, leaving the handler
    // uncalled.
    for (const std::size_t size : {sei.size() - 1, sei.size() + 1}) {
        std::vector<std::uint8_t> wrong = sei;
        wrong.resize(size);
        raise("onStreamMessage", {}, 42, wrong);
    }
    EXPECT_EQ(m_seen.texts(), std::vector<std::string>{});
    raise("onStreamMessage", {}, 42, sei);
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onSeiTimestampArrived side-7 42 5000000"}));
    ASSERT_TRUE(m_channel->getCurSeiTimestamp(now));
    // The clock runs on from the received time, so the exact value depends on how long the test
    // takes. Anything from 5,000,000 up to 5,059,999 is accepted.
    EXPECT_GE(now, 5'000'000U);
    EXPECT_LT(now, 5'000'000U + 60'000U);
}

TEST_F(TTTChannel, AReplacedHandlerIsNotCalledAgain) {
    joinAndSettle();
    ChannelRecorder later;
    m_channel->registerChannelEventHandler(&later);
    raise("onUserJoined", {}, 42);
    EXPECT_EQ(m_seen.texts(), std::vector<std::string>{});
    EXPECT_EQ(later.texts(), (std::vector<std::string>{"onUserJoined side-7 42"}));
    // The channel belongs to the fixture and outlives this local handler, so it has to let go of
    // the pointer before the handler is destroyed.
    m_channel->registerChannelEventHandler(nullptr);
}

TEST_F(TTTChannel, AChannelMayBeReleasedFromItsOwnCallback) {
    // The action runs inside the join callback, before the text is recorded, so the release
    // happens while the channel is still delivering that event.
    m_seen.onJoinDo([this] { m_channel->release(); });
    ASSERT_EQ(m_channel->joinChannel(), 0);
    sim::control::settle(simEngine());
    // Removes the action so that no later join success releases the channel again.
    m_seen.onJoinDo({});
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onJoinChannelSuccess side-7 1234"}));
    EXPECT_EQ(vendorCalls("IChannel::release").size(), 1U);
    // The sink of that event goes once the event has returned.
    auto* channel = static_cast<rtc::TTTChannelManager*>(m_channel);
    // This release comes from outside any callback, so no sink needs to be kept any longer and the
    // count must be 0. The event raised afterwards must not reach the handler, whose record stays
    // at one text.
    m_channel->release();
    EXPECT_EQ(channel->retiredSinkCountForTesting(), 0U);
    raise("onUserJoined", {}, 42);
    EXPECT_EQ(m_seen.texts().size(), 1U);
}

TEST_F(TTTChannel, AChannelMayBeReleasedFromItsTimestampCallback) {
    joinAndSettle();
    struct Releasing : rtc::IRTCChannelEventHandler {
        rtc::IRTCChannel* channel = nullptr;
        std::atomic<int> seen{0};
        void onSeiTimestampArrived(const char*, unsigned int, unsigned long long) override {
            ++seen;
            channel->release();
        }
    } releasing;
    releasing.channel = m_channel;
    m_channel->registerChannelEventHandler(&releasing);
    const std::vector<std::uint8_t> sei = tagged(rtc::message::kSeiTimestampTag, 5'000'000, "");
    raise("onStreamMessage", {}, 42, sei);
    // The first event released the channel from within its own delivery, so the second finds no
    // one to tell and the count stays at 1.
    raise("onStreamMessage", {}, 42, sei);
    EXPECT_EQ(releasing.seen.load(), 1);
    EXPECT_EQ(vendorCalls("IChannel::release").size(), 1U);
    // The handler is local to this test and has to be unregistered before it goes out of scope.
    m_channel->registerChannelEventHandler(nullptr);
}

TEST_F(TTTChannel, AChannelOutlivesItsAdapter) {
    joinAndSettle();
    // Destroying the adapter releases the vendor channel, but the channel object stays valid. From
    // here on it answers the same failure values as after its own release.
    m_engine.reset();
    EXPECT_EQ(vendorCalls("IChannel::release").size(), 1U);
    EXPECT_EQ(m_channel->joinChannel(), -5);
    EXPECT_EQ(m_channel->leaveChannel(), -5);
    EXPECT_FALSE(m_channel->muteAllRemoteVideoStreams(true));
    EXPECT_EQ(m_channel->stopChannelMediaRelay(), -1);
    m_channel->release();
    // Neither the end of the adapter nor the refused calls may be reported to the handler, not
    // even as a leave.
    EXPECT_EQ(m_seen.texts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace corvane::test
