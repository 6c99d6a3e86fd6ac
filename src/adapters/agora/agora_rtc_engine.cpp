// rtc::AgoraRtcEngine: construction, destruction and the shared initialisation of the vendor engine.
#include "adapters/agora/agora_rtc_engine.h"

#include <utility>

#include "adapters/agora/agora_channel_manager.h"
#include "adapters/agora/agora_device_managers.h"
#include "adapters/agora/agora_engine_event_handler.h"
#include "common/log.h"
#include "common/periodic_timer.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {
namespace {

constexpr int kService = 1;
constexpr int kChannelProfile = 1;
constexpr unsigned kVendorLogFilter = 15;
constexpr int kVolumeIndicationMs = 500;

// Settings the vendor keeps for the whole engine, set once it is initialised.
constexpr const char* kInitParameters[] = {
    R"({"che.video.freestyle_customer":true})",
    R"({"che.video.prefer_frame_rate":true})",
    R"({"rtc.video.prefer_frame_rate":true})",
    R"({"che.video.mobile_1080p":true})",
};

agora::rtc::VideoEncoderConfiguration initialEncoderConfiguration() {
    // NOLINTNEXTLINE(readability-magic-numbers): each value is named by its field
    return {.width = 320, .height = 240, .frameRate = 10, .bitrate = 200, .orientationMode = 1};
}

}  // namespace

// createRtcEngine() may yield null. The object is still built then, and init() is where the caller
// learns of it, by a false result.
AgoraRtcEngine::AgoraRtcEngine()
    : m_agoraEngine(createRtcEngine()), m_videoEncoderConfig(initialEncoderConfiguration()) {
    if (m_agoraEngine != nullptr) {
        m_agoraEngine->setVideoEncoderConfiguration(m_videoEncoderConfig);
    }
}

// Teardown goes from the users of the vendor engine to the engine itself: sink, timer, device
// managers, frame observers and channels are dealt with while the engine still exists, then the
// room is left and the engine released.
AgoraRtcEngine::~AgoraRtcEngine() {
    LOG_INFO << "start agora engine.";
    // The sink is null when no initialisation got as far as initializeVendor().
    if (m_agoraEngine != nullptr && m_engineEventHandler != nullptr) {
        m_agoraEngine->unregisterEventHandler(m_engineEventHandler.get());
    }
    // The timer works on its own thread, so it is stopped before the engine it sends through goes
    // away.
    if (m_seiTimer != nullptr) {
        m_seiTimer->stop();
        m_seiTimer.reset();
    }
    // The managers were built with the raw engine pointer and must not outlive it. The exchange
    // clears each member before its object is deleted, so no stale pointer stays behind.
    delete std::exchange(m_playoutManager, nullptr);
    delete std::exchange(m_micManager, nullptr);
    delete std::exchange(m_videoDeviceManager, nullptr);
    if (reportThreadRunning()) {
        stopReportThread();
    }
    detachMediaEngine();
    // The application owns the channels and may keep them longer than this object, so they are
    // told now rather than deleted.
    releaseChannels();
    if (m_agoraEngine != nullptr) {
        m_agoraEngine->disableAudio();
        m_agoraEngine->disableVideo();
        if (m_joinState == JoinState::Joined) {
            leaveRoom();
        }
    }
    // After the leave, so that its record goes out with the rest.
    reporter().flush();
    if (m_agoraEngine != nullptr) {
        agora::rtc::IRtcEngine::release(false);
        m_agoraEngine = nullptr;
    }
    // Destroyed only after the engine's release, because initialize() was given the sink's raw
    // pointer.
    m_engineEventHandler.reset();
    reporter().release();
    LOG_INFO << "release agora engine.";
}

// m_initialized is set at the very end, so a failure on the way returns false and the next call
// runs the whole sequence again, initialize() included. The steps therefore have to bear
// repetition: the sink, the managers and the media interface are reused if they exist.
bool AgoraRtcEngine::init() {
    if (m_initialized) {
        LOG_INFO << "has init agora enine";
        return true;
    }
    const token::TokenState identity = tokenState();
    LOG_INFO << "start init engineType: " << identity.engineType;
    if (m_agoraEngine == nullptr) {
        return false;
    }
    const char* version = m_agoraEngine->getVersion(&m_vendorSdkBuild);
    // A std::string must not be assigned a null pointer, hence the fallback; the reporter then
    // gets the bare text "agora_".
    m_vendorSdkVersion = version != nullptr ? version : "";
    reporter().setBaseInfo(kService, identity.psUser, identity.planId, identity.myUserId,
                           "agora_" + m_vendorSdkVersion, kVersion, identity.logupload, identity.kibana,
                           identity.appId, identity.engineType, identity.httpDnsEnable);
    LOG_INFO << "agora version: " << m_vendorSdkVersion;
    if (!initializeVendor(identity.appId, LOG_SITE())) {
        return false;
    }
    configureVendor(LOG_SITE());
    createDeviceManagers();
    enableAudioVolumeIndication(kVolumeIndicationMs);
    if (!attachMediaEngine(LOG_SITE())) {
        return false;
    }
    LOG_INFO << "Current corvane is: " << kVersion;
    m_initialized = true;
    return true;
}

bool AgoraRtcEngine::initializeVendor(const std::string& appId, corvane::log::Site site) {
    // A retried initialisation hands the vendor the same sink again.
    if (m_engineEventHandler == nullptr) {
        m_engineEventHandler = std::make_unique<CAGEngineEventHandler>(*this);
    }
    // The appId pointer borrows the caller's string, which has to stay alive for the length of the
    // initialize() call.
    const agora::rtc::RtcEngineContext context{.eventHandler = m_engineEventHandler.get(),
                                               .appId = appId.c_str()};
    LOG_AT(site, corvane::log::Level::Info) << "m_agoraEngine->initialize appid : " << appId
                                            << " m_agoraEngine: " << static_cast<const void*>(m_agoraEngine);
    // Signed values keep the difference sensible if the clock is set back between the readings:
    // 1000 followed by 990 gives -10, where an unsigned subtraction would wrap to a huge number.
    const auto start = static_cast<std::int64_t>(getCurrentTimeMs());
    const int result = m_agoraEngine->initialize(context);
    const auto end = static_cast<std::int64_t>(getCurrentTimeMs());
    // Stored before the result is looked at, so a failed attempt leaves its cost as well.
    m_initCostMs = static_cast<int>(end - start);
    if (result != 0) {
        LOG_AT(site, corvane::log::Level::Error) << "m_agoraEngine->initialize error,ret :" << result;
        return false;
    }
    LOG_AT(site, corvane::log::Level::Info)
        << "init start time: " << start << " endTime: " << end << " useTime: " << (end - start);
    return true;
}

// Nothing in here can fail the initialisation: a refused log file gives a warning, and the other
// results are logged or dropped.
void AgoraRtcEngine::configureVendor(corvane::log::Site site) {
    m_agoraEngine->setChannelProfile(kChannelProfile);
    if (!m_logFilePath.empty()) {
        const int result = m_agoraEngine->setLogFile(m_logFilePath.c_str());
        if (result < 0) {
            LOG_AT(site, corvane::log::Level::Warn)
                << "error: setLogFile=" << result << ", path:" << m_logFilePath;
        }
    }
    m_agoraEngine->setLogFilter(kVendorLogFilter);
    m_agoraEngine->setLogFileSize(static_cast<unsigned>(m_logFileSize));
    // The call that turns video on sits inside the log statement, so removing the line would
    // remove the call too.
    LOG_AT(site, corvane::log::Level::Info)
        << "m_agoraEngine->enableVideo ret : " << m_agoraEngine->enableVideo();
    agora::rtc::InterfaceHolder<agora::rtc::IRtcEngineParameter> parameters;
    // Without the parameter interface the private settings are skipped silently and the
    // initialisation goes on.
    if (parameters.queryInterface(m_agoraEngine, agora::rtc::AGORA_IID_RTC_ENGINE_PARAMETER)) {
        for (const char* parameter : kInitParameters) {
            parameters->setParameters(parameter);
        }
    }
    m_agoraEngine->enableDualStreamMode(false);
}

// Both objects are owned through raw pointers and deleted in the destructor. The video device
// manager is not made here, although the destructor deletes it as well.
void AgoraRtcEngine::createDeviceManagers() {
    // A retried initialisation keeps the managers it made before.
    if (m_playoutManager == nullptr) {
        m_playoutManager = new CAgoraPlayoutManager(m_agoraEngine);
    }
    if (m_micManager == nullptr) {
        m_micManager = new CAgoraAudInputManager(m_agoraEngine);
    }
}

bool AgoraRtcEngine::attachMediaEngine(corvane::log::Site site) {
    if (!m_mediaEngine) {
        LOG_AT(site, corvane::log::Level::Info) << "m_mediaEngine.queryInterface";
        m_mediaEngine.queryInterface(m_agoraEngine, agora::rtc::AGORA_IID_MEDIA_ENGINE);
        // The holder itself is tested rather than the query's result, since the registrations
        // below go through it.
        if (!m_mediaEngine) {
            LOG_AT(site, corvane::log::Level::Error) << "m_mediaEngine.queryInterface error";
            return false;
        }
    }
    // Not under the observer mutexes: the vendor holds its own lock across each frame callback, which
    // then takes ours, so registering under ours could deadlock with a frame in flight. Once the
    // vendor's registration returns, no replaced observer is running.
    m_mediaEngine->registerVideoFrameObserver(this);
    m_mediaEngine->registerVideoEncodedFrameObserver(this);
    m_mediaEngine->registerAudioFrameObserver(this);
    return true;
}

// Registering null withdraws this object as the frame observer, so that no callback runs into it
// while it is being destroyed. The interface is given up last because the withdrawal goes through
// it; without one, nothing was registered and there is nothing to undo.
void AgoraRtcEngine::detachMediaEngine() {
    if (!m_mediaEngine) {
        return;
    }
    // Not under the observer mutexes, for the reason given in attachMediaEngine.
    m_mediaEngine->registerVideoFrameObserver(nullptr);
    m_mediaEngine->registerVideoEncodedFrameObserver(nullptr);
    m_mediaEngine->registerAudioFrameObserver(nullptr);
    m_mediaEngine.reset();
}

// The -1 covers both a null text and an engine that does not offer the interface; any other
// outcome is the vendor's own result.
int AgoraRtcEngine::setVendorParameter(const char* parameter) {
    agora::rtc::InterfaceHolder<agora::rtc::IRtcEngineParameter> parameters;
    if (parameter == nullptr ||
        !parameters.queryInterface(m_agoraEngine, agora::rtc::AGORA_IID_RTC_ENGINE_PARAMETER)) {
        return -1;
    }
    return parameters->setParameters(parameter);
}

int AgoraRtcEngine::setConfig(const char* config) {
    const int result = setVendorParameter(config);
    LOG_INFO << "config:" << config << ", ret:" << result;
    return result;
}

// Both output references stay untouched, so a caller must not read them after the false.
bool AgoraRtcEngine::parseToken(const char*, unsigned long long&, unsigned long long&) { return false; }

// The -1 is a fixed answer and not this adapter's engine type, so nothing should select an adapter
// by it.
int AgoraRtcEngine::getEngineType() {
    LOG_INFO;
    return -1;
}

}  // namespace rtc
