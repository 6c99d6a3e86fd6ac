#pragma once
// VolcVideoSinkRegistry: the process-wide owner of the remote render sinks of engine type 8, by
// room id and user id. A sink stays registered when its user's video is detached, and is found again
// when it is attached again; the adapter empties the registry when it goes.

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "adapters/volc/volc_rtc_video_sink.h"

class VolcVideoSinkRegistry {
public:
    static VolcVideoSinkRegistry& getInstance();

    // Null when the room or the user has no sink.
    rtc::VolcRtcVideoSink* findSink(const char* roomId, const char* userId);
    // Takes the sink; one registered under the same pair is deleted and replaced.
    void addSink(const char* roomId, const char* userId, std::unique_ptr<rtc::VolcRtcVideoSink> sink);
    // Deletes every sink.
    void clear();

private:
    VolcVideoSinkRegistry() = default;

    std::recursive_mutex m_mutex;  // guards m_sinks, held for the whole of every operation
    std::map<std::string, std::map<std::string, std::unique_ptr<rtc::VolcRtcVideoSink>>> m_sinks;
};
