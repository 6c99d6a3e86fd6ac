#pragma once
// The periodic plan check: asks the plan service which engine type the current plan wants, and
// reports a type other than the one in use. It never changes engines itself.
//
// The check works on its own copy of its configuration and runs on a timer thread of its own. It is
// cancelled when it is destroyed: a request in flight ends at once, and once cancel returns the
// callback is not called again, so the owner may be destroyed right after. The callback may itself
// destroy the check (the application may release the engine from inside it).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class PeriodicTimer;

namespace corvane::facade {

struct PlanCheckConfig {
    std::string appId;  // the plan service's name for the application
    int planId = 0;
    std::string signKey{};  // signs the request; never sent or logged
    std::string url{};      // "http" or "https"
    // The engine type in use, asked at each answer: the owner may change engines while the check
    // runs. Asked on the check's thread, never after cancel returned.
    std::function<int()> engineTypeInUse{};
    int intervalSeconds = 0;  // between two checks; 0 or less: no periodic check
};

// What a reply of the plan service says; a member it lacks keeps its value here.
struct PlanReply {
    int status = -1;       // "s", the service's status code
    std::string message;   // "e"
    int plannedType = -1;  // "d"."type", read only on success
};

PlanReply readPlanReply(const std::string& body);

// Milliseconds between two checks; 0 for no periodic check, and at most the timer's largest interval.
int planCheckIntervalMs(int intervalSeconds) noexcept;

class PlanCheck {
  public:
    // Called on the check's thread with a planned type above 0 that differs from the one in use;
    // a reply without a type, or with one of 0 or below, calls nobody.
    // Neither callback is called once cancel has returned.
    // Answers whether the application was told.
    using PlannedTypeCallback = std::function<bool(int plannedType)>;

    PlanCheck(PlanCheckConfig config, PlannedTypeCallback onPlannedType);
    ~PlanCheck();
    PlanCheck(const PlanCheck&) = delete;
    PlanCheck& operator=(const PlanCheck&) = delete;

    // Arms the periodic check, the first one interval from now. Returns false, arming nothing, for
    // an interval of 0 or less.
    bool start();
    // Ends the periodic check and any request in flight, and waits for a callback running on
    // another thread. Any thread, the callback's included.
    void cancel();
    // One check, on the calling thread.
    void getPlanEngine();

    struct State;

  private:
    std::shared_ptr<State> m_state;
    std::unique_ptr<PeriodicTimer> m_timer;
};

}  // namespace corvane::facade
