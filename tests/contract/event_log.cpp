#include "contract/event_log.h"

#include <algorithm>

namespace corvane::contract {

void EventLog::add(std::string line) {
    {
        const std::lock_guard lock(m_mutex);
        m_lines.push_back(std::move(line));
    }
    m_added.notify_all();
}

std::vector<std::string> EventLog::lines() const {
    const std::lock_guard lock(m_mutex);
    return m_lines;
}

std::optional<std::size_t> EventLog::find(std::string_view prefix) const {
    const std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].starts_with(prefix)) {
            return i;
        }
    }
    return std::nullopt;
}

std::size_t EventLog::count(std::string_view prefix) const {
    const std::lock_guard lock(m_mutex);
    return countLocked(prefix);
}

std::size_t EventLog::countLocked(std::string_view prefix) const {
    return static_cast<std::size_t>(std::count_if(
        m_lines.begin(), m_lines.end(), [&](const std::string& line) { return line.starts_with(prefix); }));
}

bool EventLog::waitFor(std::string_view prefix, std::size_t times, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_added.wait_for(lock, timeout, [&] { return countLocked(prefix) >= times; });
}

void EventLog::clear() {
    const std::lock_guard lock(m_mutex);
    m_lines.clear();
}

}  // namespace corvane::contract
