#pragma once
// Alignment of the local clock with another one: the time service's, or an SEI sender's.

#include <cstdint>
#include <mutex>
#include <optional>

namespace rtc {

struct TimeSyncPoint {
    bool isSet = false;            // set from outside; the time service no longer overwrites it
    std::int64_t referenceMs = 0;  // a time on the other clock; 0: none known
    std::int64_t localMs = 0;      // the local time at which referenceMs held
};

// One sync point, shared by the threads that set and read it.
class TimeSync {
  public:
    TimeSyncPoint get() const;
    // The other clock's time at local time `localNowMs`, while one is known.
    std::optional<std::uint64_t> referenceAt(std::int64_t localNowMs) const;

    // A time given from outside: always taken, and kept from then on against the time service.
    void setExternal(std::int64_t referenceMs, std::int64_t localMs);
    // The time service's answer, taken only while no time was given from outside; true when taken.
    bool setFromService(std::int64_t referenceMs, std::int64_t localMs);
    // A received timestamp: replaces the times and leaves isSet as it is.
    void setReceived(std::int64_t referenceMs, std::int64_t localMs);

  private:
    mutable std::mutex m_mutex;  // guards m_point
    TimeSyncPoint m_point;
};

}  // namespace rtc
