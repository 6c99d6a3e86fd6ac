// rtc::TTTEngine: content inspection of the local video, the capture size and the live mode.
//
// Inspection goes one of two ways: with the token's "reportImage" the adapter asks the vendor for
// a snapshot at every interval and the engine base uploads the pictures; otherwise the vendor's
// own inspection is switched and configured.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "adapters/shared/text.h"
#include "adapters/ttt/ttt_engine.h"
#include "adapters/ttt/ttt_live_mode.h"
#include "common/log.h"
#include "diagnostics/system/system_info.h"

namespace rtc {
namespace {

constexpr int kRefused = -1;
constexpr std::int64_t kMsPerSecond = 1000;

using corvane::adapters::orEmpty;

int vendorIntervalMs(int seconds) noexcept {
    return static_cast<int>(std::clamp<std::int64_t>(seconds * kMsPerSecond, INT_MIN, INT_MAX));
}

}  // namespace

int TTTEngine::enableContentInspect(bool enable, int iTimeInterval, const char* extInfo,
                                    const int* featureRate, const int* /*type*/, int count) {
    LOG_INFO << "enableContentInspect " << enable << " iTimeInterval=" << iTimeInterval;
    LOG_INFO << "count=" << count;
    if ((enable && count == 0) || count < 0 || m_rtcEngine == nullptr) {
        return kRefused;
    }
    const char* info = orEmpty(extInfo);
    if (tokenState().isReportImage) {
        LOG_INFO << "extInfo=" << info;
        return switchContentInspect(enable, iTimeInterval, info, featureRate, count,
                                    [this] { takeSnapshot(); });
    }
    if (const int code = m_rtcEngine->enableContentInspect(enable, vendorIntervalMs(iTimeInterval));
        code != 0) {
        LOG_INFO << "enableContentInspect ret =" << code;
        return code;
    }
    if (!enable) {
        return 0;
    }
    LOG_INFO << "extInfo=" << info;
    return m_rtcEngine->configContentInspect(info, featureRate, count);
}

void TTTEngine::takeSnapshot() {
    // The picture comes later, through the event sink; a refusal only loses this one.
    if (m_rtcEngine != nullptr) {
        m_rtcEngine->takePreEncodeSnapshot();
    }
}

void TTTEngine::setCaptureResolution(int width, int height) {
    if (width == m_encoderConfig.captureWidth && height == m_encoderConfig.captureHeight) {
        LOG_INFO << "w :" << width << ", h: " << height << ", width: " << m_encoderConfig.captureWidth
                 << ", height: " << m_encoderConfig.captureHeight;
        return;
    }
    m_encoderConfig.captureWidth = width;
    m_encoderConfig.captureHeight = height;
    const int code = m_rtcEngine != nullptr ? m_rtcEngine->setVideoEncoderConfiguration(&m_encoderConfig) : 0;
    LOG_INFO << "set capture resolution: w = " << width << ", h = " << height << ", ret=" << code;
}

int TTTEngine::setLiveMode(int liveMode) {
    LOG_INFO << "liveMode=" << liveMode;
    const ttt::LiveModeText text =
        ttt::liveModeParameters(liveMode, tokenState().planId, getWindowsVersionName(), getDeviceModel());
    if (!text.error.empty()) {
        LOG_ERROR << "strJson: " << text.json << " err:" << text.error;
    }
    return m_rtcEngine != nullptr ? m_rtcEngine->setParameters(text.json.c_str()) : 0;
}

std::string TTTEngine::getDeviceModel() { return ::getDeviceText(); }

}  // namespace rtc
