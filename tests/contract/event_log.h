#pragma once
// What the application was told, as one line per callback ("onUserJoined 9000"), in arrival order,
// with waits on what is still to come. Any thread.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::contract {

using namespace std::chrono_literals;

inline constexpr std::chrono::milliseconds kEventTimeout = 10s;

class EventLog {
  public:
    void add(std::string line);
    std::vector<std::string> lines() const;
    // The position of the first line that starts with `prefix`, if any.
    std::optional<std::size_t> find(std::string_view prefix) const;
    std::size_t count(std::string_view prefix) const;
    // Waits until `times` lines start with `prefix`; false on time-out.
    bool waitFor(std::string_view prefix, std::size_t times = 1,
                 std::chrono::milliseconds timeout = kEventTimeout) const;
    void clear();

  private:
    std::size_t countLocked(std::string_view prefix) const;

    mutable std::mutex m_mutex;  // guards m_lines
    mutable std::condition_variable m_added;
    std::vector<std::string> m_lines;
};

}  // namespace corvane::contract
