// rtc::TTTEngine: CDN push addresses, the transcoded layout that goes with them, and media relay
// into other rooms. The engine keeps the last layout and sends it again after every new address.
#include <algorithm>
#include <mutex>

#include "adapters/ttt/ttt_engine.h"
#include "adapters/ttt/ttt_push_records.h"
#include "common/log.h"

namespace rtc {
namespace {

constexpr int kNoEngine = -1;
constexpr int kPushReserved = 0;
// The engine's layouts carry no extra text.
constexpr const char* kNoExtraInfo = "";

}  // namespace

bool TTTEngine::setLiveTranscoding(const LiveTranscoding* transcoding, int /*option*/) {
    if (transcoding == nullptr) {
        return false;
    }
    {
        std::lock_guard lock(m_transcodingMutex);
        storeTranscoding(*transcoding, m_liveTranscoding, m_transcodingImages, m_transcodingImageUrls);
        m_hasLiveTranscoding = true;
    }
    return setLiveTranscodingInfo(&m_liveTranscoding, 0) == 0;
}

int TTTEngine::setLiveTranscodingInfo(const LiveTranscoding* transcoding, int /*option*/) {
    // Held up to the vendor's answer: a layout read earlier (on an event thread, say) must not
    // reach the vendor after a newer one and undo it.
    std::lock_guard lock(m_transcodingMutex);
    if (m_rtcEngine == nullptr || transcoding == nullptr) {
        return kNoEngine;
    }
    const TTTTranscoding record(*transcoding);
    record.log();
    return m_rtcEngine->setLiveTranscoding(&record.record(), kNoExtraInfo);
}

void TTTEngine::resendLiveTranscoding() {
    bool hasLayout = false;
    {
        std::lock_guard lock(m_transcodingMutex);
        hasLayout = m_hasLiveTranscoding;
    }
    if (hasLayout) {
        setLiveTranscodingInfo(&m_liveTranscoding, 0);
    }
}

bool TTTEngine::liveTranscodingHasUser(std::int64_t uid) {
    std::lock_guard lock(m_transcodingMutex);
    if (!m_hasLiveTranscoding) {
        return false;
    }
    // The layout names users by the application's 32-bit ids.
    return std::any_of(
        m_liveTranscoding.users.begin(), m_liveTranscoding.users.end(),
        [uid](const TranscodingUser& user) { return static_cast<std::int64_t>(user.uid) == uid; });
}

bool TTTEngine::addPublishStreamUrl(const char* url, bool transcodingEnabled) {
    if (m_rtcEngine == nullptr || url == nullptr) {
        return false;
    }
    LOG_INFO << "url:" << url << " transcodingEnabled:" << transcodingEnabled;
    const int result = m_rtcEngine->addPublishStreamUrl(url, transcodingEnabled, kPushReserved);
    resendLiveTranscoding();
    return result == 0;
}

bool TTTEngine::removePublishStreamUrl(const char* url) {
    if (m_rtcEngine == nullptr || url == nullptr) {
        return false;
    }
    return m_rtcEngine->removePublishStreamUrl(url) == 0;
}

int TTTEngine::setChannelMediaRelayConfiguration(const char* srcToken, const char** destTokens, int nDstCount,
                                                 TTTRelayConfiguration& configuration) {
    return configuration.build(*this, srcToken, destTokens, nDstCount);
}

int TTTEngine::startChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) {
    if (m_rtcEngine == nullptr) {
        return kNoEngine;
    }
    TTTRelayConfiguration configuration;
    const int built = setChannelMediaRelayConfiguration(srcToken, destTokens, nDstCount, configuration);
    if (built != 0) {
        LOG_ERROR << "startChannelMediaRelay failed: setChannelMediaRelayConfiguration returned " << built;
        return built;
    }
    return m_rtcEngine->startChannelMediaRelay(configuration.record());
}

int TTTEngine::updateChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) {
    if (m_rtcEngine == nullptr) {
        return kNoEngine;
    }
    TTTRelayConfiguration configuration;
    const int built = setChannelMediaRelayConfiguration(srcToken, destTokens, nDstCount, configuration);
    if (built != 0) {
        LOG_ERROR << "updateChannelMediaRelay failed: setChannelMediaRelayConfiguration returned " << built;
        return built;
    }
    return m_rtcEngine->updateChannelMediaRelay(configuration.record());
}

int TTTEngine::stopChannelMediaRelay() {
    LOG_INFO;
    if (m_rtcEngine == nullptr) {
        return kNoEngine;
    }
    removeRelayInfo(roomId());
    return m_rtcEngine->stopChannelMediaRelay();
}

}  // namespace rtc
