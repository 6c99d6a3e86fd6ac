#pragma once
// Log thinning for frequent events: a process-wide counter that lets through the first event and
// every Nth after it. Exactness across threads does not matter, only that no count is torn.

#include <atomic>
#include <cstdint>

namespace corvane::adapters {

class EveryNth {
  public:
    explicit constexpr EveryNth(std::uint64_t period) noexcept : m_period(period) {}

    // Counts one event; true for the 1st, (N+1)th, (2N+1)th ... event.
    bool next() noexcept { return m_count.fetch_add(1, std::memory_order_relaxed) % m_period == 0; }

  private:
    const std::uint64_t m_period;
    std::atomic<std::uint64_t> m_count{0};
};

}  // namespace corvane::adapters
