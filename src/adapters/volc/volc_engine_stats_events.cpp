// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_engine.h"

namespace rtc {

void VolcRtcEngine::onRoomStats(const bytertc::RoomStats&) {}

void VolcRtcEngine::onLocalStreamStats(const bytertc::LocalStreamStats&) {}

void VolcRtcEngine::onRemoteStreamStats(const bytertc::RemoteStreamStats&) {}

void VolcRtcEngine::onSysStats(const bytertc::SysStats&) {}

}  // namespace rtc
