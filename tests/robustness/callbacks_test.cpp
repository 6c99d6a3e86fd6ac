// The application calls back into the library from inside its callbacks: from the event handlers
// of the engine and the channel and from the frame observers, on whatever thread they come, it
// mutes, sends, leaves and joins again, switches timestamps and inspection, replaces observers and
// leaves or releases the channel. Nothing deadlocks, and the engine is left and released at once
// afterwards.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "robustness/robustness_fixture.h"
#include "sim/control.h"

namespace corvane::robustness {
namespace {

// How many calls the callbacks make before the test winds down (those of the event handlers
// among them), and how long they may take.
constexpr int kReentries = 3000;
constexpr int kEventReentries = 100;
constexpr auto kReentryLimit = std::chrono::seconds(30);
constexpr int kVolumeIntervalMs = 100;
constexpr sim::UserId kPeer = 77;
constexpr unsigned long long kSeiTime = 1'700'000'000'000ULL;

// The operations a callback makes, one per callback, in turn. The application makes one call at a
// time: a callback that finds another one calling skips its turn rather than wait, as waiting in a
// callback for another callback is the application's own deadlock.
class Reentry {
  public:
    Reentry(rtc::IRTCEngine& engine, rtc::IRTCChannel& channel, rtc::IVideoFrameObserver& video,
            rtc::IAudioFrameObserver& audio)
        : m_engine(engine), m_channel(channel), m_video(video), m_audio(audio) {}

    void act(bool fromEvent = false) {
        std::unique_lock lock(m_oneAtATime, std::try_to_lock);
        if (!lock.owns_lock() || m_stopped.load()) {
            return;
        }
        if (fromEvent) {
            m_eventTurns.fetch_add(1);
        }
        const int turn = m_turns.fetch_add(1);
        operations()[static_cast<std::size_t>(turn) % operations().size()]();
    }

    // A call of the application's own thread, one at a time with the callbacks' calls.
    void asApplication(const std::function<void()>& calls) {
        const std::lock_guard lock(m_oneAtATime);
        calls();
    }

    int turns() const { return m_turns.load(); }
    int eventTurns() const { return m_eventTurns.load(); }
    // Once it returns no callback makes a call any more.
    void stop() {
        m_stopped.store(true);
        const std::lock_guard lock(m_oneAtATime);
    }

  private:
    const std::vector<std::function<void()>>& operations() {
        static const std::string text = "from a callback";
        if (m_operations.empty()) {
            m_operations = {
                [&] { m_engine.muteLocalAudio(true); },
                [&] { m_engine.muteLocalAudio(false); },
                [&] { m_engine.sendStreamMessage(text.data(), static_cast<unsigned>(text.size()), 0); },
                [&] { m_engine.sendSeiTimestamp(kSeiTime); },
                [&] { m_engine.enableAutoTimestamp(false, 0.0F); },
                [&] { m_engine.enableAutoTimestamp(true, 10.0F); },
                [&] { m_engine.enableLocalVideo(false); },
                [&] { m_engine.enableLocalVideo(true); },
                [&] { m_engine.muteAllRemoteVideo(true); },
                [&] { m_engine.muteAllRemoteVideo(false); },
                [&] { m_channel.muteLocalAudioStream(true); },
                [&] { m_channel.sendStreamMessage(text.data(), static_cast<unsigned>(text.size()), 0); },
                [&] { m_channel.leaveChannel(); },
                [&] { m_channel.joinChannel(); },
                [&] { m_engine.leaveRoom(); },
                [&] { m_engine.joinRoom(); },
            };
        }
        return m_operations;
    }

    rtc::IRTCEngine& m_engine;
    rtc::IRTCChannel& m_channel;
    rtc::IVideoFrameObserver& m_video;
    rtc::IAudioFrameObserver& m_audio;
    std::mutex m_oneAtATime;  // held while a callback calls
    std::atomic<bool> m_stopped{false};
    std::atomic<int> m_turns{0};
    std::atomic<int> m_eventTurns{0};
    std::vector<std::function<void()>> m_operations;  // made on the first turn, under m_oneAtATime
};

class ReenteringEvents : public rtc::IRTCEngineEventHandler {
  public:
    explicit ReenteringEvents(Reentry& reentry) : m_reentry(reentry) {}
    void onJoinedRoom(unsigned int, const char*) override { m_reentry.act(true); }
    void onLeaveRoom() override { m_reentry.act(true); }
    void onUserJoined(unsigned int) override { m_reentry.act(true); }
    void onAudioVolume(unsigned int, unsigned int) override { m_reentry.act(true); }
    void onAudioVolume(unsigned int, unsigned int, int) override { m_reentry.act(true); }
    void onRTCStats(const rtc::RTCStats&) override { m_reentry.act(true); }
    void onSeiTimestampArrived(unsigned int, unsigned long long) override { m_reentry.act(true); }
    void onStreamMessage(unsigned int, const char*, unsigned int) override { m_reentry.act(true); }
    void onFirstRemoteVideoFrame(unsigned int, int, int) override { m_reentry.act(true); }
    void onRemoteVideoStats(rtc::RemoteVideoStats) override { m_reentry.act(true); }

  private:
    Reentry& m_reentry;
};

class ReenteringChannelEvents : public rtc::IRTCChannelEventHandler {
  public:
    explicit ReenteringChannelEvents(Reentry& reentry) : m_reentry(reentry) {}
    void onJoinChannelSuccess(const char*, unsigned int) override { m_reentry.act(true); }
    void onLeaveChannel(const char*) override { m_reentry.act(true); }
    void onUserJoined(const char*, unsigned int) override { m_reentry.act(true); }
    void onRtcStats(const char*, const rtc::RTCStats&) override { m_reentry.act(true); }
    void onStreamMessage(unsigned int, const char*, unsigned int) override { m_reentry.act(true); }

  private:
    Reentry& m_reentry;
};

class ReenteringVideo : public rtc::IVideoFrameObserver {
  public:
    Reentry* reentry = nullptr;  // set before the observer is registered
    bool onCaptureVideoFrame(rtc::VideoFrame&) override { return acted(); }
    bool onScaleRenderVideoFrame(rtc::VideoFrame&) override { return acted(); }
    bool onRenderVideoFrame(unsigned int, rtc::VideoFrame&) override { return acted(); }
    bool onPreEncodeVideoFrame(rtc::VideoFrame&) override { return acted(); }
    bool onEncodedVideoFrame(rtc::EncodedVideoFrameInfo*) override { return acted(); }

  private:
    bool acted() {
        reentry->act();
        return true;
    }
};

class ReenteringAudio : public rtc::IAudioFrameObserver {
  public:
    Reentry* reentry = nullptr;  // set before the observer is registered
    bool onRecordAudioFrame(rtc::AudioFrame&) override { return acted(); }
    bool onPlaybackAudioFrame(rtc::AudioFrame&) override { return acted(); }
    bool onMixedAudioFrame(rtc::AudioFrame&) override { return acted(); }
    bool onUserAudioFrame(unsigned int, rtc::AudioFrame&) override { return acted(); }
    bool onAudioFrameExtra(const char*, unsigned int, rtc::AudioFrame&) override { return acted(); }

  private:
    bool acted() {
        reentry->act();
        return true;
    }
};

using CallbacksTest = RobustnessTest;

TEST_P(CallbacksTest, CallsFromInsideEveryKindOfCallbackNeitherDeadlockNorOutliveTheRelease) {
    const CallTokens call = tokens();
    rtc::IRTCEngine* const rtcEngine = getRtcEngineInstance();
    ASSERT_NE(rtcEngine, nullptr);
    ASSERT_EQ(rtcEngine->initWithToken(call.engine.c_str(), nullptr), 0);
    rtc::IRTCChannel* const channel = rtcEngine->initChannelToken(call.channel.c_str(), nullptr);
    ASSERT_NE(channel, nullptr);
    ReenteringVideo video;
    ReenteringAudio audio;
    Reentry reentry(*rtcEngine, *channel, video, audio);
    video.reentry = &reentry;
    audio.reentry = &reentry;
    ReenteringEvents engineEvents(reentry);
    ReenteringChannelEvents channelEvents(reentry);

    bool joined = false;
    reentry.asApplication([&] {
        rtcEngine->registerEventHandler(&engineEvents);
        channel->registerChannelEventHandler(&channelEvents);
        rtcEngine->registerVideoFrameObserver(&video);
        rtcEngine->registerAudioFrameObserver(&audio);
        rtcEngine->enableAudioVolumeIndication(kVolumeIntervalMs);
        joined = rtcEngine->joinRoom() && channel->joinChannel() == 0;
    });
    ASSERT_TRUE(joined);

    // A peer keeps the message callbacks busy while the callbacks call.
    std::atomic<bool> peerDone{false};
    std::thread peer([&] {
        const std::vector<std::uint8_t> message = contract::streamMessage("from the peer");
        while (!peerDone.load()) {
            sim::control::deliverMessage(room, kPeer, message);
            sim::control::deliverMessage(room + "-channel", kPeer, message);
            std::this_thread::yield();
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + kReentryLimit;
    const auto enough = [&] {
        return reentry.turns() >= kReentries && reentry.eventTurns() >= kEventReentries;
    };
    while (!enough() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_TRUE(enough()) << "the callbacks stopped calling (a deadlock, or too few callbacks): "
                          << reentry.turns() << " calls, " << reentry.eventTurns() << " from event handlers";
    reentry.stop();
    peerDone = true;
    peer.join();

    const auto leaving = std::chrono::steady_clock::now();
    channel->release();
    rtcEngine->leaveRoom();
    releaseRtcEngineInstance();
    EXPECT_LT(std::chrono::steady_clock::now() - leaving, std::chrono::seconds(3));
    delete channel;
}

CORVANE_CONTRACT_SUITE(CallbacksTest);

}  // namespace
}  // namespace corvane::robustness
