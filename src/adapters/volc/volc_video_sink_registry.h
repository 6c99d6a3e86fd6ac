#pragma once
// VolcVideoSinkRegistry: the process-wide owner of the remote render sinks of engine type 8, by
// room id and user id. A sink stays registered when its user's video is detached, and is found again
// when it is attached again; the adapter empties the registry when it goes.
//
// Threads: any; every operation holds the registry's mutex for its whole length. The vendor uses a
// sink outside it.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "adapters/volc/volc_rtc_video_sink.h"

class VolcVideoSinkRegistry {
  public:
    // Never destroyed: a sink may still log when it goes, and the log may be gone at exit.
    static VolcVideoSinkRegistry& getInstance();

    // Null when the room or the user has no sink. A null text counts as empty.
    rtc::VolcRtcVideoSink* findSink(const char* roomId, const char* userId);
    // Takes the sink; one registered under the same pair is deleted and replaced.
    void addSink(const char* roomId, const char* userId, std::unique_ptr<rtc::VolcRtcVideoSink> sink);
    // The sink registered under the pair or, when there is none, the one `make` returns, registered
    // there; both in one step, so that two threads attaching the same user make one sink.
    template <typename Make>
    rtc::VolcRtcVideoSink* findOrAddSink(const char* roomId, const char* userId, Make&& make) {
        std::lock_guard lock(m_mutex);
        if (auto* found = findSink(roomId, userId)) {
            return found;
        }
        std::unique_ptr<rtc::VolcRtcVideoSink> sink = std::forward<Make>(make)();
        rtc::VolcRtcVideoSink* made = sink.get();
        if (made != nullptr) {
            addSink(roomId, userId, std::move(sink));
        }
        return made;
    }
    // Deletes every sink. The caller makes sure that the vendor no longer holds any of them.
    void clear();

  private:
    VolcVideoSinkRegistry() = default;

    std::recursive_mutex m_mutex;  // guards m_sinks, held for the whole of every operation
    std::map<std::string, std::map<std::string, std::unique_ptr<rtc::VolcRtcVideoSink>>> m_sinks;
};
