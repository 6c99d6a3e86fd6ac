// The render sink: a vendor picture becomes an upright I420 record for the application's observer.
//
// Unturned pictures are handed over in place; a turned one is rotated into the sink's own buffer,
// which is only reallocated when the picture's size changes. The record and the counters are
// touched under the adapter's video-frame-observer mutex, the rotation outside it.
#include "adapters/volc/volc_rtc_video_sink.h"

#include <libyuv/rotate.h>

#include <atomic>
#include <cstddef>
#include <limits>
#include <mutex>
#include <new>
#include <utility>

#include "adapters/shared/log_thinning.h"
#include "adapters/volc/volc_common.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using corvane::adapters::EveryNth;

constexpr int kPlaneCount = 3;
constexpr std::int64_t kMicrosPerMilli = 1000;
constexpr std::uint64_t kRenderLogEvery = 100;

// Frames of the whole process: those handed over by local sinks, and by remote ones.
std::atomic<std::uint64_t> g_capturedFrames{0};
EveryNth g_renderedFrames(kRenderLogEvery);

struct RotationMode {
    int degrees;
    libyuv::RotationMode mode;
    bool swapsSides;
};

constexpr RotationMode kRotations[] = {
    {.degrees = 90, .mode = libyuv::kRotate90, .swapsSides = true},
    {.degrees = 180, .mode = libyuv::kRotate180, .swapsSides = false},
    {.degrees = 270, .mode = libyuv::kRotate270, .swapsSides = true},
};

const RotationMode* rotationFor(int degrees) {
    for (const RotationMode& row : kRotations) {
        if (row.degrees == degrees) {
            return &row;
        }
    }
    return nullptr;
}

int chromaSide(int side) { return (side + 1) / 2; }

bool hasPlanes(bytertc::IVideoFrame& frame) {
    if (frame.numberOfPlanes() < kPlaneCount) {
        return false;
    }
    for (int plane = 0; plane < kPlaneCount; ++plane) {
        if (frame.planeData(plane) == nullptr || frame.planeStride(plane) <= 0) {
            return false;
        }
    }
    return true;
}

int lowBits(std::uint64_t count) { return static_cast<int>(static_cast<std::uint32_t>(count)); }

}  // namespace

VolcRtcVideoSink::VolcRtcVideoSink(VolcRtcEngine& owner, bool local, std::string roomId, std::string userId,
                                   int streamIndex)
    : m_owner(owner),
      m_local(local),
      m_roomId(std::move(roomId)),
      m_userId(std::move(userId)),
      m_streamIndex(streamIndex) {
    LOG_INFO << "uid:" << m_userId << ",room:" << m_roomId;
}

VolcRtcVideoSink::~VolcRtcVideoSink() { LOG_INFO << "uid:" << m_userId << ",room:" << m_roomId; }

bool VolcRtcVideoSink::onFrame(bytertc::IVideoFrame* frame) {
    VideoFrame picture;
    if (frame != nullptr && describe(*frame, picture)) {
        deliver(picture, frame->rotation(), LOG_SITE());
    }
    return true;
}

int VolcRtcVideoSink::getRenderElapse() { return 0; }

void VolcRtcVideoSink::release() { LOG_INFO << "uid:" << m_userId << ",room:" << m_roomId; }

void VolcRtcVideoSink::setScreenShare(bool screenShare) { m_screenShare = screenShare; }

bytertc::IVideoSink::PixelFormat VolcRtcVideoSink::pixelFormat() { return bytertc::IVideoSink::kI420; }

// Only I420 is asked for at every registration, and the vendor's frames offer no conversion: a
// picture in any other format cannot be shown and is dropped.
bool VolcRtcVideoSink::describe(bytertc::IVideoFrame& frame, VideoFrame& picture) {
    if (frame.pixelFormat() != bytertc::kVideoPixelFormatI420 || frame.width() <= 0 || frame.height() <= 0 ||
        !hasPlanes(frame)) {
        return false;
    }
    picture.renderTimeMs = frame.timestampUs() / kMicrosPerMilli;
    if (frame.rotation() != bytertc::kVideoRotation0) {
        return rotate(frame, picture);
    }
    picture.width = frame.width();
    picture.height = frame.height();
    picture.yStride = frame.planeStride(0);
    picture.uStride = frame.planeStride(1);
    picture.vStride = frame.planeStride(2);
    picture.yBuffer = frame.planeData(0);
    picture.uBuffer = frame.planeData(1);
    picture.vBuffer = frame.planeData(2);
    picture.rotation = 0;
    return true;
}

// The upright picture is packed into the buffer: Y, then U and V of ((w + 1) / 2) x ((h + 1) / 2)
// each, so that odd sizes fit as well as even ones.
bool VolcRtcVideoSink::rotate(bytertc::IVideoFrame& frame, VideoFrame& picture) {
    const RotationMode* rotation = rotationFor(frame.rotation());
    if (rotation == nullptr) {
        return false;
    }
    const int width = frame.width();
    const int height = frame.height();
    const std::int64_t lumaSize = std::int64_t{width} * height;
    const std::int64_t chromaSize = std::int64_t{chromaSide(width)} * chromaSide(height);
    const std::int64_t size = lumaSize + 2 * chromaSize;
    if (size > std::numeric_limits<int>::max() || !fitRotationBuffer(static_cast<int>(size))) {
        return false;
    }
    const auto lumaBytes = static_cast<std::size_t>(lumaSize);
    const auto chromaBytes = static_cast<std::size_t>(chromaSize);
    picture.width = rotation->swapsSides ? height : width;
    picture.height = rotation->swapsSides ? width : height;
    picture.yStride = picture.width;
    picture.uStride = chromaSide(picture.width);
    picture.vStride = picture.uStride;
    std::uint8_t* y = m_rotationBuffer.get();
    std::uint8_t* u = y + lumaBytes;
    std::uint8_t* v = u + chromaBytes;
    const int result =
        libyuv::I420Rotate(frame.planeData(0), frame.planeStride(0), frame.planeData(1), frame.planeStride(1),
                           frame.planeData(2), frame.planeStride(2), y, picture.yStride, u, picture.uStride,
                           v, picture.vStride, width, height, rotation->mode);
    if (result != 0) {
        return false;
    }
    picture.yBuffer = y;
    picture.uBuffer = u;
    picture.vBuffer = v;
    picture.rotation = 0;
    return true;
}

bool VolcRtcVideoSink::fitRotationBuffer(int size) {
    if (m_rotationBuffer && m_rotationBufferSize == size) {
        return true;
    }
    m_rotationBuffer.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
    m_rotationBufferSize = m_rotationBuffer ? size : 0;
    return m_rotationBuffer != nullptr;
}

void VolcRtcVideoSink::deliver(VideoFrame& picture, int sourceRotation, corvane::log::Site site) {
    std::lock_guard lock(m_owner.m_videoFrameObserverMutex);
    IVideoFrameObserver* observer = m_owner.m_videoFrameObserver;
    if (observer == nullptr) {
        return;
    }
    if (m_local) {
        const std::uint64_t captured = g_capturedFrames.fetch_add(1, std::memory_order_relaxed) + 1;
        m_owner.reporter().setVideoOutputCount(lowBits(captured));
        observer->onCaptureVideoFrame(picture);
        return;
    }
    const VideoFrame delivered = picture;
    observer->onRenderVideoFrame(uidFromString(m_userId.c_str()), picture);
    const EveryNth::Event rendered = g_renderedFrames.count();
    if (rendered.letThrough) {
        LOG_AT(site, corvane::log::Level::Info)
            << "render uid:" << m_userId << ",w:" << delivered.width << ",h:" << delivered.height
            << ",or:" << sourceRotation << ",nr:" << delivered.rotation << ", count:" << rendered.number;
    }
}

}  // namespace rtc
