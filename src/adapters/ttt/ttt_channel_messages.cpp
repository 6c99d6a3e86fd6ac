// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_channel_manager.h"

namespace rtc {

bool TTTChannelManager::getCurSeiTimestamp(unsigned long long&) { return false; }

bool TTTChannelManager::sendSeiTimestamp(unsigned long long) { return false; }

int TTTChannelManager::sendStreamMessage(const char*, unsigned int, unsigned long long) { return -1; }

void TTTChannelManager::onSeiTimestampMessage(TTTRtc::IChannel*, std::int64_t, int, const char*,
                                              std::size_t) {}

}  // namespace rtc
