// The vendor engine's media events as the application and the log see them: first frames, local
// and device states, in-band messages, stalls, publishing and subscribing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "adapters/ttt/ttt_events_fixture.h"
#include "base/stream_message.h"

namespace corvane::test {
namespace {

constexpr sim::UserId kWideUser = 0x100000042;  // the application sees its low half, 0x42 = 66

std::vector<std::uint8_t> headerOf(const rtc::message::Tag& tag, std::uint64_t timeMs) {
    std::vector<std::uint8_t> bytes(tag.begin(), tag.end());
    for (int shift = 56; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(timeMs >> shift));
    }
    return bytes;
}

std::vector<std::uint8_t> withPayload(std::vector<std::uint8_t> header, const std::string& payload) {
    header.insert(header.end(), payload.begin(), payload.end());
    return header;
}

TEST_F(TTTEvents, FirstFramesReachTheApplicationExceptTheFirstDecodedOne) {
    raiseEvent("onFirstLocalAudioFrame", sim::Args().set("elapsed", 4));
    raiseEvent("onFirstLocalVideoFrame", sim::Args().set("width", 640).set("height", 360).set("elapsed", 5));
    raiseEvent("onFirstRemoteAudioFrame", sim::Args().set("elapsed", 6), kWideUser);
    raiseEvent("onFirstRemoteVideoDecoded", sim::Args().set("width", 320).set("height", 180), kWideUser);
    raiseEvent("onFirstRemoteVideoFrame", sim::Args().set("width", 320).set("height", 180), kWideUser);
    EXPECT_EQ(m_seen.texts(),
              (std::vector<std::string>{"onFirstLocalAudioFrame", "onFirstLocalVideoFrame 640x360",
                                        "onFirstRemoteAudioFrame 66", "onFirstRemoteVideoFrame 66 320x180"}));
    EXPECT_EQ(sinkMessagesOf("onFirstLocalVideoFrame"),
              (std::vector<std::string>{"INFO Resolution: 640 x:360 elapsed:5"}));
}

TEST_F(TTTEvents, AVideoThatComesBackResendsTheLayoutOnlyForAPlacedUser) {
    const auto layouts = [] { return vendorCalls("setLiveTranscoding").size(); };
    raiseEvent("onUserEnableVideo", sim::Args().set("enabled", true), 7);
    EXPECT_EQ(layouts(), 0U);  // no layout yet
    rtc::LiveTranscoding layout;
    layout.users = {{.uid = 7}};
    ASSERT_TRUE(m_engine->setLiveTranscoding(&layout, 0));
    const std::size_t given = layouts();
    raiseEvent("onUserEnableVideo", sim::Args().set("enabled", false), 7);
    raiseEvent("onUserEnableVideo", sim::Args().set("enabled", true), 8);
    raiseEvent("onUserEnableVideo", sim::Args().set("enabled", true), (sim::UserId{1} << 32) + 7);
    EXPECT_EQ(layouts(), given);
    raiseEvent("onUserEnableVideo", sim::Args().set("enabled", true), 7);
    EXPECT_EQ(layouts(), given + 1);
}

TEST_F(TTTEvents, ALocalAudioFailureIsToldAsAnErrorWithItsText) {
    struct Row {
        int state;
        int error;
        std::vector<std::string> told;
    };
    const Row rows[] = {
        {3, 6, {"onLocalAudioStateChanged 3 6", "onError 24 'No recording audio device'"}},
        {3, 13, {"onLocalAudioStateChanged 3 13", "onError 24 'err while rendering is running'"}},
        {3, 99, {"onLocalAudioStateChanged 3 99", "onError 24 ''"}},
        {3, 0, {"onLocalAudioStateChanged 3 0"}},
        {1, 0, {"onLocalAudioStateChanged 1 0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.error);
        m_seen.clear();
        raiseEvent("onLocalAudioStateChanged", sim::Args().set("state", row.state).set("error", row.error));
        EXPECT_EQ(m_seen.texts(), row.told);
    }
}

TEST_F(TTTEvents, DeviceVolumeChangesPassForRecordingAndPlayoutDevicesOnly) {
    for (const int type : {1, 2, 0}) {
        raiseEvent("onAudioDeviceVolumeChanged",
                   sim::Args().set("deviceType", type).set("volume", 40 + type).set("muted", type == 0));
    }
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onAudioDeviceVolumeChanged 1 41 0",
                                                        "onAudioDeviceVolumeChanged 0 40 1"}));
    EXPECT_EQ(sinkMessagesOf("onAudioDeviceVolumeChanged"),
              (std::vector<std::string>{"INFO deviceType:1, volume:41, muted:0",
                                        "INFO deviceType:0, volume:40, muted:1"}));
}

TEST_F(TTTEvents, InBandMessagesPassTheLengthChecksAndGoByTheirTag) {
    const std::vector<std::uint8_t> stream =
        withPayload(headerOf(rtc::message::kStreamMessageTag, 1), "hello");
    std::vector<std::uint8_t> foreign = stream;
    foreign[0] ^= 0xff;
    const std::vector<std::uint8_t> tagOnly(stream.begin(), stream.begin() + 8);
    const std::vector<std::uint8_t> rtc = withPayload(headerOf(rtc::message::kRtcMessageTag, 77), "rtc");
    const std::vector<std::uint8_t> sei = withPayload(headerOf(rtc::message::kSeiTimestampTag, 5), "hello");
    raiseEvent("onStreamMessage", {}, 9000, std::vector<std::uint8_t>(stream.begin(), stream.begin() + 7));
    raiseEvent("onStreamMessage", {}, 9000, tagOnly);  // a tag without the rest of its header
    raiseEvent("onStreamMessage", {}, 9000, foreign);
    raiseEvent("onStreamMessage", {}, 9000, {});
    raiseEvent("onStreamMessage", {}, 9000, sei);  // never read as a stream message
    raiseEvent("onStreamMessage", {}, kWideUser, stream);
    raiseEvent("onStreamMessage", {}, 9000, rtc);
    EXPECT_EQ(m_seen.texts(),
              (std::vector<std::string>{"onStreamMessage 66 hello", "onRTCMessage 9000 rtc 77"}));
}

TEST_F(TTTEvents, AVideoStallIsLoggedFromItsStartToItsEndAndAudioStallsAreNot) {
    const auto video = [&](int state, std::int64_t at) {
        raiseEvent("onVideoBufferingStateChanged", sim::Args().set("state", state).set("timestampMs", at), 7);
    };
    video(0, 1000);
    video(1, 1800);
    video(1, 2500);  // no start of its own
    raiseEvent("onAudioBufferingStateChanged", sim::Args().set("state", 0).set("timestampMs", 10), 7);
    raiseEvent("onAudioBufferingStateChanged", sim::Args().set("state", 1).set("timestampMs", 20), 7);
    EXPECT_EQ(sinkMessagesOf("onVideoBufferingStateChanged"),
              (std::vector<std::string>{
                  "INFO channelId:4711, uid:7, video buffering start, timestamp:1000",
                  "INFO channelId:4711, uid:7, video buffering end, timestamp:1800, duration:800"}));
    EXPECT_TRUE(sinkMessagesOf("onAudioBufferingStateChanged").empty());
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onVideoBufferingStateChanged 7 0 1000",
                                                        "onVideoBufferingStateChanged 7 1 1800",
                                                        "onVideoBufferingStateChanged 7 1 2500"}));
}

TEST_F(TTTEvents, PublishAndSubscribeChangesReachTheApplicationWithTheVendorsChannel) {
    raiseEvent("onAudioPublishStateChange",
               sim::Args().set("channel", "side").set("oldState", 2).set("newState", 3).set("elapsed", 8));
    raiseEvent("onAudioPublishStateChange", sim::Args().set("oldState", 3).set("newState", 1));
    raiseEvent("onVideoSubscribeStateChange",
               sim::Args().set("channel", "4711").set("oldState", 2).set("newState", 3).set("elapsed", 9),
               kWideUser);
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onAudioPublishStateChange side 2 3 8",
                                                        "onAudioPublishStateChange (null) 3 1 0",
                                                        "onVideoSubscribeStateChange 4711 66 2 3 9"}));
    EXPECT_EQ(sinkMessagesOf("onVideoSubscribeStateChange"),
              (std::vector<std::string>{
                  "INFO channelId=4711, uid=4294967362, oldState=2, newState=3, elapseSinceLastState=9"}));
}

TEST_F(TTTEvents, MutesOfRemoteUsersReachTheApplication) {
    raiseEvent("onUserMuteAudio", sim::Args().set("muted", true), kWideUser);
    raiseEvent("onUserMuteVideo", sim::Args().set("muted", false), 9);
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onUserMuteAudio 66 1", "onUserMuteVideo 9 0"}));
    EXPECT_EQ(sinkMessagesOf("onUserMuteAudio"),
              (std::vector<std::string>{"INFO user: 4294967362, muted: 1"}));
}

}  // namespace
}  // namespace corvane::test
