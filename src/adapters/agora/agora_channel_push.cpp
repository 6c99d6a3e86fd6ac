// rtc::AgoraChannelManager: the channel's CDN push, its transcoded layout, and media relay.
#include <string_view>

#include "adapters/agora/agora_channel_manager.h"
#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/text.h"
#include "common/log.h"

namespace rtc {
namespace {

constexpr int kNoChannel = -1;
constexpr int kTrue = 1;
constexpr int kFalse = 0;

using corvane::adapters::orEmpty;

}  // namespace

bool AgoraChannelManager::hasVendorChannel() {
    return withChannel(kFalse, [](agora::rtc::IChannel&) { return kTrue; }) == kTrue;
}

int AgoraChannelManager::setChannelMediaRelayConfiguration(const char* srcToken, const char** destTokens,
                                                           int nDstCount,
                                                           AgoraRelayConfiguration& configuration) {
    constexpr int kOwnerGone = -1;
    const corvane::log::Site site{};
    int result = kOwnerGone;
    withOwner([&](AgoraRtcEngine& owner) {
        result = configuration.build(owner, srcToken, destTokens, nDstCount, site);
    });
    return result;
}

int AgoraChannelManager::relayMedia(const char* srcToken, const char** destTokens, int nDstCount,
                                    std::string_view operation, const RelayCall& call,
                                    corvane::log::Site site) {
    if (!hasVendorChannel()) {
        return kNoChannel;
    }
    AgoraRelayConfiguration configuration;
    const int built = setChannelMediaRelayConfiguration(srcToken, destTokens, nDstCount, configuration);
    if (built != 0) {
        LOG_AT(site, corvane::log::Level::Error)
            << operation << " failed: setChannelMediaRelayConfiguration returned " << built;
        return built;
    }
    return withChannel(kNoChannel,
                       [&](agora::rtc::IChannel& channel) { return call(channel, configuration.record()); });
}

int AgoraChannelManager::startChannelMediaRelay(const char* srcToken, const char** destTokens,
                                                int nDstCount) {
    return relayMedia(
        srcToken, destTokens, nDstCount, "startChannelMediaRelay",
        [](agora::rtc::IChannel& channel, const agora::rtc::ChannelMediaRelayConfiguration& record) {
            return channel.startChannelMediaRelay(record);
        });
}

int AgoraChannelManager::updateChannelMediaRelay(const char* srcToken, const char** destTokens,
                                                 int nDstCount) {
    return relayMedia(
        srcToken, destTokens, nDstCount, "updateChannelMediaRelay",
        [](agora::rtc::IChannel& channel, const agora::rtc::ChannelMediaRelayConfiguration& record) {
            return channel.updateChannelMediaRelay(record);
        });
}

int AgoraChannelManager::stopChannelMediaRelay() {
    LOG_INFO << "";
    if (!hasVendorChannel()) {
        return kNoChannel;
    }
    withOwner([this](AgoraRtcEngine& owner) { owner.removeRelayInfo(m_channelId); });
    return withChannel(kNoChannel,
                       [](agora::rtc::IChannel& channel) { return channel.stopChannelMediaRelay(); });
}

int AgoraChannelManager::addPublishStreamUrl(const char* url, bool transcodingEnabled) {
    LOG_INFO << "addPublishStreamUrl: url = " << url
             << "transcodingEnabled = " << (transcodingEnabled ? "true" : "false");
    return withChannel(kNoChannel, [&](agora::rtc::IChannel& channel) {
        return channel.addPublishStreamUrl(orEmpty(url), transcodingEnabled);
    });
}

int AgoraChannelManager::removePublishStreamUrl(const char* url) {
    LOG_INFO << "removePublishStreamUrl: url = " << url;
    return withChannel(kNoChannel, [&](agora::rtc::IChannel& channel) {
        return channel.removePublishStreamUrl(orEmpty(url));
    });
}

int AgoraChannelManager::setLiveTranscoding(const LiveTranscoding* transcoding, int /*option*/) {
    if (transcoding == nullptr) {
        LOG_WARN << "transcoding = nullptr";
        return kFalse;
    }
    LOG_INFO << "setLiveTranscoding: width = " << transcoding->width << "height = " << transcoding->height;
    if (!transcodingAudioAccepted(*transcoding)) {
        return kFalse;
    }
    const AgoraTranscoding record(*transcoding);
    const int ret = withChannel(kNoChannel, [&](agora::rtc::IChannel& channel) {
        return channel.setLiveTranscoding(record.record());
    });
    LOG_INFO << "ret=" << ret;
    return ret == 0 ? kTrue : kFalse;
}

}  // namespace rtc
