// rtc::RTCEngine: device managers, device lists, the last-mile probe and screen capture,
// forwarded to the adapter.
#include "common/log.h"
#include "facade/rtc_engine.h"

namespace rtc {

IVideoDeviceManager* RTCEngine::getVideoDeviceManager() {
    LOG_INFO;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->getVideoDeviceManager() : nullptr;
}

IPlayoutManager* RTCEngine::getPlayoutManager() {
    LOG_INFO;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->getPlayoutManager() : nullptr;
}

IMicManager* RTCEngine::getMicManager() {
    LOG_INFO;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->getMicManager() : nullptr;
}

IPlayoutManager* RTCEngine::getNewPlayoutManager() {
    LOG_INFO << "getNewPlayoutManager";
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->getNewPlayoutManager() : nullptr;
}

IMicManager* RTCEngine::getNewMicManager() {
    LOG_INFO << "getNewMicManager";
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->getNewMicManager() : nullptr;
}

IVideoDeviceManager* RTCEngine::getNewVideoDeviceManager() {
    LOG_INFO << "getNewVideoDeviceManager";
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->getNewVideoDeviceManager() : nullptr;
}

int RTCEngine::enablePlayoutBlackNameDevice(bool enable) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->enablePlayoutBlackNameDevice(enable) : -1;
}

int RTCEngine::enableRecordingBlackNameDevice(bool enable) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->enableRecordingBlackNameDevice(enable) : -1;
}

int RTCEngine::enableLastmileTest() {
    LOG_INFO;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->enableLastmileTest() : -1;
}

int RTCEngine::disableLastmileTest() {
    LOG_INFO;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->disableLastmileTest() : -1;
}

IScreenCaptureSourceList* RTCEngine::getScreenCaptureSources(const Size& thumbSize, const Size& iconSize,
                                                             bool includeScreen) {
    LOG_INFO;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->getScreenCaptureSources(thumbSize, iconSize, includeScreen)
                              : nullptr;
}

// The capture operations answer -1 without a warning while there is no adapter.

int RTCEngine::startScreenCaptureByDisplayId(unsigned int displayId, const Rectangle& regionRect,
                                             const ScreenCaptureParameters& captureParams) {
    LOG_INFO;
    IRTCEngine* adapter = m_engineImpl.get();
    return adapter != nullptr ? adapter->startScreenCaptureByDisplayId(displayId, regionRect, captureParams)
                              : -1;
}

int RTCEngine::startScreenCaptureByScreenRect(const Rectangle& screenRect, const Rectangle& regionRect,
                                              const ScreenCaptureParameters& captureParams) {
    LOG_INFO;
    IRTCEngine* adapter = m_engineImpl.get();
    return adapter != nullptr ? adapter->startScreenCaptureByScreenRect(screenRect, regionRect, captureParams)
                              : -1;
}

int RTCEngine::startScreenCaptureByWindowId(WindowIdType windowId, const Rectangle& regionRect,
                                            const ScreenCaptureParameters& captureParams) {
    LOG_INFO;
    IRTCEngine* adapter = m_engineImpl.get();
    return adapter != nullptr ? adapter->startScreenCaptureByWindowId(windowId, regionRect, captureParams)
                              : -1;
}

int RTCEngine::updateScreenCaptureParameters(const ScreenCaptureParameters& captureParams) {
    LOG_INFO;
    IRTCEngine* adapter = m_engineImpl.get();
    return adapter != nullptr ? adapter->updateScreenCaptureParameters(captureParams) : -1;
}

int RTCEngine::updateScreenCaptureRegion(const Rectangle& regionRect) {
    LOG_INFO;
    IRTCEngine* adapter = m_engineImpl.get();
    return adapter != nullptr ? adapter->updateScreenCaptureRegion(regionRect) : -1;
}

int RTCEngine::stopScreenCapture() {
    LOG_INFO;
    IRTCEngine* adapter = m_engineImpl.get();
    return adapter != nullptr ? adapter->stopScreenCapture() : -1;
}

}  // namespace rtc
