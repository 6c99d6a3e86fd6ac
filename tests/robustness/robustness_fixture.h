#pragma once
// The robustness drivers' fixture: the contract's world, with every service of the library on
// loopback (the contract's four plus the log-text collector), and the scripted call run under a
// deadline. The fixture's own engine is released at once: each run makes and releases its own.

#include <chrono>
#include <functional>

#include "contract/contract_fixture.h"
#include "robustness/scripted_call.h"

namespace corvane::robustness {

using namespace std::chrono_literals;

class RobustnessTest : public contract::ContractTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Tokens of this test's rooms, naming every loopback service.
    CallTokens tokens() const;

    // Runs the scripted call with fresh handlers; a run still going after `deadline` has hung, and the
    // process stops with `what` (nothing safe is left to do while it holds the engine).
    CallOutcome runCall(const char* what, const std::function<void()>& beforeLeave = {},
                        std::chrono::seconds deadline = 60s);

    test::LoopbackServer logText;
};

}  // namespace corvane::robustness
