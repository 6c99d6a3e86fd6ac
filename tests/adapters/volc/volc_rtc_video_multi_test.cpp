// The relay engine against the vendor library: what it sets up, what reaches the relay's room, and
// that nothing more is sent once it has left.
#include "adapters/volc/volc_rtc_video_multi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "adapters/volc/volc_vendor_ptr.h"
#include "sim/control.h"
#include "support/log_capture.h"

namespace corvane::test {
namespace {

using rtc::VolcPtr;
using sim::control::Reached;

constexpr const char* kRelayRoom = "relay-room";
constexpr const char* kRelayUser = "5678";

// Moves the matches out of the list that calls() returned. That list is a copy of its own, which
// is why tests can ask for the same name twice and find the call both times.
std::vector<sim::control::Call> callsNamed(const std::string& name) {
    std::vector<sim::control::Call> found;
    for (auto& call : sim::control::calls()) {
        if (call.name == name) {
            found.push_back(std::move(call));
        }
    }
    return found;
}

// A plain substring search in the logged arguments. A pattern that spans several arguments
// therefore also fixes their order and spacing.
bool hasArg(const sim::control::Call& call, const std::string& arg) {
    return call.args.find(arg) != std::string::npos;
}

// Counts what reached kRelayRoom; frames sent to another room do not show up here.
std::size_t arrivalsOf(Reached what) {
    const auto arrivals = sim::control::arrivals(kRelayRoom);
    return static_cast<std::size_t>(std::count_if(
        arrivals.begin(), arrivals.end(), [what](const auto& arrival) { return arrival.what == what; }));
}

// The condition is tried before the clock is read, so one that already holds returns at once
// without sleeping. After ten seconds of failures the result is false, which the caller must
// check.
bool waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A small I420 picture and 10 ms of stereo audio that are not silent, as the main engine pushes them.
struct Frames {
    static constexpr int kWidth = 16;
    static constexpr int kHeight = 8;
    // 480 samples x 2 channels x 2 bytes = 1920 bytes, which is 10 ms at the 48000 Hz used below.
    static constexpr int kAudioBytes = 480 * 2 * 2;
    // 16 x 8 luma bytes plus two chroma planes of a quarter each: 128 + 32 + 32 = 192.
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kWidth * kHeight * 3 / 2, 0x5a);
    std::vector<std::uint8_t> samples = std::vector<std::uint8_t>(kAudioBytes, 0x11);

    // The three planes point into one buffer, with U at offset 128 and V at 160. The buffer is a
    // member, so the pointers hold for as long as the fixture does and pixels is not resized.
    VolcPtr<bytertc::IVideoFrame> video() {
        bytertc::VideoFrameData data;
        data.plane_data[0] = pixels.data();
        data.plane_data[1] = pixels.data() + kWidth * kHeight;
        data.plane_data[2] = data.plane_data[1] + kWidth * kHeight / 4;
        data.plane_stride[0] = kWidth;
        data.plane_stride[1] = kWidth / 2;
        data.plane_stride[2] = kWidth / 2;
        data.width = kWidth;
        data.height = kHeight;
        return VolcPtr<bytertc::IVideoFrame>(bytertc::buildVideoFrame(data));
    }
    VolcPtr<bytertc::IAudioFrame> audio(int bytes = kAudioBytes) {
        // A longer frame is filled up with the same non-zero byte. Since resizing may move the
        // samples, the builder below asks for a deep copy, which keeps an earlier frame
        // independent of this buffer.
        samples.resize(static_cast<std::size_t>(bytes), 0x11);
        const bytertc::AudioFrameBuilder builder{.sample_rate = 48000,
                                                 .channel = 2,
                                                 .data = samples.data(),
                                                 .data_size = bytes,
                                                 .deep_copy = true};
        return VolcPtr<bytertc::IAudioFrame>(bytertc::buildAudioFrame(builder));
    }
};

class VolcRelayEngine : public ::testing::Test {
  protected:
    // The counts are taken after the reset, so that they are the baseline of this test alone. The
    // relay exists by then, but init has not been called on it.
    void SetUp() override {
        sim::control::reset();
        m_before = sim::liveCounts();
    }
    void TearDown() override {
        // The relay goes before the counts are compared, because a frame or collection it still
        // held would be reported as a leak.
        if (m_relay != nullptr) {
            m_relay->destroy();
            m_relay.reset();
        }
        EXPECT_EQ(sim::liveCounts(), m_before) << "frames or collections leaked";
    }

    // Pushes one picture and one audio frame; the two results.
    std::pair<int, int> pushBoth() {
        // The two locals own the frames and release them on return; the relay is lent a pointer
        // and a reference. The braced result is evaluated from left to right, so the picture is
        // pushed before the audio.
        auto video = m_frames.video();
        auto audio = m_frames.audio();
        return {m_relay->pushVideoFrame(video.get()), m_relay->pushAudioFrame(*audio)};
    }

    LogCapture m_log;
    Frames m_frames;
    sim::LiveCounts m_before;
    std::unique_ptr<rtc::VolcRtcVideoMulti> m_relay = std::make_unique<rtc::VolcRtcVideoMulti>();
};

TEST_F(VolcRelayEngine, InitSetsUpAnEngineThatOnlyPublishesWhatIsPushed) {
    ASSERT_EQ(m_relay->init("relay-app"), 0);
    // Repeating init is not an error: it returns 0 again and logs a line, but keeps the engine it
    // has.
    EXPECT_EQ(m_relay->init("relay-app"), 0);
    EXPECT_EQ(sim::control::engines().size(), 1U) << "a second init makes no second engine";
    EXPECT_EQ(LogCapture::linesOf("rtc::VolcRtcVideoMulti::init").back().message, "has init.");

    const auto made = callsNamed("createRTCVideoMulti");
    // An assertion and not an expectation, because the next line indexes the list.
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(made[0].args,
              R"(appId=relay-app, parameters={"rtc.autoaudiocapture":false,"rtc.enable_play_aux":false})");
    const auto sources = callsNamed("setVideoSourceType");
    ASSERT_EQ(sources.size(), 1U);
    EXPECT_TRUE(hasArg(sources[0], "type=0")) << sources[0].args;
    ASSERT_EQ(callsNamed("setAudioSourceType").size(), 1U);
    EXPECT_TRUE(hasArg(callsNamed("setAudioSourceType")[0], "type=0"));
    const auto encoder = callsNamed("setVideoEncoderConfig");
    ASSERT_EQ(encoder.size(), 1U);
    EXPECT_TRUE(hasArg(encoder[0], "width=320, height=240, fps=15, maxKbps=-1, minKbps=0, preference=1"))
        << encoder[0].args;
}

TEST_F(VolcRelayEngine, JoinedRelaySendsPushedFramesUntilItLeaves) {
    ASSERT_EQ(m_relay->init("relay-app"), 0);
    ASSERT_EQ(m_relay->joinRoom("relay-token", kRelayRoom, kRelayUser), 0);
    EXPECT_TRUE(m_relay->isInRoom());
    const auto joins = callsNamed("joinRoom");
    ASSERT_EQ(joins.size(), 1U);
    // The relay asks for publishing of both kinds and for no subscriptions, so it sends into the
    // room without receiving from it.
    EXPECT_TRUE(hasArg(joins[0],
                       "uid=5678, hasToken=true, profile=18, publishAudio=true, publishVideo=true, "
                       "subscribeAudio=false, subscribeVideo=false"))
        << joins[0].args;

    EXPECT_EQ(pushBoth(), std::make_pair(0, 0));
    // A push that returned 0 may not have arrived yet. Waiting here makes the counts of one after
    // the leave meaningful, as nothing from the first push is still under way.
    ASSERT_TRUE(waitUntil([] { return arrivalsOf(Reached::Video) == 1 && arrivalsOf(Reached::Audio) == 1; }));

    EXPECT_EQ(m_relay->leaveRoom(), 0);
    EXPECT_FALSE(m_relay->isInRoom());
    EXPECT_EQ(callsNamed("destroy").size(), 1U) << "the room is destroyed, which leaves it";
    // With the room gone the pushes are refused with -1 at the relay, and the arrival counts below
    // stay at one.
    EXPECT_EQ(pushBoth(), std::make_pair(-1, -1));
    EXPECT_EQ(arrivalsOf(Reached::Video), 1U);
    EXPECT_EQ(arrivalsOf(Reached::Audio), 1U);
    // Returns 0 because the engine still exists; without an engine the same call gives -1.
    EXPECT_EQ(m_relay->leaveRoom(), 0) << "leaving without a room still succeeds";
}

TEST_F(VolcRelayEngine, MutesBeforeTheJoinGoWithItAndLaterOnesSwitchPublishing) {
    ASSERT_EQ(m_relay->init("relay-app"), 0);
    // There is no room to tell yet, so the relay has to remember the mute. It comes back as
    // publishAudio=false in the join, while video keeps its default of true.
    m_relay->muteLocalAudio(true);
    EXPECT_TRUE(callsNamed("publishStreamAudio").empty()) << "no room: nothing is sent";
    ASSERT_EQ(m_relay->joinRoom("relay-token", kRelayRoom, kRelayUser), 0);
    const auto joins = callsNamed("joinRoom");
    ASSERT_EQ(joins.size(), 1U);
    EXPECT_TRUE(hasArg(joins[0], "publishAudio=false, publishVideo=true")) << joins[0].args;

    // Once in a room the mute is sent at once as its own vendor call, with publish=false standing
    // for muted.
    m_relay->muteLocalVideo(true);
    const auto video = callsNamed("publishStreamVideo");
    ASSERT_EQ(video.size(), 1U);
    EXPECT_TRUE(hasArg(video[0], "publish=false")) << video[0].args;
}

TEST_F(VolcRelayEngine, ASecondJoinReplacesTheRoomAndARoomThatCannotBeMadeGivesMinusOne) {
    ASSERT_EQ(m_relay->init("relay-app"), 0);
    ASSERT_EQ(m_relay->joinRoom("relay-token", kRelayRoom, kRelayUser), 0);
    ASSERT_EQ(m_relay->joinRoom("relay-token", "relay-room-2", kRelayUser), 0);
    // The lambda is called on the spot, so the names are fixed before the failing join further
    // down can add to them.
    const auto names = [] {
        std::vector<std::string> relevant;
        for (const auto& call : sim::control::calls()) {
            if (call.name == "createRTCRoom" || call.name == "destroy" || call.name == "joinRoom") {
                relevant.push_back(call.name);
            }
        }
        return relevant;
    }();
    // The destroy stands before the second createRTCRoom: the old room is given up before the new
    // one is made, so the relay does not hold two at a time.
    EXPECT_EQ(names, (std::vector<std::string>{"createRTCRoom", "joinRoom", "destroy", "createRTCRoom",
                                               "joinRoom"}));

    // The failed join also costs the room the relay was in: it reports -1 and is in no room
    // afterwards, instead of staying in relay-room-2.
    EXPECT_EQ(m_relay->joinRoom("relay-token", "", kRelayUser), -1);
    EXPECT_FALSE(m_relay->isInRoom());
}

TEST_F(VolcRelayEngine, WithoutAnEngineEverythingIsRefusedAndAFailedInitCanBeRepeated) {
    // A failed init leaves no engine, and every call up to the second init has to cope with that:
    // joining, leaving and pushing give -1, and none of them reaches the vendor.
    EXPECT_EQ(m_relay->init(""), -1);
    EXPECT_EQ(m_relay->joinRoom("relay-token", kRelayRoom, kRelayUser), -1);
    EXPECT_EQ(m_relay->leaveRoom(), -1);
    EXPECT_FALSE(m_relay->isInRoom());
    // Has no visible effect here, but sets a flag in the relay that the join at the end passes on.
    m_relay->muteLocalVideo(true);
    EXPECT_EQ(pushBoth(), std::make_pair(-1, -1));
    EXPECT_TRUE(sim::control::calls().empty());

    EXPECT_EQ(m_relay->init("relay-app"), 0);
    EXPECT_EQ(m_relay->joinRoom("relay-token", kRelayRoom, kRelayUser), 0);
    const auto joins = callsNamed("joinRoom");
    ASSERT_EQ(joins.size(), 1U);
    EXPECT_TRUE(hasArg(joins[0], "publishVideo=false")) << "the mute made without an engine is kept";
}

TEST_F(VolcRelayEngine, AudioFramesOfAnySizeAreCopiedIntoFramesOfTheirOwn) {
    ASSERT_EQ(m_relay->init("relay-app"), 0);
    ASSERT_EQ(m_relay->joinRoom("relay-token", kRelayRoom, kRelayUser), 0);
    // Two frames of 1920 bytes and then one of 960, so a change of size after equal frames is
    // covered too. Each frame is released at the end of its round, before the next is built.
    for (const int bytes : {Frames::kAudioBytes, Frames::kAudioBytes, Frames::kAudioBytes / 2}) {
        auto audio = m_frames.audio(bytes);
        EXPECT_EQ(m_relay->pushAudioFrame(*audio), 0) << bytes;
    }
    const auto pushes = callsNamed("pushExternalAudioFrame");
    ASSERT_EQ(pushes.size(), 3U);
    // 960 bytes for the half frame: the size handed to the vendor follows the frame just pushed
    // and not the one before it.
    EXPECT_TRUE(hasArg(pushes[2], "bytes=" + std::to_string(Frames::kAudioBytes / 2))) << pushes[2].args;
}

}  // namespace
}  // namespace corvane::test
