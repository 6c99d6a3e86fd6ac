// rtc::TTTEngine: construction, destruction and the additional channels it makes. The application
// owns each channel; the adapter remembers every live one, so that it can cut them off before the
// vendor engine goes.
#include "adapters/ttt/ttt_engine.h"

#include <utility>

#include "adapters/shared/auto_timestamp.h"
#include "adapters/ttt/ttt_channel_manager.h"
#include "adapters/ttt/ttt_engine_event_handler.h"
#include "adapters/ttt/ttt_log_callback.h"
#include "adapters/ttt/ttt_screen_capture_source_list.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {
namespace {

constexpr int kNoInitCost = -1;

}  // namespace

TTTEngine::TTTEngine()
    : m_rtcEngine(TTTRtc::IRtcEngine::createInstance()),
      m_eventHandler(std::make_unique<CTTTEngineEventHandler>(*this)),
      m_extAudioFrame(std::make_unique<TTTRtc::ExternalAudioFrame>()) {
    m_engineContext.eventHandler = m_eventHandler.get();
    if (m_rtcEngine != nullptr) {
        setTttLogTarget(this);
        m_rtcEngine->setLogCallback(tttLogCallback);
        m_rtcEngine->setVideoEncoderConfiguration(&m_encoderConfig);
    }
}

TTTEngine::~TTTEngine() {
    destroyExternalAudioSource();
    if (m_rtcEngine != nullptr) {
        m_rtcEngine->setExternalAudioSource(false, 0, 0);
    }
    m_extAudioFrame.reset();
    if (m_autoTimestampTimer != nullptr) {
        m_autoTimestampTimer->stop();
        m_autoTimestampTimer.reset();
    }
    delete std::exchange(m_playoutManager, nullptr);
    delete std::exchange(m_micManager, nullptr);
    delete std::exchange(m_videoDeviceManager, nullptr);
    m_screenCaptureSourceList = nullptr;
    m_screenSourceList.reset();
    if (reportThreadRunning()) {
        stopReportThread();
    }
    releaseChannels();
    releaseVendorEngine();
    // Only now: the vendor engine that called the sink has gone.
    m_eventHandler.reset();
    m_engineContext.eventHandler = nullptr;
    reporter().flush();
    reporter().release();
    LOG_INFO << "TTTRtcEngine released!!!";
    m_initCostMs = kNoInitCost;
}

void TTTEngine::releaseVendorEngine() {
    if (m_rtcEngine == nullptr) {
        return;
    }
    // No frame reaches this object once it has begun to go.
    m_rtcEngine->registerVideoFrameObserver(nullptr);
    m_rtcEngine->registerAudioFrameObserver(nullptr);
    m_rtcEngine->disableAudio();
    m_rtcEngine->disableVideo();
    if (m_joinState == JoinState::Joined) {
        leaveRoom();
    }
    m_rtcEngine->setLogCallback(nullptr);
    clearTttLogTarget(this);
    std::exchange(m_rtcEngine, nullptr)->release(false);
}

IRTCChannel* TTTEngine::createChannel() {
    const token::TokenState identity = tokenState();
    auto* channel = new TTTChannelManager(*this);
    {
        std::lock_guard lock(m_channelsMutex);
        m_liveChannels.insert(channel);
    }
    channel->setTTTEngine(m_rtcEngine);
    // The vendor's join token of the channel, never the application's token.
    channel->setInfo(identity.channelRealToken.c_str(), identity.myUserId, identity.channelId);
    return channel;
}

void TTTEngine::forgetChannel(TTTChannelManager* channel) {
    std::lock_guard lock(m_channelsMutex);
    m_liveChannels.erase(channel);
}

void TTTEngine::releaseChannels() {
    std::set<TTTChannelManager*> channels;
    {
        std::lock_guard lock(m_channelsMutex);
        channels.swap(m_liveChannels);
    }
    // Outside the mutex: a channel takes its own lock first and then calls back into forgetChannel.
    for (TTTChannelManager* channel : channels) {
        channel->ownerGoing();
    }
}

}  // namespace rtc
