// Everything at once. While the engine's frames and events pour in and a peer keeps sending
// in-band messages, one application thread swaps the handlers, the observers and the log function,
// another mutes and unmutes on the engine and its channel, and the test's own thread joins, leaves
// and releases the channel and then the engine (the three make one call at a time). Nothing deadlocks, and
// nothing is called once it was replaced or released. Under ThreadSanitizer this is the hunt for data races.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "robustness/robustness_fixture.h"
#include "robustness/watched_handlers.h"
#include "sim/control.h"

namespace corvane::robustness {
namespace {

constexpr int kRounds = 10;
// How much each round does before it winds down: swaps of every handler, and messages of the peer.
constexpr int kSwapsPerRound = 200;
constexpr int kMessagesPerRound = 200;
constexpr auto kBusyLimit = std::chrono::seconds(20);
constexpr unsigned kPeer = 77;

// The log functions are plain functions: two of them, each watched.
std::atomic<bool> logGone{false};
struct LogEntry : Watched {
    using Watched::Watched;
    void note() { enter(); }
};
std::array<LogEntry, 2> logEntries{LogEntry(logGone), LogEntry(logGone)};
void firstLog(const char*) { logEntries[0].note(); }
void secondLog(const char*) { logEntries[1].note(); }
constexpr rtc::LogFunc kLogFunctions[] = {firstLog, secondLog};

// A thread that runs `step` until stopped, counting its steps.
class Busy {
  public:
    explicit Busy(std::function<void(int)> step)
        : m_thread([this, step = std::move(step)] {
              for (int i = 0; !m_stop.load(); ++i) {
                  step(i);
                  m_steps.fetch_add(1);
              }
          }) {}
    ~Busy() { stop(); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

    int steps() const { return m_steps.load(); }
    void stop() {
        m_stop.store(true);
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

  private:
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_steps{0};
    std::thread m_thread;
};

bool waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kBusyLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// Registers the other one of a pair and retires the one it replaces.
template <typename Pair, typename Register>
void swapPair(Pair& pair, int step, Register&& registerOne) {
    const int next = step % 2;
    pair[static_cast<std::size_t>(next)].revive();
    registerOne(&pair[static_cast<std::size_t>(next)]);
    pair[static_cast<std::size_t>(1 - next)].retire();
}

class RacesTest : public RobustnessTest {
  protected:
    void round();

    std::atomic<bool> engineGone{false};
    std::atomic<bool> channelGone{false};
    std::array<WatchedEngineEvents, 2> engineEvents{WatchedEngineEvents(engineGone),
                                                    WatchedEngineEvents(engineGone)};
    std::array<WatchedChannelEvents, 2> channelEvents{WatchedChannelEvents(channelGone),
                                                      WatchedChannelEvents(channelGone)};
    std::array<WatchedVideo, 2> video{WatchedVideo(engineGone), WatchedVideo(engineGone)};
    std::array<WatchedAudio, 2> audio{WatchedAudio(engineGone), WatchedAudio(engineGone)};
};

void RacesTest::round() {
    engineGone = false;
    channelGone = false;
    logGone = false;
    const CallTokens call = tokens();
    rtc::IRTCEngine* const rtcEngine = getRtcEngineInstance();
    ASSERT_NE(rtcEngine, nullptr);
    ASSERT_EQ(rtcEngine->initWithToken(call.engine.c_str(), nullptr), 0);
    rtc::IRTCChannel* channel = rtcEngine->initChannelToken(call.channel.c_str(), nullptr);
    ASSERT_NE(channel, nullptr);

    // The application calls from several threads, one call at a time, as the interface asks.
    std::mutex oneCallAtATime;
    const auto app = [&](const std::function<void()>& calls) {
        const std::lock_guard lock(oneCallAtATime);
        calls();
    };
    Busy peer([&](int) {
        const std::vector<std::uint8_t> message = contract::streamMessage("from the peer");
        sim::control::deliverMessage(room, kPeer, message);
        sim::control::deliverMessage(room + "-channel", kPeer, message);
    });
    Busy swapper([&](int step) {
        app([&] {
            swapPair(engineEvents, step,
                     [&](rtc::IRTCEngineEventHandler* h) { rtcEngine->registerEventHandler(h); });
        });
        app([&] {
            swapPair(channelEvents, step,
                     [&](rtc::IRTCChannelEventHandler* h) { channel->registerChannelEventHandler(h); });
        });
        app([&] {
            swapPair(video, step,
                     [&](rtc::IVideoFrameObserver* o) { rtcEngine->registerVideoFrameObserver(o); });
        });
        app([&] {
            swapPair(audio, step,
                     [&](rtc::IAudioFrameObserver* o) { rtcEngine->registerAudioFrameObserver(o); });
        });
        app([&] {
            swapPair(logEntries, step, [&](LogEntry* e) {
                registerLogFunc(kLogFunctions[e == &logEntries[0] ? 0 : 1], rtc::RTC_LOG_INFO);
            });
        });
    });
    Busy muter([&](int step) {
        const bool on = step % 2 == 0;
        app([&] { rtcEngine->muteLocalAudio(on); });
        app([&] { rtcEngine->muteAllRemoteVideo(on); });
        app([&] { rtcEngine->muteRemoteAudio(contract::kEchoUser, on); });
        app([&] { rtcEngine->enableLocalVideo(!on); });
        app([&] { channel->muteLocalAudioStream(on); });
        app([&] { channel->muteAllRemoteVideoStreams(on); });
        app([&] { channel->muteRemoteAudioStream(contract::kEchoUser, on); });
    });

    app([&] { rtcEngine->joinRoom(); });
    app([&] { channel->joinChannel(); });
    const int framesBefore = video[0].calls() + video[1].calls() + audio[0].calls() + audio[1].calls();
    const auto framesHeard = [&] {
        return video[0].calls() + video[1].calls() + audio[0].calls() + audio[1].calls() > framesBefore;
    };
    EXPECT_TRUE(waitUntil([&] {
        return swapper.steps() >= kSwapsPerRound && peer.steps() >= kMessagesPerRound && framesHeard();
    }));
    app([&] { channel->leaveChannel(); });
    app([&] {
        channel->release();
        channelGone = true;
    });
    app([&] { rtcEngine->leaveRoom(); });
    swapper.stop();
    muter.stop();
    registerLogFunc(nullptr, rtc::RTC_LOG_INFO);
    logGone = true;
    releaseRtcEngineInstance();
    engineGone = true;
    // The peer goes on a while after the release; nobody may hear it.
    const int sent = peer.steps();
    EXPECT_TRUE(waitUntil([&] { return peer.steps() >= sent + kMessagesPerRound; }));
    peer.stop();
    delete channel;
}

TEST_P(RacesTest, HandlersObserversAndReleasesRaceFramesAndEvents) {
    for (int i = 0; i < kRounds; ++i) {
        sim::control::reset();
        round();
    }
    int heard = 0;
    for (const Watched* watched : std::initializer_list<const Watched*>{
             &engineEvents[0], &engineEvents[1], &channelEvents[0], &channelEvents[1], &video[0], &video[1],
             &audio[0], &audio[1], &logEntries[0], &logEntries[1]}) {
        EXPECT_EQ(watched->lateCalls(), 0);
        heard += watched->calls();
    }
    EXPECT_GT(heard, 0);
}

CORVANE_CONTRACT_SUITE(RacesTest);

}  // namespace
}  // namespace corvane::robustness
