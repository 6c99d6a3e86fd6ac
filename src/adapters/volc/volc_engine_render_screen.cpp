// Screen sharing: start by display, by screen rectangle or by window, updates, and stop.
//
// A share runs from a start to stopScreenCapture whatever happens to the main room in between:
// once sharing, the stop needs only the vendor engine, and switches off the room's screen
// publishing when there still is a room.
#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"

namespace rtc {

namespace {

constexpr std::intptr_t kWholeScreenSourceId = -1;

// The vendor's numbers: 0 captures the cursor, 1 leaves it out.
int cursorMode(bool captureMouseCursor) { return captureMouseCursor ? 0 : 1; }

bool excludedWindowsUsable(const ScreenCaptureParameters& params) {
    return params.excludeWindowCount == 0 ||
           (params.excludeWindowCount > 0 && params.excludeWindowList != nullptr);
}

// The vendor takes window handles as numbers.
std::vector<std::intptr_t> excludedWindows(const ScreenCaptureParameters& params) {
    std::vector<std::intptr_t> windows;
    if (!excludedWindowsUsable(params)) {
        return windows;
    }
    windows.reserve(static_cast<std::size_t>(params.excludeWindowCount));
    for (int i = 0; i < params.excludeWindowCount; ++i) {
        windows.push_back(reinterpret_cast<std::intptr_t>(params.excludeWindowList[i]));
    }
    return windows;
}

bytertc::Rectangle vendorRectangle(const Rectangle& rect) {
    return {.x = rect.x, .y = rect.y, .width = rect.width, .height = rect.height};
}

// Border width 0 and the vendor's own colour: only the switch is the application's.
bytertc::ScreenCaptureParameters captureParameters(const Rectangle& region,
                                                   const ScreenCaptureParameters& params,
                                                   const std::vector<std::intptr_t>& windows) {
    return {.capture_mouse_cursor = cursorMode(params.captureMouseCursor),
            .excluded_windows = windows.empty() ? nullptr : windows.data(),
            .excluded_window_count = static_cast<int>(windows.size()),
            .region_rect = vendorRectangle(region),
            .highlight_config = {.enable_highlight = params.highlightBorder, .border_width = 0}};
}

}  // namespace

IScreenCaptureSourceList* VolcRtcEngine::getScreenCaptureSources(const Size&, const Size&, bool) {
    LOG_WARN << "not support this function in volc wrapper";
    return nullptr;
}

// A display beyond the vendor's list is refused before anything changes.
int VolcRtcEngine::startScreenCaptureByDisplayId(unsigned int displayId, const Rectangle& regionRect,
                                                 const ScreenCaptureParameters& captureParams) {
    LOG_INFO << "displayId: " << displayId << ", region: " << regionRect.width << "x" << regionRect.height
             << ", frameRate: " << captureParams.frameRate;
    if (m_rtcVideoEngine == nullptr || !hasMainRoom()) {
        return -1;
    }
    VolcPtr<bytertc::IScreenCaptureSourceList> sources(m_rtcVideoEngine->getScreenCaptureSourceList());
    if (!sources || displayId >= static_cast<unsigned>(std::max(sources->getCount(), 0))) {
        LOG_WARN << "displayId is out of range: " << displayId;
        return -1;
    }
    const bytertc::ScreenCaptureSourceInfo display = sources->getSourceInfo(static_cast<int>(displayId));
    return startScreenShare({.type = bytertc::kScreenCaptureSourceTypeScreen, .source_id = display.source_id},
                            regionRect, captureParams);
}

// The rectangle only tells which screen; the whole primary screen is what the vendor shares.
int VolcRtcEngine::startScreenCaptureByScreenRect(const Rectangle& screenRect, const Rectangle& regionRect,
                                                  const ScreenCaptureParameters& captureParams) {
    LOG_INFO << "screen: " << screenRect.width << "x" << screenRect.height << ", region: " << regionRect.width
             << "x" << regionRect.height << ", frameRate: " << captureParams.frameRate;
    if (m_rtcVideoEngine == nullptr || !hasMainRoom()) {
        return -1;
    }
    return startScreenShare(
        {.type = bytertc::kScreenCaptureSourceTypeScreen, .source_id = kWholeScreenSourceId}, regionRect,
        captureParams);
}

int VolcRtcEngine::startScreenCaptureByWindowId(WindowIdType windowId, const Rectangle& regionRect,
                                                const ScreenCaptureParameters& captureParams) {
    LOG_INFO << "windowId: " << windowId << ", region: " << regionRect.width << "x" << regionRect.height
             << ", frameRate: " << captureParams.frameRate;
    if (m_rtcVideoEngine == nullptr || !hasMainRoom()) {
        return -1;
    }
    return startScreenShare({.type = bytertc::kScreenCaptureSourceTypeWindow,
                             .source_id = reinterpret_cast<std::intptr_t>(windowId)},
                            regionRect, captureParams);
}

// A refused capture is told only by the result: publishing and the screen sink are set up all the
// same, so that a stop finds the share as it always does.
int VolcRtcEngine::startScreenShare(const bytertc::ScreenCaptureSourceInfo& source, const Rectangle& region,
                                    const ScreenCaptureParameters& params, corvane::log::Site site) {
    if (!excludedWindowsUsable(params)) {
        LOG_AT(site, corvane::log::Level::Warn)
            << "excludeWindowCount is invalid: " << params.excludeWindowCount;
        return -1;
    }
    const std::vector<std::intptr_t> windows = excludedWindows(params);
    m_rtcVideoEngine->setScreenVideoEncoderConfig(
        screenEncoderConfig(params.width != 0 ? params.width : m_screenEncoderConfig.width,
                            params.height != 0 ? params.height : m_screenEncoderConfig.height, params));
    setScreenSharing(true);
    const int result =
        m_rtcVideoEngine->startScreenVideoCapture(source, captureParameters(region, params, windows));
    publishScreen(true);
    addLocalScreenVideoSink();
    return result;
}

int VolcRtcEngine::updateScreenCaptureParameters(const ScreenCaptureParameters& captureParams) {
    LOG_INFO << "size: " << captureParams.width << "x" << captureParams.height
             << ", frameRate: " << captureParams.frameRate << ", bitrate: " << captureParams.bitrate
             << ", captureMouseCursor: " << captureParams.captureMouseCursor;
    if (m_rtcVideoEngine == nullptr || !excludedWindowsUsable(captureParams)) {
        return -1;
    }
    const std::vector<std::intptr_t> windows = excludedWindows(captureParams);
    m_rtcVideoEngine->updateScreenCaptureMouseCursor(cursorMode(captureParams.captureMouseCursor));
    m_rtcVideoEngine->updateScreenCaptureFilterConfig(windows.empty() ? nullptr : windows.data(),
                                                      static_cast<int>(windows.size()));
    return m_rtcVideoEngine->setScreenVideoEncoderConfig(
        screenEncoderConfig(captureParams.width, captureParams.height, captureParams));
}

int VolcRtcEngine::updateScreenCaptureRegion(const Rectangle& regionRect) {
    LOG_INFO << "region: " << regionRect.x << "," << regionRect.y << " " << regionRect.width << "x"
             << regionRect.height;
    if (m_rtcVideoEngine == nullptr) {
        return -1;
    }
    m_rtcVideoEngine->updateScreenCaptureRegion(vendorRectangle(regionRect));
    return 0;
}

int VolcRtcEngine::stopScreenCapture() {
    LOG_INFO << "stopScreenCapture, sharing: " << isSharing;
    if (m_rtcVideoEngine == nullptr || (!isSharing && !hasMainRoom())) {
        return -1;
    }
    m_rtcVideoEngine->stopScreenVideoCapture();
    publishScreen(false);
    removeLocalScreenVideoSink();
    setScreenSharing(false);
    return 0;
}

bytertc::VideoEncoderConfig VolcRtcEngine::screenEncoderConfig(int width, int height,
                                                               const ScreenCaptureParameters& params) const {
    return {.width = width,
            .height = height,
            .frame_rate = params.frameRate,
            .max_bitrate = params.bitrate,
            .encoder_preference = m_screenEncoderPreference};
}

// Audio first, then video, both ways.
void VolcRtcEngine::publishScreen(bool publish) {
    std::lock_guard lock(m_roomMutex);
    if (m_rtcRoom) {
        m_rtcRoom->publishScreenAudio(publish);
        m_rtcRoom->publishScreenVideo(publish);
    }
}

}  // namespace rtc
