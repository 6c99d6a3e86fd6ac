/*
 * Prepares the log uploader for a test, builds the tokens that lead the engine to the loopback
 * services, and runs the scripted call against a deadline. The call runs on a second thread, so
 * the test's thread is free to watch the clock. TearDown ends the uploader while the log-text
 * server it may be sending to still exists, and before the base fixture goes down.
 */
#include "robustness/robustness_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <future>

#include "diagnostics/log/log_uploader.h"
#include "support/tokens.h"

namespace corvane::robustness {
namespace {

// Often enough that the log text goes out during every run.
constexpr int kUploadIntervalMs = 50;

}  // namespace

void RobustnessTest::SetUp() {
    ContractTest::SetUp();
    releaseEngine();
    LogUploader::setIntervalForTesting(kUploadIntervalMs);
    LogUploader::forgetSplitAddressForTesting();
    destroyLogUploader();  // the next line starts it with the interval above
}

void RobustnessTest::TearDown() {
    destroyLogUploader();
    LogUploader::forgetSplitAddressForTesting();
    ContractTest::TearDown();
}

CallTokens RobustnessTest::tokens() const {
    nlohmann::json payload = enginePayload(room, contract::kLocalUser);
    payload["urls"]["fullLogPc"] = logText.url("/upload");
    return {.engine = test::makeToken(payload),
            .channel = channelToken(room + "-channel", contract::kLocalUser),
            .relaySource = relayToken(room, contract::kLocalUser),
            .relayTarget = relayToken(room + "-target", contract::kLocalUser),
            .pushUrl = "rtmp://127.0.0.1:1/live/" + room};
}

CallOutcome RobustnessTest::runCall(const char* what, const std::function<void()>& beforeLeave,
                                    std::chrono::seconds deadline) {
    // These live on this stack frame and the other thread uses them by reference, so the frame
    // must not unwind before the run ends.
    contract::EngineEvents engineEvents;
    contract::ChannelEvents channelEvents;
    contract::VideoFrames video;
    contract::AudioFrames audio;
    CallHandlers handlers{engineEvents, channelEvents, video, audio};
    const CallTokens call = tokens();
    auto run = std::async(std::launch::async, [&] { return runScriptedCall(call, handlers, beforeLeave); });
    // Returning or throwing here would not get away from a hung call: the destructor of a
    // std::async future waits for its thread.
    if (run.wait_for(deadline) != std::future_status::ready) {
        std::fprintf(stderr, "%s: the call hung\n", what);
        std::fflush(stderr);
        std::abort();
    }
    return run.get();
}

}  // namespace corvane::robustness
