// rtc::TTTEngine: screen sharing. The application's records become the vendor's and each call is
// forwarded; the sources of the last listing stay here for the source list to hand out.
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "adapters/shared/device_text.h"
#include "adapters/ttt/ttt_engine.h"
#include "common/log.h"

namespace rtc {
namespace {

constexpr int kFailed = -1;
// What an entry's texts read when there is no entry.
constexpr const char* kNoText = "";

TTTRtc::Rectangle vendorRect(const Rectangle& rect) noexcept {
    return {.x = rect.x, .y = rect.y, .width = rect.width, .height = rect.height};
}

TTTRtc::Size vendorSize(const Size& size) noexcept { return {.width = size.width, .height = size.height}; }

// Every field comes from the application, none keeps the vendor's default.
TTTRtc::ScreenCaptureParameters vendorParams(const ScreenCaptureParameters& params) noexcept {
    return {.width = params.width,
            .height = params.height,
            .frameRate = params.frameRate,
            .bitrate = params.bitrate,
            .captureMouseCursor = params.captureMouseCursor,
            .windowFocus = params.highlightBorder,
            .excludeWindowList = params.excludeWindowList,
            .excludeWindowCount = params.excludeWindowCount};
}

// How a capture's region and parameters show in its start line.
std::string captureText(const Rectangle& regionRect, const ScreenCaptureParameters& captureParams) {
    std::ostringstream text;
    text << "regionRect x=" << regionRect.x << " regionRect y=" << regionRect.y
         << " regionRect width=" << regionRect.width << " regionRect height=" << regionRect.height
         << "captureParams frameRate=" << captureParams.frameRate
         << " captureParams bitrate=" << captureParams.bitrate
         << " captureParams width=" << captureParams.width
         << " captureParams height=" << captureParams.height;
    return text.str();
}

ScreenCaptureImage image(const TTTRtc::ThumbImageBuffer& buffer) noexcept {
    return {.buffer = buffer.buffer, .length = buffer.length, .width = buffer.width, .height = buffer.height};
}

}  // namespace

IScreenCaptureSourceList* TTTEngine::getScreenCaptureSources(const Size& thumbSize, const Size& iconSize,
                                                             bool includeScreen) {
    LOG_INFO;
    LOG_INFO << "thumbSize width=" << thumbSize.width << " thumbSize height=" << thumbSize.height
             << " iconSize width=" << iconSize.width << " iconSize height=" << iconSize.height;
    if (m_rtcEngine == nullptr) {
        return nullptr;
    }
    std::vector<TTTRtc::ScreenCaptureSourceInfo> found =
        m_rtcEngine->getScreenCaptureSources(vendorSize(thumbSize), vendorSize(iconSize), includeScreen);
    for (std::size_t i = 0; i < found.size(); ++i) {
        // The texts are handed on as zero-terminated ones; one that filled its field loses its last byte.
        corvane::adapters::endInside(found[i].sourceName);
        corvane::adapters::endInside(found[i].processPath);
        corvane::adapters::endInside(found[i].sourceTitle);
        LOG_INFO << "the " << i << " sourceName=" << found[i].sourceName;
    }
    {
        std::lock_guard lock(m_screenSourcesMutex);
        m_screenSources = std::move(found);
    }
    return m_screenCaptureSourceList;
}

int TTTEngine::startScreenCaptureByDisplayId(unsigned int displayId, const Rectangle& regionRect,
                                             const ScreenCaptureParameters& captureParams) {
    LOG_INFO;
    LOG_INFO << "displayId=" << displayId << captureText(regionRect, captureParams);
    if (m_rtcEngine == nullptr) {
        return kFailed;
    }
    return m_rtcEngine->startScreenCaptureByDisplayId(displayId, vendorRect(regionRect),
                                                      vendorParams(captureParams));
}

int TTTEngine::startScreenCaptureByScreenRect(const Rectangle& screenRect, const Rectangle& regionRect,
                                              const ScreenCaptureParameters& captureParams) {
    LOG_INFO;
    if (m_rtcEngine == nullptr) {
        return kFailed;
    }
    return m_rtcEngine->startScreenCaptureByScreenRect(vendorRect(screenRect), vendorRect(regionRect),
                                                       vendorParams(captureParams));
}

int TTTEngine::startScreenCaptureByWindowId(WindowIdType windowId, const Rectangle& regionRect,
                                            const ScreenCaptureParameters& captureParams) {
    LOG_INFO;
    LOG_INFO << captureText(regionRect, captureParams);
    if (m_rtcEngine == nullptr) {
        return kFailed;
    }
    return m_rtcEngine->startScreenCaptureByWindowId(windowId, vendorRect(regionRect),
                                                     vendorParams(captureParams));
}

int TTTEngine::updateScreenCaptureParameters(const ScreenCaptureParameters& captureParams) {
    LOG_INFO;
    LOG_INFO << "frameRate=" << captureParams.frameRate << " bitrate=" << captureParams.bitrate
             << " width=" << captureParams.width << " height=" << captureParams.height;
    if (m_rtcEngine == nullptr) {
        return kFailed;
    }
    return m_rtcEngine->updateScreenCaptureParameters(vendorParams(captureParams));
}

int TTTEngine::updateScreenCaptureRegion(const Rectangle& regionRect) {
    LOG_INFO;
    LOG_INFO << "x=" << regionRect.x << " y=" << regionRect.y << " width=" << regionRect.width
             << " height=" << regionRect.height;
    if (m_rtcEngine == nullptr) {
        return kFailed;
    }
    return m_rtcEngine->updateScreenCaptureRegion(vendorRect(regionRect));
}

int TTTEngine::stopScreenCapture() {
    LOG_INFO;
    LOG_INFO << "stopScreenCapture";
    if (m_rtcEngine == nullptr) {
        return kFailed;
    }
    return m_rtcEngine->stopScreenCapture();
}

int TTTEngine::screenSourceCount() {
    std::lock_guard lock(m_screenSourcesMutex);
    return static_cast<int>(m_screenSources.size());
}

ScreenCaptureSourceInfo TTTEngine::screenSourceInfo(int index) {
    std::lock_guard lock(m_screenSourcesMutex);
    if (index < 0 || static_cast<std::size_t>(index) >= m_screenSources.size()) {
        return {.sourceName = kNoText,
                .thumbImage = {},
                .iconImage = {},
                .sourceTitle = kNoText,
                .sourceDetail = kNoText};
    }
    // The texts stay where they are until the list is released or the sources are listed again.
    const TTTRtc::ScreenCaptureSourceInfo& source = m_screenSources[static_cast<std::size_t>(index)];
    return {.type = source.type,
            .sourceId = source.sourceId,
            .sourceName = source.sourceName,
            .thumbImage = image(source.thumbImage),
            .iconImage = image(source.iconImage),
            .sourceTitle = source.sourceTitle,
            .sourceDetail = source.processPath,
            .primaryDisplay = source.primaryMonitor};
}

void TTTEngine::clearScreenSources() {
    std::lock_guard lock(m_screenSourcesMutex);
    m_screenSources.clear();
}

}  // namespace rtc
