// rtc::VolcRtcEngine: the device managers, the log settings, the camera switch of setConfig, and the
// operations that this adapter answers without the vendor.
#include <mutex>
#include <nlohmann/json.hpp>

#include "adapters/shared/text.h"
#include "adapters/volc/volc_audio_input_manager.h"
#include "adapters/volc/volc_camera_manager.h"
#include "adapters/volc/volc_playout_manager.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/json_value.h"
#include "common/log.h"
#include "diagnostics/log/log_file_writer.h"

namespace rtc {
namespace {

using corvane::adapters::orEmpty;

// The same -1 answers a missing engine, a config that cannot be used and an operation without an
// implementation here, so a caller cannot tell these cases apart by the value.
constexpr int kNotServed = -1;
constexpr int kFeatureSupported = 1;
constexpr int kFeatureUnsupported = -3;
constexpr int kBaseFeature = 0;
constexpr int kBusinessRoleResult = 0;
constexpr const char* kSilentDeviceFilter = R"({"rtc.enable_audio_silent_device_filter": true})";
constexpr const char* kDemoVideoKey = "rtc.demo.video";
constexpr const char* kNotSupported = "not support this function in volc wrapper";

}  // namespace

// Despite the name, the manager is created once, on the first call that finds an engine, and later
// calls return the same pointer. Without an engine the answer is null and a later call tries
// again. The lock covers both the test and the creation, so two threads cannot create two
// managers.
IPlayoutManager* VolcRtcEngine::getNewPlayoutManager() {
    LOG_INFO;
    std::lock_guard lock(m_playoutManagerMutex);
    if (m_playoutManager == nullptr && m_rtcVideoEngine != nullptr) {
        bytertc::IAudioDeviceManager* devices = m_rtcVideoEngine->getAudioDeviceManager();
        // Set before the manager exists, because its constructor already enumerates the speakers.
        // A failing result is only logged and the manager is created all the same.
        const int result = m_rtcVideoEngine->setRuntimeParameters(kSilentDeviceFilter);
        LOG_INFO << "[playout]enable_audio_silent_device_filter ret = " << result;
        m_playoutManager = new VolcPlayoutManager(devices, m_rtcVideoEngine);
    }
    return m_playoutManager;
}

// Created once and kept, as in getNewPlayoutManager, but under a mutex of its own.
IMicManager* VolcRtcEngine::getNewMicManager() {
    LOG_INFO;
    std::lock_guard lock(m_micManagerMutex);
    if (m_micManager == nullptr && m_rtcVideoEngine != nullptr) {
        m_micManager = new VolcAudioInputManager(m_rtcVideoEngine->getAudioDeviceManager());
    }
    return m_micManager;
}

rtc::IVideoDeviceManager* VolcRtcEngine::getNewVideoDeviceManager() {
    LOG_INFO;
    std::lock_guard lock(m_cameraManagerMutex);
    if (m_videoDeviceManager == nullptr && m_rtcVideoEngine != nullptr) {
        m_videoDeviceManager = new VolcCameraManager(m_rtcVideoEngine->getVideoDeviceManager());
    }
    return m_videoDeviceManager;
}

// Acts on a single key: {"rtc.demo.video": true} starts the camera capture, and false stops it.
// The results of the vendor calls are dropped, so 0 means that the switch was understood, not that
// the camera runs.
int VolcRtcEngine::setConfig(const char* config) {
    if (m_rtcVideoEngine == nullptr) {
        return kNotServed;
    }
    if (config == nullptr) {
        LOG_INFO << "param point= null";
        return kNotServed;
    }
    LOG_INFO << "param = " << config;
    // The false turns exceptions off: broken text gives a discarded value, which has to be tested
    // before anything is read from it.
    const nlohmann::json parsed = nlohmann::json::parse(config, nullptr, false);
    bool demoVideo = false;
    if (parsed.is_discarded() || !getJsonValue(parsed, kDemoVideoKey, demoVideo)) {
        return kNotServed;
    }
    if (demoVideo) {
        m_rtcVideoEngine->startVideoCapture();
    } else {
        m_rtcVideoEngine->stopVideoCapture();
    }
    return 0;
}

// Nothing is opened or checked, so the answer is true for every input.
bool VolcRtcEngine::setLogFileConfig(const char* filePath, int fileSize) {
    LOG_INFO << "filePath: " << orEmpty(filePath) << ", fileSize: " << fileSize;
    // Kept for the interface only: this adapter hands the vendor no log settings.
    m_logFilePath = orEmpty(filePath);
    m_logFileSize = fileSize;
    return true;
}

// The path is only logged, not even stored as in setLogFileConfig.
int VolcRtcEngine::setLogFile(const char* filePath) {
    LOG_INFO << "filePath= " << orEmpty(filePath);
    return 0;
}

// This size goes to the program's own log writer, whose result is passed on. No engine is needed.
int VolcRtcEngine::setLogFileSize(unsigned int fileSizeInKBytes) {
    const int result = LogFileWriter::getInstance()->setLogFileSize(static_cast<int>(fileSizeInKBytes));
    LOG_INFO << "fileSizeInKBytes= " << fileSizeInKBytes << " ret = " << result;
    return result;
}

int VolcRtcEngine::setLogFilter(unsigned int filter) {
    m_logFilter = static_cast<int>(filter);
    LOG_INFO << "filter: " << filter;
    return 0;
}

int VolcRtcEngine::setBusinessUserRole(int /*userRole*/) {
    LOG_WARN << kNotSupported;
    return kBusinessRoleResult;
}

// Feature 0 gives 1 and any other number, such as 5, gives -3. The vendor is not asked, so this
// works before an engine exists.
int VolcRtcEngine::checkFeatureSupport(int feature) {
    LOG_INFO << "feature: " << feature;
    return feature == kBaseFeature ? kFeatureSupported : kFeatureUnsupported;
}

int VolcRtcEngine::setLiveMode(int /*liveMode*/) { return kNotServed; }

int VolcRtcEngine::setServerAddr(const char* /*addr*/, unsigned short /*port*/) { return kNotServed; }

// The reference arguments are left as they were, so a caller must not read them after the false.
bool VolcRtcEngine::parseToken(const char* /*token*/, unsigned long long& /*roomId*/,
                               unsigned long long& /*userId*/) {
    LOG_WARN << kNotSupported;
    return false;
}

int VolcRtcEngine::getEngineType() {
    LOG_WARN << kNotSupported;
    return kNotServed;
}

}  // namespace rtc
