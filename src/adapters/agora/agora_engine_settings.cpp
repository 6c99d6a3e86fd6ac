// Device-manager replacement, the vendor's own log settings, and the operations that this adapter
// answers without serving them.
#include <cstdint>

#include "adapters/agora/agora_device_managers.h"
#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/text.h"
#include "common/log.h"

namespace rtc {

namespace {

constexpr int kNotServed = -1;
constexpr int kFeatureSupported = 1;
constexpr int kFeatureUnsupported = -3;
constexpr int kBaseFeature = 0;

using corvane::adapters::orEmpty;

}  // namespace

IPlayoutManager* AgoraRtcEngine::getNewPlayoutManager() {
    LOG_INFO;
    // Only an initialised engine has a playout manager to replace.
    if (m_playoutManager == nullptr) {
        return nullptr;
    }
    delete m_playoutManager;
    m_playoutManager = nullptr;
    m_playoutManager = new CAgoraPlayoutManager(m_agoraEngine);
    LOG_INFO << "get New PlayoutManager success";
    return m_playoutManager;
}

IMicManager* AgoraRtcEngine::getNewMicManager() {
    LOG_INFO;
    if (m_micManager == nullptr) {
        return nullptr;
    }
    delete m_micManager;
    m_micManager = nullptr;
    m_micManager = new CAgoraAudInputManager(m_agoraEngine);
    LOG_INFO << "get New MicManager success";
    return m_micManager;
}

IVideoDeviceManager* AgoraRtcEngine::getNewVideoDeviceManager() {
    LOG_INFO;
    delete m_videoDeviceManager;
    m_videoDeviceManager = nullptr;
    m_videoDeviceManager = new CAgoraCameraManager(m_agoraEngine);
    LOG_INFO << "get New VideoDeviceManager success";
    return m_videoDeviceManager;
}

int AgoraRtcEngine::enablePlayoutBlackNameDevice(bool) {
    if (m_agoraEngine == nullptr) {
        LOG_WARN << "not init engine.";
    }
    return kNotServed;
}

int AgoraRtcEngine::enableRecordingBlackNameDevice(bool) {
    if (m_agoraEngine == nullptr) {
        LOG_WARN << "not init engine.";
    }
    return kNotServed;
}

bool AgoraRtcEngine::setLogFileConfig(const char* filePath, int fileSize) {
    // Read only by the initialisation, which hands them to the vendor's log.
    m_logFilePath = orEmpty(filePath);
    m_logFileSize = fileSize;
    return true;
}

int AgoraRtcEngine::setLogFile(const char* filePath) {
    LOG_INFO << "AgoraRtcEngine::setLogFile=" << orEmpty(filePath);
    if (m_agoraEngine != nullptr) {
        m_agoraEngine->setLogFile(orEmpty(filePath));
    }
    return 0;
}

int AgoraRtcEngine::setLogFileSize(unsigned int fileSizeInKBytes) {
    LOG_INFO << "AgoraRtcEngine::setLogFileSize=" << fileSizeInKBytes;
    if (m_agoraEngine != nullptr) {
        m_agoraEngine->setLogFileSize(fileSizeInKBytes);
    }
    return 0;
}

int AgoraRtcEngine::setLogFilter(unsigned int filter) {
    LOG_INFO << "AgoraRtcEngine::setLogFilter=" << filter;
    if (m_agoraEngine != nullptr) {
        m_agoraEngine->setLogFilter(filter);
    }
    return 0;
}

int AgoraRtcEngine::setBusinessUserRole(int) { return 0; }

int AgoraRtcEngine::checkFeatureSupport(int feature) {
    LOG_INFO << "feature=" << feature;
    return feature == kBaseFeature ? kFeatureSupported : kFeatureUnsupported;
}

IScreenCaptureSourceList* AgoraRtcEngine::getScreenCaptureSources(const Size& thumbSize, const Size& iconSize,
                                                                  bool includeScreen) {
    LOG_INFO << "thumbSize: " << thumbSize.width << "x" << thumbSize.height
             << ", iconSize: " << iconSize.width << "x" << iconSize.height
             << ", includeScreen: " << includeScreen;
    return nullptr;
}

int AgoraRtcEngine::startScreenCaptureByDisplayId(unsigned int displayId, const Rectangle& regionRect,
                                                  const ScreenCaptureParameters& captureParams) {
    LOG_INFO << "displayId: " << displayId << ", region: " << regionRect.width << "x" << regionRect.height
             << ", frameRate: " << captureParams.frameRate;
    return kNotServed;
}

int AgoraRtcEngine::startScreenCaptureByScreenRect(const Rectangle& screenRect, const Rectangle& regionRect,
                                                   const ScreenCaptureParameters& captureParams) {
    LOG_INFO << "screen: " << screenRect.width << "x" << screenRect.height << ", region: " << regionRect.width
             << "x" << regionRect.height << ", frameRate: " << captureParams.frameRate;
    return kNotServed;
}

int AgoraRtcEngine::startScreenCaptureByWindowId(WindowIdType windowId, const Rectangle& regionRect,
                                                 const ScreenCaptureParameters& captureParams) {
    LOG_INFO << "windowId: " << reinterpret_cast<std::uintptr_t>(windowId) << ", region: " << regionRect.width
             << "x" << regionRect.height << ", frameRate: " << captureParams.frameRate;
    return kNotServed;
}

int AgoraRtcEngine::updateScreenCaptureParameters(const ScreenCaptureParameters& captureParams) {
    LOG_INFO << "frameRate: " << captureParams.frameRate << ", bitrate: " << captureParams.bitrate;
    return kNotServed;
}

int AgoraRtcEngine::updateScreenCaptureRegion(const Rectangle& regionRect) {
    LOG_INFO << "region: " << regionRect.x << "," << regionRect.y << " " << regionRect.width << "x"
             << regionRect.height;
    return kNotServed;
}

int AgoraRtcEngine::stopScreenCapture() {
    LOG_INFO;
    return kNotServed;
}

int AgoraRtcEngine::setServerAddr(const char*, unsigned short) { return kNotServed; }

}  // namespace rtc
