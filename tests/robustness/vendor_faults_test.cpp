// The vendor fails one call at a time. The scripted call runs once with the first vendor call
// failing, then the second, and so on until a run makes no call that is set to fail: every run
// ends within its deadline and gives back every engine, frame and list it was handed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <future>

#include "contract/contract_fixture.h"
#include "robustness/scripted_call.h"
#include "sim/control.h"
#include "sim/live.h"

namespace corvane::contract {
namespace {

using namespace std::chrono_literals;

// Far beyond what a run takes; a run that needs it has hung.
constexpr auto kRunDeadline = 30s;
// A run of the call makes fewer vendor calls than this; the walk stops well before.
constexpr std::size_t kMostFailurePoints = 5000;

class VendorFaultsTest : public ContractTest {
protected:
    robustness::CallTokens tokens() const {
        return {.engine = engineToken(room, kLocalUser),
                .channel = channelToken(room + "-channel", kLocalUser),
                .relaySource = relayToken(room, kLocalUser),
                .relayTarget = relayToken(room + "-target", kLocalUser),
                .pushUrl = "rtmp://127.0.0.1:1/live/" + room};
    }

    // One run with the vendor's nth call failing; false when it hung.
    bool runFailing(std::size_t nth) {
        sim::control::reset();
        sim::control::failCall(nth);
        EngineEvents engineEvents;
        ChannelEvents channelEvents;
        VideoFrames video;
        AudioFrames audio;
        robustness::CallHandlers handlers{engineEvents, channelEvents, video, audio};
        const robustness::CallTokens call = tokens();
        auto run = std::async(std::launch::async, [&] { robustness::runScriptedCall(call, handlers); });
        return run.wait_for(kRunDeadline) == std::future_status::ready;
    }
};

TEST_P(VendorFaultsTest, EveryVendorCallMayFailWithoutCrashHangOrLeak) {
    // The fixture's engine is the process-wide one; each run makes and releases its own.
    releaseEngine();
    std::size_t walked = 0;
    for (; walked < kMostFailurePoints; ++walked) {
        if (!runFailing(walked)) {
            // The run still holds the engine: nothing safe is left to do but stop here.
            std::fprintf(stderr, "the run with vendor call %zu failing hung\n", walked);
            std::abort();
        }
        EXPECT_TRUE(sim::control::engines().empty()) << "vendor engine left after a run with call " << walked << " failing";
        EXPECT_EQ(sim::liveCounts(), sim::LiveCounts{}) << "frames or lists left after a run with call " << walked << " failing";
        if (sim::control::failurePending()) {
            break;  // the run ended before the call set to fail
        }
    }
    EXPECT_LT(walked, kMostFailurePoints);
    EXPECT_GT(walked, 0U);
    std::printf("%s: %zu vendor failure points walked\n", engineCase().name, walked);
}

CORVANE_CONTRACT_SUITE(VendorFaultsTest);

}  // namespace
}  // namespace corvane::contract
