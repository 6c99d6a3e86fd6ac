// Every service the library talks to (server time, plan check, telemetry collector, log-text
// collector, inspection and log-archive authorisation) refuses, fails, answers junk or never
// answers: the call goes on, and leaving and releasing stay quick.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "robustness/robustness_fixture.h"

namespace corvane::robustness {
namespace {

// What leaving and releasing take with every service hanging is well under a second on Linux; the
// bound leaves room for the sanitizers and a loaded machine.
constexpr auto kLeaveAndReleaseBound = std::chrono::seconds(3);

enum class Fault { Refuse, ServerError, Junk, Hang };

struct FaultCase {
    const char* name;
    Fault fault;
};

constexpr FaultCase kFaults[] = {
    {"refused", Fault::Refuse},
    {"500", Fault::ServerError},
    {"junk", Fault::Junk},
    {"hanging", Fault::Hang},
};

class ServiceFaultsTest : public RobustnessTest {
  protected:
    std::vector<test::LoopbackServer*> services() {
        return {&timeService, &planService, &collector, &logText, &inspection};
    }

    void breakServices(Fault fault) {
        for (test::LoopbackServer* service : services()) {
            switch (fault) {
                case Fault::Refuse:
                    service->stop();  // its port is closed from now on
                    break;
                case Fault::ServerError:
                    service->respond(500, "{\"error\":\"internal\"}");
                    break;
                case Fault::Junk:
                    service->respond(200, std::string("\x1f\x8b{[\"not json", 13));
                    break;
                case Fault::Hang:
                    service->respondWith(test::Reply::hang());
                    break;
            }
        }
    }
};

TEST_P(ServiceFaultsTest, TheCallGoesOnWhateverTheServicesDo) {
    for (const FaultCase& c : kFaults) {
        breakServices(c.fault);
        const CallOutcome outcome = runCall(c.name);
        EXPECT_TRUE(outcome.joined) << c.name;
        EXPECT_LT(outcome.leaveAndRelease, kLeaveAndReleaseBound) << c.name;
    }
}

TEST_P(ServiceFaultsTest, LeavingAndReleasingAreQuickWhileEveryServiceHangs) {
    breakServices(Fault::Hang);
    // Leave only once these services hold a request that will never be answered. Telemetry posts at
    // a cadence of its own; the leave's record goes to it while it hangs.
    const auto servicesWait = [&] {
        EXPECT_TRUE(timeService.waitForConnections(1)) << "time";
        EXPECT_TRUE(logText.waitForConnections(1)) << "log text";
        EXPECT_TRUE(inspection.waitForConnections(1)) << "inspection";
    };
    const CallOutcome outcome = runCall("hanging services", servicesWait);
    EXPECT_TRUE(outcome.joined);
    EXPECT_LT(outcome.leaveAndRelease, kLeaveAndReleaseBound);
    std::printf("%s: leaving and releasing took %lld ms with every service hanging\n", engineCase().name,
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(outcome.leaveAndRelease).count()));
}

CORVANE_CONTRACT_SUITE(ServiceFaultsTest);

}  // namespace
}  // namespace corvane::robustness
