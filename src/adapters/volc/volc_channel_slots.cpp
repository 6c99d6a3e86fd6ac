// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_channel_manager.h"

namespace rtc {

void VolcChannelManager::slotFirstRemoteVideoFrame(std::string, unsigned, int, int, int) {}

void VolcChannelManager::slotFirstRemoteAudioFrame(std::string, unsigned, int) {}

void VolcChannelManager::slotRemoteAudioStateChanged(std::string, unsigned, int, int, int) {}

void VolcChannelManager::slotRemoteVideoStateChanged(std::string, unsigned, int, int, int) {}

void VolcChannelManager::slotConnectionStateChanged(int, int) {}

void VolcChannelManager::slotVideoSizeChanged(std::string, unsigned, int, int, int) {}

void VolcChannelManager::slotSysStats(bytertc::SysStats) {}

void VolcChannelManager::slotSEIMessageReceived(std::string, unsigned, std::string) {}

}  // namespace rtc
