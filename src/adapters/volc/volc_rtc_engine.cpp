// rtc::VolcRtcEngine: construction, destruction, the shared initialisation of the vendor engine,
// and the small operations of the lifecycle. The initialisation paths and the channels are in
// volc_rtc_engine_init.cpp and volc_rtc_engine_channels.cpp.
#include "adapters/volc/volc_rtc_engine.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <utility>

#include "adapters/shared/stall_tracker.h"
#include "adapters/volc/audio/limiter.h"
#include "adapters/volc/audio/ring_buffer.h"
#include "adapters/volc/audio/volc_audio_mixing_manager.h"
#include "adapters/volc/volc_remote_video_config.h"
#include "adapters/volc/volc_rtc_video_multi.h"
#include "adapters/volc/volc_rtc_video_sink.h"
#include "adapters/volc/volc_video_sink_registry.h"
#include "common/log.h"
#include "common/periodic_timer.h"
#include "common/thread_pool.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {
namespace {

constexpr int kService = 1;
constexpr const char* kVendorVersionLabel = "volc rtc version[12.28.1]: ";
constexpr int kCameraWidth = 320;
constexpr int kCameraHeight = 240;
constexpr int kCameraFps = 10;
constexpr int kCameraMaxKbps = 200;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
constexpr int kVolumeIndicationMs = 500;
constexpr bytertc::AudioFormat kObservedAudioFormat{
    .sample_rate = 48000, .channel = 2, .samples_per_call = 0};

std::int64_t systemClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The vendor's engine parameters: the plan as access group, and the library's version as the
// extra information, itself a JSON text.
std::string engineParameters(std::uint32_t planId) {
    const nlohmann::json extra = {{"app_version", BaseRtcEngine::kVersion}};
    // The extra information is dumped first and stored as a string, so its quotes arrive escaped
    // inside the outer JSON; storing `extra` itself would nest an object instead of a text.
    const nlohmann::json parameters = {{"rtc.access_group_id", planId},
                                       {"rtc.common_extra_info", extra.dump()}};
    return parameters.dump();
}

}  // namespace

// The vendor engine is not created here but in init(), so m_rtcVideoEngine stays null until then
// and the operations have to check it.
VolcRtcEngine::VolcRtcEngine()
    : m_audioStallTracker(std::make_unique<RemoteStallTracker>()),
      m_videoStallTracker(std::make_unique<RemoteStallTracker>()),
      m_remoteVideoConfig(std::make_unique<VolcRemoteVideoConfig>()) {
    // With a single worker, retired rooms are destroyed one after another and away from the thread
    // that let them go.
    m_roomReaper = std::make_unique<ThreadPool>(1);
}

// The order of the steps matters: whatever may still call into the vendor engine or be called by
// it ends before destroyRTCVideo. The destructor also has to be defined where the types held by
// unique_ptr are complete, as the header only declares them.
VolcRtcEngine::~VolcRtcEngine() {
    LOG_INFO << "unInit volc engine.";
    // Before anything that a re-application of a stream type uses goes.
    endRemoteStreamWork();
    // Stopped while the room and the vendor engine still exist, since the timer's work runs on its
    // own thread.
    if (m_seiTimer != nullptr) {
        m_seiTimer->stop();
        m_seiTimer.reset();
    }
    deleteManagers();
    if (reportThreadRunning()) {
        stopReportThread();
    }
    // The channels let go of the vendor engine before it goes; they stay the application's.
    releaseChannels();
    detachFromVendor();
    // The mutex is already released when the handler is cleared and the room destroyed, because
    // room callbacks in progress take that mutex and the destruction waits for them. The room goes
    // at the closing brace, ahead of the worker and the vendor engine.
    if (VolcRoomPtr room = takeRoom()) {
        room->setRTCRoomEventHandler(nullptr);
    }
    // Rooms left earlier go before the vendor engine.
    m_roomReaper.reset();
    // After the room is gone, so that whatever it reported goes out with the rest.
    reporter().flush();
    // The pointer is not owned by a smart pointer: createRTCVideo is paired with destroyRTCVideo
    // by hand, and the null afterwards makes vendorEngine() report that the engine is gone.
    if (m_rtcVideoEngine != nullptr) {
        bytertc::destroyRTCVideo();
        m_rtcVideoEngine = nullptr;
    }
    VolcVideoSinkRegistry::getInstance().clear();
    {
        std::lock_guard lock(m_videoMultiMutex);
        if (m_videoMulti != nullptr) {
            m_videoMulti->destroy();
            m_videoMulti.reset();
        }
    }
    reporter().release();
}

// Each pointer is cleared under the mutex that the device events also take, so an event that gets
// the mutex later finds null instead of a deleted manager. Deleting null does nothing, which
// covers an adapter that was never initialised.
void VolcRtcEngine::deleteManagers() {
    {
        std::lock_guard lock(m_playoutManagerMutex);
        delete std::exchange(m_playoutManager, nullptr);
    }
    {
        std::lock_guard lock(m_micManagerMutex);
        delete std::exchange(m_micManager, nullptr);
    }
    {
        std::lock_guard lock(m_cameraManagerMutex);
        delete std::exchange(m_videoDeviceManager, nullptr);
    }
    std::lock_guard lock(m_mixingManagerMutex);
    m_audioMixingManager.reset();
}

// Withdraws `this` from the vendor engine, whose threads could otherwise call an object under
// destruction. init() registers only the video processor and the audio frame observer; the other
// two are cleared whether or not they were set.
void VolcRtcEngine::detachFromVendor() {
    if (m_rtcVideoEngine == nullptr) {
        return;
    }
    m_rtcVideoEngine->registerLocalVideoProcessor(nullptr, {});
    m_rtcVideoEngine->registerAudioFrameObserver(nullptr);
    m_rtcVideoEngine->registerAudioProcessor(nullptr);
    m_rtcVideoEngine->registerLocalEncodedVideoFrameObserver(nullptr);
}

VolcRoomPtr VolcRtcEngine::takeRoom() {
    std::lock_guard lock(m_roomMutex);
    return std::move(m_rtcRoom);
}

bool VolcRtcEngine::init() {
    const token::TokenState identity = tokenState();
    LOG_INFO << "start init volc engine.type=" << identity.engineType;
    // An existing engine is kept with the app id and parameters it was created with; the identity
    // read above then affects only the log line. After a failed creation the pointer is null, so a
    // later call tries again.
    if (m_rtcVideoEngine != nullptr) {
        LOG_INFO << "has init volc rtc enine";
        return true;
    }
    if (!createVendorEngine(identity, LOG_SITE())) {
        return false;
    }
    // These lines only fill the adapter's own records; nothing is sent to the vendor here.
    m_screenEncoderConfig.width = kScreenWidth;
    m_screenEncoderConfig.height = kScreenHeight;
    m_videoEncoderConfig.width = kCameraWidth;
    m_videoEncoderConfig.height = kCameraHeight;
    m_videoEncoderConfig.frame_rate = kCameraFps;
    m_videoEncoderConfig.max_bitrate = kCameraMaxKbps;
    // Results of these registrations are ignored: the engine serves without any of them.
    m_rtcVideoEngine->registerLocalVideoProcessor(this,
                                                  {.required_pixel_format = bytertc::kVideoPixelFormatI420});
    // The managers follow the engine's creation because the mixing manager is obtained from it:
    // without an engine getNewAudioMixingManager returns null.
    getNewMicManager();
    getNewPlayoutManager();
    getNewVideoDeviceManager();
    getNewAudioMixingManager();
    m_rtcVideoEngine->registerAudioFrameObserver(this);
    // Only the mixed and the per-user remote audio are switched on here, both as 48000 Hz stereo.
    m_rtcVideoEngine->enableAudioFrameCallback(bytertc::kAudioFrameSourceMixed, kObservedAudioFormat);
    m_rtcVideoEngine->enableAudioFrameCallback(bytertc::kAudioFrameSourceRemoteUser, kObservedAudioFormat);
    m_rtcVideoEngine->startAudioCapture();
    startPreview();
    enableAudioVolumeIndication(kVolumeIndicationMs);
    LOG_INFO << "Current corvane is: " << kVersion;
    // The vendor has held `this` as its handler since the creation, so statistics events may
    // already be running on its threads; hence the lock for the reset.
    std::lock_guard lock(m_statsMutex);
    m_rtcStats = {};
    return true;
}

bool VolcRtcEngine::createVendorEngine(const token::TokenState& identity, corvane::log::Site site) {
    const char* version = bytertc::getSDKVersion();
    // The null check is needed because building a std::string from a null pointer is undefined
    // behaviour.
    m_vendorSdkVersion = version != nullptr ? version : "";
    // The reporter gets its identity before the engine exists, so that an event arriving during
    // the creation finds it set.
    reporter().setBaseInfo(kService, identity.psUser, identity.planId, identity.myUserId,
                           "volc_" + m_vendorSdkVersion, kVersion, identity.logupload, identity.kibana,
                           identity.appId, identity.engineType, identity.httpDnsEnable);
    LOG_AT(site, corvane::log::Level::Info)
        << kVendorVersionLabel << m_vendorSdkVersion << ",warp version=" << kVersion;
    const std::string parameters = engineParameters(identity.planId);
    const std::int64_t start = systemClockMs();
    // From this call on the vendor holds `this` as its event handler, so handlers must cope with
    // m_rtcVideoEngine still being null.
    m_rtcVideoEngine = bytertc::createRTCVideo(identity.appId.c_str(), this, parameters.c_str());
    const std::int64_t end = systemClockMs();
    // Stored before the null check, so a failed creation leaves its cost too: a start at 1000 and
    // an end at 1350 give 350 ms.
    m_initCostMs = static_cast<int>(end - start);
    LOG_AT(site, corvane::log::Level::Info)
        << "init start time: " << start << " endTime: " << end << " useTime: " << (end - start);
    if (m_rtcVideoEngine == nullptr) {
        return false;
    }
    LOG_AT(site, corvane::log::Level::Info)
        << "bytertc::createRTCVideo appid : " << identity.appId
        << " m_rtcVideoEngine: " << static_cast<const void*>(m_rtcVideoEngine);
    return true;
}

void VolcRtcEngine::notifyEngineChange() {
    LOG_INFO;
    notify([](IRTCEngineEventHandler& handler) { handler.onEngineChangeNotify(); });
}

// The old holder is destroyed before the new one is made, even when there is no engine, so
// pointers returned earlier must not be used after this call. The new one stays owned by
// m_audioMixingManager.
VolcAudioMixingManager* VolcRtcEngine::getNewAudioMixingManager() {
    LOG_INFO;
    std::lock_guard lock(m_mixingManagerMutex);
    m_audioMixingManager.reset();
    if (m_rtcVideoEngine == nullptr) {
        return nullptr;
    }
    m_audioMixingManager =
        std::make_unique<VolcAudioMixingManager>(m_rtcVideoEngine->getAudioMixingManager());
    return m_audioMixingManager.get();
}

void VolcRtcEngine::setScreenSharing(bool sharing) {
    // The flag is recorded even without a vendor engine; only the camera switch below needs one.
    isSharing = sharing;
    if (m_rtcVideoEngine == nullptr) {
        return;
    }
    if (sharing) {
        m_rtcVideoEngine->stopVideoCapture();
    } else {
        // No earlier state is consulted: passing false starts the capture even when no share came
        // before.
        m_rtcVideoEngine->startVideoCapture();
    }
}

}  // namespace rtc
