#include "adapters/agora/agora_channel_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "agora_fixture.h"

namespace {

using corvane::test::AgoraTest;

// A channel of the fixture's adapter; the application owns it.
class AgoraChannelTest : public AgoraTest {
  protected:
    std::unique_ptr<rtc::IRTCChannel> newChannel(const char* channelId = "side-room") {
        return std::unique_ptr<rtc::IRTCChannel>(
            m_engine->initWithChannelInfo("", kAppId, channelId, kUserId, kEngineType));
    }
    static std::string lastArgs(std::string_view call) {
        const auto calls = vendorCalls(call);
        return calls.empty() ? std::string() : calls.back().args;
    }
    static bool contains(const std::string& text, const std::string& fragment) {
        return text.find(fragment) != std::string::npos;
    }
};

TEST_F(AgoraChannelTest, JoinPublishesAndSubscribesAsTheFlagsSayAtThatTime) {
    struct Case {
        const char* name;
        std::function<void(rtc::IRTCChannel&)> before;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"fresh channel",
         [](rtc::IRTCChannel&) {},
         {"autoSubscribeAudio=true, autoSubscribeVideo=true, publishLocalAudio=false, "
          "publishLocalVideo=false"}},
        // The flag holds even though there was no vendor channel to tell.
        {"video unmuted before joining",
         [](rtc::IRTCChannel& channel) { EXPECT_EQ(channel.muteLocalVideoStream(false), -1); },
         {"publishLocalAudio=false, publishLocalVideo=true"}},
        {"audio unmuted, audio not subscribed",
         [](rtc::IRTCChannel& channel) {
             channel.muteLocalAudioStream(false);
             channel.setSubscribeOption(false, true);
         },
         {"autoSubscribeAudio=false, autoSubscribeVideo=true, publishLocalAudio=true, "
          "publishLocalVideo=false"}},
    };
    int index = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const std::string id = "side-" + std::to_string(index++);
        auto channel = newChannel(id.c_str());
        ASSERT_NE(channel, nullptr);
        row.before(*channel);
        EXPECT_EQ(channel->joinChannel(), 0);
        const std::string args = lastArgs("IChannel::joinChannel");
        EXPECT_TRUE(contains(args, "channelId=" + id)) << args;
        EXPECT_TRUE(contains(args, R"(info={"owner":true,"width":640,"height":480,"bitrate":500})")) << args;
        for (const auto& fragment : row.expected) {
            EXPECT_TRUE(contains(args, fragment)) << args;
        }
        EXPECT_TRUE(contains(lastArgs("IChannel::setClientRole"), "role=2"));
        channel->release();
    }
}

TEST_F(AgoraChannelTest, ALeaveMutesTheLocalStreamsOfTheNextJoin) {
    auto channel = newChannel();
    channel->muteLocalAudioStream(false);
    channel->muteLocalVideoStream(false);
    ASSERT_EQ(channel->joinChannel(), 0);
    EXPECT_TRUE(
        contains(lastArgs("IChannel::joinChannel"), "publishLocalAudio=true, publishLocalVideo=true"));
    EXPECT_EQ(channel->leaveChannel(), 0);
    ASSERT_EQ(channel->joinChannel(), 0);
    EXPECT_TRUE(
        contains(lastArgs("IChannel::joinChannel"), "publishLocalAudio=false, publishLocalVideo=false"));
    // A second join made a new vendor channel in place of the first.
    EXPECT_EQ(vendorCalls("createChannel").size(), 2u);
    EXPECT_EQ(vendorCalls("IChannel::release").size(), 1u);
}

TEST_F(AgoraChannelTest, ControlsForwardToTheVendorChannelAndFailWithoutOne) {
    struct Case {
        const char* call;
        std::function<int(rtc::IRTCChannel&)> run;  // 0 for success, as an int or as true
        std::string args;
    };
    auto asCode = [](bool accepted) { return accepted ? 0 : -1; };
    const Case cases[] = {
        {"IChannel::muteRemoteVideoStream",
         [&](rtc::IRTCChannel& c) { return asCode(c.muteRemoteVideoStream(7, true)); }, "uid=7, mute=true"},
        {"IChannel::muteRemoteAudioStream",
         [&](rtc::IRTCChannel& c) { return asCode(c.muteRemoteAudioStream(8, false)); }, "uid=8, mute=false"},
        {"IChannel::muteAllRemoteVideoStreams",
         [&](rtc::IRTCChannel& c) { return asCode(c.muteAllRemoteVideoStreams(true)); }, "mute=true"},
        {"IChannel::muteAllRemoteAudioStreams",
         [&](rtc::IRTCChannel& c) { return asCode(c.muteAllRemoteAudioStreams(true)); }, "mute=true"},
        {"IChannel::setDefaultMuteAllRemoteAudioStreams",
         [](rtc::IRTCChannel& c) { return c.setDefaultMuteAllRemoteAudioStreams(true); }, "mute=true"},
        {"IChannel::setDefaultMuteAllRemoteVideoStreams",
         [](rtc::IRTCChannel& c) { return c.setDefaultMuteAllRemoteVideoStreams(false); }, "mute=false"},
        {"IChannel::setRemoteVideoStreamType",
         [](rtc::IRTCChannel& c) { return c.setRemoteVideoStreamType(9, rtc::REMOTE_VIDEO_STREAM_LOW); },
         "uid=9, streamType=1"},
        {"IChannel::applySubscribeAdvice",
         [](rtc::IRTCChannel& c) {
             return c.applyRemoteStreamSubscribeAdvice(9, rtc::REMOTE_VIDEO_STREAM_HIGH);
         },
         "uid=9, streamType=0"},
        // Every role other than the broadcaster's is the audience's.
        {"IChannel::setClientRole",
         [&](rtc::IRTCChannel& c) { return asCode(c.setClientRole(static_cast<rtc::CLIENT_ROLE_TYPE>(5))); },
         "role=2"},
    };
    auto channel = newChannel();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.call);
        EXPECT_EQ(row.run(*channel), -1);
        EXPECT_TRUE(vendorCalls(row.call).empty());
    }
    ASSERT_EQ(channel->joinChannel(), 0);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.call);
        EXPECT_EQ(row.run(*channel), 0);
        const std::string args = lastArgs(row.call);
        EXPECT_TRUE(contains(args, row.args) && contains(args, "channelId=side-room")) << args;
    }
}

TEST_F(AgoraChannelTest, ReleaseFreesTheVendorChannelOnceAndLeavesAChannelThatRefusesToJoin) {
    auto channel = newChannel();
    ASSERT_EQ(channel->joinChannel(), 0);
    channel->release();
    channel->release();
    EXPECT_EQ(vendorCalls("IChannel::release").size(), 1u);
    EXPECT_EQ(channel->leaveChannel(), -5);
    EXPECT_FALSE(channel->muteRemoteVideoStream(7, true));
    EXPECT_FALSE(channel->sendSeiTimestamp(1));
    EXPECT_STREQ(channel->channelId(), "side-room");

    EXPECT_EQ(channel->joinChannel(), -5);
    EXPECT_EQ(vendorCalls("createChannel").size(), 1u);
}

TEST_F(AgoraChannelTest, AChannelOutlivesItsAdapterAndAnswersWithItsFailureValues) {
    auto channel = newChannel();
    ASSERT_EQ(channel->joinChannel(), 0);
    m_engine.reset();
    // The adapter released the vendor channel before its vendor engine went.
    EXPECT_EQ(vendorCalls("IChannel::release").size(), 1u);
    const std::size_t callsBefore = sim::control::calls().size();

    EXPECT_EQ(channel->joinChannel(), -5);
    EXPECT_EQ(channel->leaveChannel(), -5);
    EXPECT_EQ(channel->muteLocalVideoStream(false), -1);
    EXPECT_FALSE(channel->setClientRole(rtc::CLIENT_ROLE_BROADCASTER));
    EXPECT_FALSE(channel->muteAllRemoteAudioStreams(true));
    EXPECT_NE(channel->getChannelCallId(), nullptr);
    channel->release();
    EXPECT_EQ(sim::control::calls().size(), callsBefore);
    channel.reset();
}

TEST_F(AgoraChannelTest, ADestroyedChannelIsFreedAtTheVendorAndForgottenByItsAdapter) {
    auto first = newChannel("side-1");
    ASSERT_EQ(first->joinChannel(), 0);
    first.reset();
    EXPECT_EQ(vendorCalls("IChannel::release").size(), 1u);
    // The vendor has let go of the id: a new channel may take it.
    auto again = newChannel("side-1");
    EXPECT_EQ(again->joinChannel(), 0);
    m_engine.reset();
    EXPECT_EQ(vendorCalls("IChannel::release").size(), 2u);
}

TEST_F(AgoraChannelTest, TheCallIdIsTheOneOfTheChannelThatJoinedLast) {
    auto first = newChannel("side-1");
    auto second = newChannel("side-2");
    ASSERT_EQ(first->joinChannel(), 0);
    const std::string firstId = first->getChannelCallId();
    EXPECT_FALSE(firstId.empty());
    ASSERT_EQ(second->joinChannel(), 0);
    const std::string secondId = second->getChannelCallId();
    EXPECT_NE(secondId, firstId);
    EXPECT_EQ(std::string(first->getChannelCallId()), secondId);
}

}  // namespace
