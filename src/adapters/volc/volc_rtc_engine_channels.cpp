// rtc::VolcRtcEngine: the additional channels it makes. The application owns each channel; the
// adapter remembers every live one, so that it can cut them off before the vendor engine goes.
#include <mutex>
#include <vector>

#include "adapters/volc/volc_channel_manager.h"
#include "adapters/volc/volc_rtc_engine.h"

namespace rtc {

IRTCChannel* VolcRtcEngine::createChannelManager() {
    const token::TokenState identity = tokenState();
    auto* channel = new VolcChannelManager(*this);
    {
        std::lock_guard lock(m_channelsMutex);
        m_channels.push_back(channel);
    }
    channel->setInfo(m_rtcVideoEngine, identity.channelRealToken.c_str(), identity.myUserId,
                     identity.channelId.c_str());
    channel->setConnected(m_connected);
    sigFirstRemoteVideoFrame.connect(channel, &VolcChannelManager::slotFirstRemoteVideoFrame);
    sigFirstRemoteAudioFrame.connect(channel, &VolcChannelManager::slotFirstRemoteAudioFrame);
    sigRemoteAudioStateChanged.connect(channel, &VolcChannelManager::slotRemoteAudioStateChanged);
    sigRemoteVideoStateChanged.connect(channel, &VolcChannelManager::slotRemoteVideoStateChanged);
    sigConnectionStateChanged.connect(channel, &VolcChannelManager::slotConnectionStateChanged);
    sigVideoSizeChanged.connect(channel, &VolcChannelManager::slotVideoSizeChanged);
    sigSysStats.connect(channel, &VolcChannelManager::slotSysStats);
    sigSEIMessageReceived.connect(channel, &VolcChannelManager::slotSEIMessageReceived);
    return channel;
}

void VolcRtcEngine::forgetChannel(VolcChannelManager* channel) {
    std::lock_guard lock(m_channelsMutex);
    std::erase(m_channels, channel);
}

void VolcRtcEngine::releaseChannels() {
    std::vector<VolcChannelManager*> channels;
    {
        std::lock_guard lock(m_channelsMutex);
        channels.swap(m_channels);
    }
    // Outside the mutex: a channel takes its own locks first and may call back into forgetChannel.
    for (VolcChannelManager* channel : channels) {
        channel->disconnectAll();
        channel->ownerGoing();
    }
}

}  // namespace rtc
