#pragma once
// Log thinning for frequent events: a process-wide counter that lets through the first event and
// every Nth after it. Exactness across threads does not matter, only that no count is torn.

#include <atomic>
#include <cstdint>

namespace corvane::adapters {

class EveryNth {
  public:
    // One counted event.
    struct Event {
        std::uint64_t number;  // 1 for the first event
        bool letThrough;
    };

    explicit constexpr EveryNth(std::uint64_t period) noexcept : m_period(period) {}

    // Counts one event; true for the 1st, (N+1)th, (2N+1)th ... event.
    bool next() noexcept { return count().letThrough; }

    // Counts one event, for a caller that also shows or reports its number.
    Event count() noexcept {
        const std::uint64_t before = m_count.fetch_add(1, std::memory_order_relaxed);
        return {.number = before + 1, .letThrough = before % m_period == 0};
    }

    // The events counted so far.
    std::uint64_t total() const noexcept { return m_count.load(std::memory_order_relaxed); }

  private:
    const std::uint64_t m_period;
    std::atomic<std::uint64_t> m_count{0};
};

}  // namespace corvane::adapters
