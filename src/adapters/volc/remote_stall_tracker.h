#pragma once
// RemoteStallTracker: the running stall total of each remote user of one room and one media kind,
// fed by the periodic remote-stream statistics. It tells when a user's stall begins and when it
// ends, with the total.

#include <cstddef>
#include <functional>
#include <mutex>
#include <unordered_map>

// One user's stall time of the last statistics period, with what to call when a stall begins
// (uid, ms) or ends (uid, total ms).
struct StallReport {
    unsigned uid = 0;
    int stall = 0;
    std::function<void(unsigned, int)> begin;
    std::function<void(unsigned, int)> end;
};

class RemoteStallTracker {
public:
    // The stall is clamped to 0..1000 ms. A positive stall of a user without a running total begins
    // one; a stall of 0 ends a running total and forgets the user.
    void update(const StallReport& report);
    // Forgets one user, or all of them, without calling end.
    void remove(unsigned uid);
    void clear();
    // The number of users whose stall is running.
    std::size_t runningCount() const;

private:
    // The statistics and the subscription events come on different vendor threads.
    mutable std::mutex m_mutex;  // guards m_totals
    std::unordered_map<unsigned, int> m_totals;  // present while a stall runs; always above 0
};
