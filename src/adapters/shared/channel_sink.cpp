#include "adapters/shared/channel_sink.h"

#include "diagnostics/telemetry/log_reporter.h"

namespace corvane::adapters {

EventGate::Scope::Scope(EventGate& gate) : m_gate(gate) {
    std::lock_guard lock(m_gate.m_mutex);
    ++m_gate.m_running;
}

// Notified under the mutex: a waiter may free the sink as soon as it can take the mutex.
EventGate::Scope::~Scope() {
    std::lock_guard lock(m_gate.m_mutex);
    if (--m_gate.m_running == 0) {
        m_gate.m_idle.notify_all();
    }
}

bool EventGate::busy() {
    std::lock_guard lock(m_mutex);
    return m_running > 0;
}

void EventGate::waitUntilIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_running == 0; });
}

void ChannelHeartbeat::add(rtc::logReport::LogReporter& reporter, const std::string& channelId,
                           const std::string& callId) {
    std::lock_guard lock(m_mutex);
    if (!m_ended) {
        reporter.addChannel(channelId, callId);
    }
}

void ChannelHeartbeat::end(rtc::logReport::LogReporter& reporter, const std::string& channelId) {
    std::lock_guard lock(m_mutex);
    m_ended = true;
    reporter.removeChannel(channelId);
}

}  // namespace corvane::adapters
