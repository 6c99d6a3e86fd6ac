// rtc::AgoraRtcEngine: CDN push, its transcoded layout, and media relay into other rooms.
#include <string>

#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/push_records.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {
namespace {

constexpr int kNoEngine = -1;

using corvane::adapters::kPushAdded;
using corvane::adapters::kPushRemoved;
using corvane::adapters::reportPush;

}  // namespace

bool AgoraRtcEngine::addPublishStreamUrl(const char* url, bool transcodingEnabled) {
    if (url == nullptr) {
        LOG_WARN << "url = nullptr";
        return false;
    }
    const int ret =
        m_agoraEngine != nullptr ? m_agoraEngine->addPublishStreamUrl(url, transcodingEnabled) : kNoEngine;
    reportPush(reporter(), url, roomId(), kPushAdded, std::to_string(ret));
    LOG_INFO << "url = " << url << ", transcodingEnabled=" << transcodingEnabled << ", ret=" << ret;
    return ret == 0;
}

bool AgoraRtcEngine::removePublishStreamUrl(const char* url) {
    if (url == nullptr) {
        LOG_WARN << "url = nullptr";
        return false;
    }
    const int ret = m_agoraEngine != nullptr ? m_agoraEngine->removePublishStreamUrl(url) : kNoEngine;
    reportPush(reporter(), url, roomId(), kPushRemoved, std::to_string(ret));
    LOG_INFO << "url = " << url << ", ret=" << ret;
    return ret == 0;
}

bool AgoraRtcEngine::setLiveTranscoding(const LiveTranscoding* transcoding, int option) {
    LOG_INFO << "transcoding: " << (transcoding != nullptr) << ", option: " << option;
    if (transcoding == nullptr || !transcodingAudioAccepted(*transcoding)) {
        return false;
    }
    int ret = kNoEngine;
    if (m_agoraEngine != nullptr) {
        const AgoraTranscoding record(*transcoding);
        ret = m_agoraEngine->setLiveTranscoding(record.record());
    }
    LOG_INFO << "ret=" << ret;
    return ret == 0;
}

int AgoraRtcEngine::setChannelMediaRelayConfiguration(const char* srcToken, const char** destTokens,
                                                      int nDstCount, AgoraRelayConfiguration& configuration) {
    return configuration.build(*this, srcToken, destTokens, nDstCount);
}

int AgoraRtcEngine::handRelay(const char* srcToken, const char** destTokens, int nDstCount, RelayHand hand,
                              const char* operation, corvane::log::Site site) {
    LOG_AT(site, corvane::log::Level::Info) << "nDstCount: " << nDstCount;
    if (m_agoraEngine == nullptr) {
        return kNoEngine;
    }
    AgoraRelayConfiguration configuration;
    const int built = setChannelMediaRelayConfiguration(srcToken, destTokens, nDstCount, configuration);
    if (built != 0) {
        LOG_AT(site, corvane::log::Level::Error)
            << operation << " failed: setChannelMediaRelayConfiguration returned " << built;
        return built;
    }
    return (m_agoraEngine->*hand)(configuration.record());
}

int AgoraRtcEngine::startChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) {
    return handRelay(srcToken, destTokens, nDstCount, &agora::rtc::IRtcEngine::startChannelMediaRelay,
                     "startChannelMediaRelay");
}

int AgoraRtcEngine::updateChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) {
    return handRelay(srcToken, destTokens, nDstCount, &agora::rtc::IRtcEngine::updateChannelMediaRelay,
                     "updateChannelMediaRelay");
}

int AgoraRtcEngine::stopChannelMediaRelay() {
    LOG_INFO << "";
    if (m_agoraEngine == nullptr) {
        return kNoEngine;
    }
    removeRelayInfo(roomId());
    return m_agoraEngine->stopChannelMediaRelay();
}

}  // namespace rtc
