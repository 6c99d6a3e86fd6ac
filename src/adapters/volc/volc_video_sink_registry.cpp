/*
 * Owns the render sinks of the whole process, in a map by room id and then user id, with one mutex
 * around each access.
 */
#include "adapters/volc/volc_video_sink_registry.h"

#include "adapters/volc/volc_event_texts.h"

VolcVideoSinkRegistry& VolcVideoSinkRegistry::getInstance() {
    // Created on first use and never deleted, so no sink is destroyed during static destruction at
    // exit.
    static VolcVideoSinkRegistry* const registry = new VolcVideoSinkRegistry();
    return *registry;
}

rtc::VolcRtcVideoSink* VolcVideoSinkRegistry::findSink(const char* roomId, const char* userId) {
    std::lock_guard lock(m_mutex);
    const auto room = m_sinks.find(rtc::orEmpty(roomId));
    if (room == m_sinks.end()) {
        return nullptr;
    }
    const auto user = room->second.find(rtc::orEmpty(userId));
    // The registry keeps ownership: the pointer is valid until addSink() replaces this pair or
    // clear() runs.
    return user == room->second.end() ? nullptr : user->second.get();
}

void VolcVideoSinkRegistry::addSink(const char* roomId, const char* userId,
                                    std::unique_ptr<rtc::VolcRtcVideoSink> sink) {
    if (!sink) {
        return;
    }
    std::lock_guard lock(m_mutex);
    m_sinks[rtc::orEmpty(roomId)][rtc::orEmpty(userId)] = std::move(sink);
}

void VolcVideoSinkRegistry::clear() {
    std::lock_guard lock(m_mutex);
    m_sinks.clear();
}
