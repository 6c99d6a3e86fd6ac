// rtc::TTTChannelManager: the channel's CDN push, its transcoded layout, and media relay. The
// channel keeps its own copy of the last layout and sends it again after every new address.
#include <climits>
#include <optional>

#include "adapters/ttt/ttt_channel_manager.h"
#include "adapters/ttt/ttt_engine.h"
#include "adapters/ttt/ttt_push_records.h"
#include "common/log.h"

namespace rtc {

namespace {

constexpr int kNoChannel = -1;
constexpr int kAbsent = INT_MIN;  // no vendor channel was there to answer
constexpr int kNotCalled = 0;
constexpr int kRefused = -1;
constexpr int kOwnerGone = -1;
constexpr int kPushReserved = 0;
// The channel's layouts carry no extra text.
constexpr const char* kNoExtraInfo = "";

}  // namespace

bool TTTChannelManager::hasVendorChannel() {
    return withChannel(kNoChannel, [](TTTRtc::IChannel&) { return 0; }) == 0;
}

int TTTChannelManager::setChannelMediaRelayConfiguration(const char* srcToken, const char** destTokens,
                                                         int nDstCount,
                                                         TTTRelayConfiguration& configuration) {
    int result = kOwnerGone;
    const corvane::log::Site site = LOG_SITE();
    withOwner([&](TTTEngine& owner) {
        result = configuration.build(owner, srcToken, destTokens, nDstCount, site);
    });
    return result;
}

int TTTChannelManager::startChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) {
    if (!hasVendorChannel()) {
        return kNoChannel;
    }
    TTTRelayConfiguration configuration;
    const int built = setChannelMediaRelayConfiguration(srcToken, destTokens, nDstCount, configuration);
    if (built != 0) {
        LOG_ERROR << "startChannelMediaRelay failed: setChannelMediaRelayConfiguration returned " << built;
        return built;
    }
    return withChannel(kNoChannel, [&](TTTRtc::IChannel& channel) {
        return channel.startChannelMediaRelay(configuration.record());
    });
}

int TTTChannelManager::updateChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) {
    if (!hasVendorChannel()) {
        return kNoChannel;
    }
    TTTRelayConfiguration configuration;
    const int built = setChannelMediaRelayConfiguration(srcToken, destTokens, nDstCount, configuration);
    if (built != 0) {
        LOG_ERROR << "updateChannelMediaRelay failed: setChannelMediaRelayConfiguration returned " << built;
        return built;
    }
    return withChannel(kNoChannel, [&](TTTRtc::IChannel& channel) {
        return channel.updateChannelMediaRelay(configuration.record());
    });
}

int TTTChannelManager::stopChannelMediaRelay() {
    LOG_INFO;
    return withChannel(kNoChannel, [&](TTTRtc::IChannel& channel) {
        withOwner([this](TTTEngine& owner) { owner.removeRelayInfo(m_channelId); });
        return channel.stopChannelMediaRelay();
    });
}

int TTTChannelManager::addPublishStreamUrl(const char* url, bool transcodingEnabled) {
    if (url == nullptr) {
        return kNoChannel;
    }
    LOG_INFO << "addPublishStreamUrl: url = " << url
             << "transcodingEnabled = " << (transcodingEnabled ? "true" : "false");
    const int result = withChannel(kAbsent, [&](TTTRtc::IChannel& channel) {
        return channel.addPublishStreamUrl(url, transcodingEnabled, kPushReserved);
    });
    if (result == kAbsent) {
        return kNoChannel;
    }
    resendLiveTranscoding();
    return result;
}

int TTTChannelManager::removePublishStreamUrl(const char* url) {
    if (url == nullptr) {
        return kNoChannel;
    }
    LOG_INFO << "removePublishStreamUrl: url = " << url;
    return withChannel(kNoChannel,
                       [&](TTTRtc::IChannel& channel) { return channel.removePublishStreamUrl(url); });
}

int TTTChannelManager::setLiveTranscoding(const LiveTranscoding* transcoding, int option) {
    if (transcoding == nullptr) {
        return kRefused;
    }
    {
        std::lock_guard lock(m_transcodingMutex);
        storeTranscoding(*transcoding, m_liveTranscoding, m_transcodingImages, m_transcodingImageUrls);
        m_hasLiveTranscoding = true;
    }
    return setLiveTranscodingInfo(&m_liveTranscoding, option);
}

void TTTChannelManager::resendLiveTranscoding() {
    bool hasLayout = false;
    {
        std::lock_guard lock(m_transcodingMutex);
        hasLayout = m_hasLiveTranscoding;
    }
    if (hasLayout) {
        setLiveTranscodingInfo(&m_liveTranscoding, 0);
    }
}

// The vendor's answer, or 0 when there was no vendor channel to ask.
int TTTChannelManager::setLiveTranscodingInfo(const LiveTranscoding* transcoding, int /*option*/) {
    if (transcoding == nullptr) {
        return kRefused;
    }
    std::optional<TTTTranscoding> record;
    {
        std::lock_guard lock(m_transcodingMutex);
        record.emplace(*transcoding);
    }
    const corvane::log::Site site = LOG_SITE();
    return withChannel(kNotCalled, [&](TTTRtc::IChannel& channel) {
        record->log(site);
        return channel.setLiveTranscoding(&record->record(), kNoExtraInfo);
    });
}

}  // namespace rtc
