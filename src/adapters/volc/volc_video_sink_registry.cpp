// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_video_sink_registry.h"

VolcVideoSinkRegistry& VolcVideoSinkRegistry::getInstance() {
    static VolcVideoSinkRegistry registry;
    return registry;
}

rtc::VolcRtcVideoSink* VolcVideoSinkRegistry::findSink(const char*, const char*) {
    return nullptr;
}

void VolcVideoSinkRegistry::addSink(const char*, const char*, std::unique_ptr<rtc::VolcRtcVideoSink>) {}

void VolcVideoSinkRegistry::clear() {}
