// rtc::VolcRtcEngine: content inspection. A timer asks the vendor for snapshots of the local video;
// each picture comes back on the vendor's thread, is encoded as JPEG here and queued for the engine
// base's report thread, which uploads it.
#include <memory>
#include <vector>

#include "adapters/volc/volc_engine_inspect_jpeg.h"
#include "adapters/volc/volc_rtc_engine.h"

namespace rtc {
namespace {

constexpr int kRefused = -1;

}  // namespace

int VolcRtcEngine::enableContentInspect(bool enable, int iTimeInterval, const char* extInfo,
                                        const int* featureRate, const int* /*type*/, int count) {
    const bool reportImage = tokenState().isReportImage;
    LOG_INFO << "enableContentInspect " << enable << " iTimeInterval=" << iTimeInterval << " count=" << count
             << " m_isReportImage=" << reportImage;
    if (m_rtcVideoEngine == nullptr) {
        LOG_WARN << "rtc engine is nullptr";
        return kRefused;
    }
    if (!enable) {
        if (!reportImage) {
            LOG_WARN << "isReportImage is false.";
        }
        // Whatever the token says now, an inspection that runs is stopped.
        stopSnapshotReport();
        return 0;
    }
    if (count <= 0) {
        return kRefused;
    }
    if (!reportImage) {
        LOG_WARN << "isReportImage is false.";
        return 0;
    }
    // Set before the timer starts: its first snapshot is asked for at once and may come back
    // before the switch returns.
    m_inspecting = true;
    const int ret =
        switchContentInspect(true, iTimeInterval, extInfo, featureRate, count, [this] { onTimerSnapshot(); });
    if (ret != 0) {
        m_inspecting = false;
    }
    return ret;
}

void VolcRtcEngine::stopSnapshotReport() {
    m_inspecting = false;
    switchContentInspect(false, 0, nullptr, nullptr, 0, {});
}

void VolcRtcEngine::onTimerSnapshot() {
    if (m_rtcVideoEngine != nullptr) {
        m_rtcVideoEngine->takeLocalSnapshot(bytertc::kStreamIndexMain, this);
    }
}

void VolcRtcEngine::onTakeLocalSnapshotResult(long long taskId, bytertc::IVideoFrame* image, int error) {
    LOG_INFO << "task_id: " << taskId << " error_code:" << error;
    if (!m_inspecting) {
        LOG_WARN << "take local snapshot failed, no ready.";
        return;
    }
    if (image == nullptr || image->planeStride(0) == 0) {
        LOG_WARN << "take local snapshot failed, image is nullptr.";
        return;
    }
    const SnapshotPlane plane{
        .format = image->pixelFormat(),
        .pixels = image->planeData(0),
        .stride = image->planeStride(0),
        .width = image->width(),
        .height = image->height(),
    };
    if (plane.format != bytertc::kVideoPixelFormatBGRA && plane.format != bytertc::kVideoPixelFormatRGBA) {
        LOG_WARN << "take local snapshot failed, not support format: " << static_cast<int>(plane.format);
        return;
    }
    if (!snapshotPlaneUsable(plane)) {
        LOG_WARN << "take local snapshot failed, bad plane: width = " << plane.width
                 << " height = " << plane.height << " planeSize = " << plane.stride;
        return;
    }
    const std::vector<std::uint8_t> jpeg = encodeSnapshotJpeg(plane);
    if (jpeg.empty()) {
        LOG_WARN << "take local snapshot failed, dstData is nullptr.";
        return;
    }
    LOG_INFO << "take local snapshot success, format = " << static_cast<int>(plane.format)
             << " width = " << plane.width << " height = " << plane.height << " planeSize = " << plane.stride;
    pushReportImage(std::make_shared<ByteArrayParam>(jpeg.data(), static_cast<int>(jpeg.size())));
}

void VolcRtcEngine::onTakeRemoteSnapshotResult(long long /*taskId*/, const bytertc::RemoteStreamKey& /*key*/,
                                               bytertc::IVideoFrame* /*image*/, int /*error*/) {
    // Only the local video is ever asked for.
}

}  // namespace rtc
