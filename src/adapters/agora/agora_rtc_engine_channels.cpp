// rtc::AgoraRtcEngine: the additional channels it makes. The application owns each channel; the
// adapter remembers every live one, so that it can cut them off before the vendor engine goes.
#include "adapters/agora/agora_channel_manager.h"
#include "adapters/agora/agora_rtc_engine.h"

namespace rtc {

AgoraChannelManager* AgoraRtcEngine::createChannelManager() {
    const token::TokenState identity = tokenState();
    auto* channel = new AgoraChannelManager(*this);
    {
        std::lock_guard lock(m_channelsMutex);
        m_liveChannels.insert(channel);
        m_channelManager = channel;
    }
    channel->setAgoraEngine(m_agoraEngine);
    channel->setInfo(identity.channelRealToken.c_str(), identity.myUserId, identity.channelId.c_str());
    return channel;
}

void AgoraRtcEngine::detachChannelManager(AgoraChannelManager* channel) {
    std::lock_guard lock(m_channelsMutex);
    if (m_channelManager == channel) {
        m_channelManager = nullptr;
    }
}

void AgoraRtcEngine::forgetChannel(AgoraChannelManager* channel) {
    std::lock_guard lock(m_channelsMutex);
    m_liveChannels.erase(channel);
    if (m_channelManager == channel) {
        m_channelManager = nullptr;
    }
}

void AgoraRtcEngine::releaseChannels() {
    std::set<AgoraChannelManager*> channels;
    {
        std::lock_guard lock(m_channelsMutex);
        channels.swap(m_liveChannels);
        m_channelManager = nullptr;
    }
    // Outside the mutex: a channel takes its own lock first and then calls back into forgetChannel.
    for (AgoraChannelManager* channel : channels) {
        channel->ownerGoing();
    }
}

}  // namespace rtc
