// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_channel_manager.h"

#include "adapters/ttt/ttt_channel_event_handler.h"

namespace rtc {

TTTChannelManager::TTTChannelManager(TTTEngine& owner) : m_owner(&owner) {}
TTTChannelManager::~TTTChannelManager() = default;

int TTTChannelManager::withChannel(int failure, const std::function<int(TTTRtc::IChannel&)>& call) {
    std::lock_guard lock(m_vendorMutex);
    return m_channel != nullptr ? call(*m_channel) : failure;
}

bool TTTChannelManager::withOwner(const std::function<void(TTTEngine&)>& call) {
    std::lock_guard lock(m_vendorMutex);
    if (m_owner == nullptr) {
        return false;
    }
    call(*m_owner);
    return true;
}

void TTTChannelManager::ownerGoing() {}

void TTTChannelManager::setTTTEngine(TTTRtc::IRtcEngine*) {}

void TTTChannelManager::setInfo(const char*, unsigned, const std::string&) {}

const char* TTTChannelManager::channelId() { return nullptr; }

void TTTChannelManager::release() {}

int TTTChannelManager::joinChannel() { return -1; }

int TTTChannelManager::leaveChannel() { return -1; }

void TTTChannelManager::releaseVendorChannel() {}

void TTTChannelManager::endHeartbeat() {}

}  // namespace rtc
