// Re-applying a preferred remote stream type when the user's stream arrives: on the owner's worker,
// never after the owner stopped it.
#include "adapters/volc/volc_stream_types.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace corvane::test {
namespace {

using namespace std::chrono_literals;

const bytertc::VideoSolutionDescription kProfile{.width = 640, .height = 360, .fps = 15};
const bytertc::StreamInfo kStream{
    .user_id = "7", .has_video = true, .video_descriptions = &kProfile, .video_description_count = 1};

// What the re-applications did, waited for by the test.
class Applied {
  public:
    void add(unsigned uid, int type) {
        std::lock_guard lock(m_mutex);
        m_calls.emplace_back(uid, type);
        m_changed.notify_all();
    }
    bool waitForCount(std::size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 5s, [&] { return m_calls.size() >= count; });
    }
    std::vector<std::pair<unsigned, int>> calls() {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::pair<unsigned, int>> m_calls;
};

TEST(RemoteStreamTypeReapply, AStreamOfAUserWithAChosenTypeHasItAppliedOnceOffTheEventThread) {
    Applied applied;
    std::atomic<bool> onCaller{false};
    const std::thread::id caller = std::this_thread::get_id();
    rtc::VolcRemoteVideoConfig config;
    rtc::RemoteStreamTypeReapply reapply([&](unsigned uid, int type) {
        onCaller = onCaller || std::this_thread::get_id() == caller;
        applied.add(uid, type);
    });

    EXPECT_FALSE(reapply.streamAdded(config, 7, kStream));  // no type chosen yet
    config.setPreferredStreamType(7, 1);
    EXPECT_TRUE(reapply.streamAdded(config, 7, kStream));
    ASSERT_TRUE(applied.waitForCount(1));
    reapply.stop();
    EXPECT_EQ(applied.calls(), (std::vector<std::pair<unsigned, int>>{{7, 1}}));
    EXPECT_FALSE(onCaller);
    bytertc::RemoteVideoConfig stored;
    ASSERT_TRUE(config.getRemoteVideoConfig(7, 0, stored));  // the stream's profiles were kept
    EXPECT_EQ(stored.resolution_width, 640);
}

TEST(RemoteStreamTypeReapply, StoppingWaitsForTheRunningApplicationAndNothingRunsAfterIt) {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool stopping = false;
    std::atomic<bool> stopReturned{false};
    std::atomic<bool> ranAfterStop{false};
    std::atomic<int> runs{0};
    rtc::RemoteStreamTypeReapply reapply([&](unsigned, int) {
        ++runs;
        std::unique_lock lock(mutex);
        started = true;
        changed.notify_all();
        changed.wait(lock, [&] { return stopping; });
        ranAfterStop = ranAfterStop || stopReturned;
    });
    reapply.post(7, 0);
    reapply.post(8, 1);
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 5s, [&] { return started; }));
    }
    std::thread stopper([&] {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            changed.notify_all();
        }
        reapply.stop();
        stopReturned = true;
    });
    stopper.join();
    const int runsAtStop = runs;
    reapply.post(9, 0);  // taken no more
    reapply.stop();
    EXPECT_FALSE(ranAfterStop);
    EXPECT_EQ(runs, runsAtStop);
}

}  // namespace
}  // namespace corvane::test
