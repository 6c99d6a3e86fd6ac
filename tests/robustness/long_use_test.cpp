// Many calls in one process: after 200 rounds of the scripted call the process has the threads and
// open files it had after the first, and the heap has not grown.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <malloc.h>
#endif

#include "diagnostics/log/log_uploader.h"
#include "robustness/robustness_fixture.h"
#include "sim/control.h"
#include "support/log_capture.h"

namespace corvane::robustness {
namespace {

constexpr int kRounds = 200;
// What the heap may hold beyond the first round's: allocator slack, not a leak per call (200 calls
// leaking even a few hundred bytes each would pass it, a leaked engine or frame would not).
constexpr std::size_t kHeapSlackBytes = 1 << 20;

#if defined(__linux__)
std::size_t entriesIn(const char* folder) {
    const std::filesystem::directory_iterator entries(folder);
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

// The heap in use, less the upload buffer's storage: that grows with the log text up to its cap
// whenever the uploader falls behind, as on a loaded machine, and stays.
std::size_t heapInUse() { return mallinfo2().uordblks - LogUploader::getInstance()->bufferStorageBytes(); }

struct Counts {
    std::size_t threads = 0;
    std::size_t files = 0;
};

Counts counts() { return {entriesIn("/proc/self/task"), entriesIn("/proc/self/fd")}; }

// What each open file is, for a failure's message.
std::string openFiles() {
    std::string listed;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        listed += entry.path().filename().string() + " " +
                  std::filesystem::read_symlink(entry.path(), error).string() + "\n";
    }
    return listed;
}

// The loopback services serve each connection on a thread of their own, and a cancelled request may
// end a moment after the call that cancelled it: the counts are read once they have come down to
// `bound`, or after a while. The least counts seen over a short while make the baseline.
// A loaded machine may keep a finished call's workers a while; the wait ends as soon as they are gone.
constexpr auto kSettleTime = std::chrono::seconds(20);
constexpr auto kQuietTime = std::chrono::milliseconds(500);
constexpr auto kPoll = std::chrono::milliseconds(10);

Counts settledCounts(const Counts& bound) {
    const auto deadline = std::chrono::steady_clock::now() + kSettleTime;
    Counts now = counts();
    while ((now.threads > bound.threads || now.files > bound.files) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kPoll);
        now = counts();
    }
    return now;
}

// The heap once the work that finished calls left queued (telemetry records, log text) has run,
// or after a while: a queue that fell behind on a loaded machine holds memory until it catches up.
std::size_t settledHeap(std::size_t bound) {
    const auto deadline = std::chrono::steady_clock::now() + kSettleTime;
    std::size_t now = heapInUse();
    while (now >= bound && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kPoll);
        now = heapInUse();
    }
    return now;
}

Counts quietCounts() {
    const auto until = std::chrono::steady_clock::now() + kQuietTime;
    Counts least = counts();
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(kPoll);
        const Counts now = counts();
        least = {std::min(least.threads, now.threads), std::min(least.files, now.files)};
    }
    return least;
}

// The sanitizers keep their own heap; its figures say nothing about ours.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kHeapMeasurable = false;
#else
constexpr bool kHeapMeasurable = true;
#endif
#endif

class LongUseTest : public RobustnessTest {
  protected:
    void round(int index) {
        sim::control::reset();
        runCall(("round " + std::to_string(index)).c_str());
        ASSERT_TRUE(sim::control::engines().empty());
        // What the test itself keeps of each call would otherwise grow with every round.
        test::LogCapture::clear();
        for (test::LoopbackServer* service :
             {&timeService, &planService, &collector, &logText, &inspection}) {
            service->forgetRequests();
        }
    }
};

TEST_P(LongUseTest, TwoHundredCallsLeaveNoThreadFileOrMemoryBehind) {
#if defined(__linux__)
    logText.respond(200, "{\"stat\":1}\n");  // the log text drains as it goes
    round(0);
    const Counts first = quietCounts();
    const std::size_t heap = heapInUse();
    for (int i = 1; i < kRounds; ++i) {
        round(i);
    }
    const Counts last = settledCounts(first);
    // Fewer is no leak: a worker of the first call may still have been ending when it was counted.
    EXPECT_LE(last.threads, first.threads) << "threads after the first call: " << first.threads;
    EXPECT_LE(last.files, first.files) << openFiles();
    if (kHeapMeasurable) {
        EXPECT_LT(settledHeap(heap + kHeapSlackBytes), heap + kHeapSlackBytes)
            << "heap after the first call: " << heap;
    }
#else
    GTEST_SKIP() << "threads and open files are counted on Linux";
#endif
}

CORVANE_CONTRACT_SUITE(LongUseTest);

}  // namespace
}  // namespace corvane::robustness
