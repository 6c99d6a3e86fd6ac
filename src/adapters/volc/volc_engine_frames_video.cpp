// Captured camera pictures before encoding: handed to the application's pre-encode callback and,
// while the relay engine is in its room, copied into it first.
//
// The callback runs on the vendor's capture thread. The record points at the vendor's planes; only
// a picture with padded rows is packed into the reused scratch buffer, and its pixels go back.
#include <libyuv/planar_functions.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <new>

#include "adapters/shared/log_thinning.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "adapters/volc/volc_rtc_video_multi.h"
#include "common/log.h"

namespace rtc {

namespace {

using corvane::adapters::EveryNth;

constexpr std::uint64_t kVideoLogEvery = 100;
constexpr int kPlaneCount = 3;
constexpr std::int64_t kMicrosPerMilli = 1000;
// The relay engine's answer while it cannot send yet; not worth a line per frame.
constexpr int kRelayNotReady = -202;

EveryNth g_processedVideoFrames(kVideoLogEvery);

// The geometry of a captured I420 picture and where its planes are.
struct Planes {
    int width;
    int height;
    int chromaWidth;
    int chromaHeight;
    std::uint8_t* data[kPlaneCount];
    int stride[kPlaneCount];
};

bool readPlanes(bytertc::IVideoFrame& frame, Planes& planes) {
    planes.width = frame.width();
    planes.height = frame.height();
    if (planes.width <= 0 || planes.height <= 0 || frame.numberOfPlanes() < kPlaneCount) {
        return false;
    }
    planes.chromaWidth = (planes.width + 1) / 2;
    planes.chromaHeight = (planes.height + 1) / 2;
    for (int plane = 0; plane < kPlaneCount; ++plane) {
        planes.data[plane] = frame.planeData(plane);
        planes.stride[plane] = frame.planeStride(plane);
        if (planes.data[plane] == nullptr) {
            return false;
        }
    }
    return true;
}

bool isTight(const Planes& planes) {
    return planes.stride[0] <= planes.width && planes.stride[1] <= planes.chromaWidth &&
           planes.stride[2] <= planes.chromaWidth;
}

// Packing copies each plane's width from every row and back again: a row shorter than that would
// be read and written past its plane.
bool rowsHoldTheirWidth(const Planes& planes) {
    return planes.stride[0] >= planes.width && planes.stride[1] >= planes.chromaWidth &&
           planes.stride[2] >= planes.chromaWidth;
}

// The vendor's description of a picture, for a copy of it.
bytertc::VideoFrameData describeFrame(bytertc::IVideoFrame& frame) {
    bytertc::VideoFrameData data{.buffer_type = frame.bufferType(),
                                 .pixel_format = frame.pixelFormat(),
                                 .number_of_planes = frame.numberOfPlanes(),
                                 .width = frame.width(),
                                 .height = frame.height(),
                                 .rotation = frame.rotation(),
                                 .timestamp_us = frame.timestampUs()};
    for (int plane = 0; plane < data.number_of_planes && plane < bytertc::kMaxPlanes; ++plane) {
        data.plane_data[plane] = frame.planeData(plane);
        data.plane_stride[plane] = frame.planeStride(plane);
    }
    return data;
}

// The record of a picture on the vendor's planes.
VideoFrame recordOf(const Planes& planes, bytertc::IVideoFrame& frame) {
    return {.width = planes.width,
            .height = planes.height,
            .yStride = planes.stride[0],
            .uStride = planes.stride[1],
            .vStride = planes.stride[2],
            .yBuffer = planes.data[0],
            .uBuffer = planes.data[1],
            .vBuffer = planes.data[2],
            .rotation = static_cast<int>(frame.rotation()),
            .renderTimeMs = frame.timestampUs() / kMicrosPerMilli};
}

// The bytes of a packed copy: the luma plane and two chroma planes, rows of exactly their width.
std::int64_t lumaSize(const Planes& planes) { return std::int64_t{planes.width} * planes.height; }
std::int64_t chromaSize(const Planes& planes) {
    return std::int64_t{planes.chromaWidth} * planes.chromaHeight;
}
std::int64_t packedSize(const Planes& planes) { return lumaSize(planes) + 2 * chromaSize(planes); }

// Where a packed copy's planes lie in `scratch`, one after another.
struct Packed {
    std::uint8_t* y;
    std::uint8_t* u;
    std::uint8_t* v;
};

Packed packedLayout(std::uint8_t* scratch, const Planes& planes) {
    std::uint8_t* u = scratch + lumaSize(planes);
    return {.y = scratch, .u = u, .v = u + chromaSize(planes)};
}

// The application sees the packed copy, and its pixels go back to the vendor's planes.
void showPacked(IVideoFrameObserver& observer, const Packed& packed, const Planes& planes,
                VideoFrame record) {
    libyuv::I420Copy(planes.data[0], planes.stride[0], planes.data[1], planes.stride[1], planes.data[2],
                     planes.stride[2], packed.y, planes.width, packed.u, planes.chromaWidth, packed.v,
                     planes.chromaWidth, planes.width, planes.height);
    record.yStride = planes.width;
    record.uStride = planes.chromaWidth;
    record.vStride = planes.chromaWidth;
    record.yBuffer = packed.y;
    record.uBuffer = packed.u;
    record.vBuffer = packed.v;
    observer.onPreEncodeVideoFrame(record);
    libyuv::I420Copy(packed.y, planes.width, packed.u, planes.chromaWidth, packed.v, planes.chromaWidth,
                     planes.data[0], planes.stride[0], planes.data[1], planes.stride[1], planes.data[2],
                     planes.stride[2], planes.width, planes.height);
}

}  // namespace

// The relay gets the picture before the application sees it.
bytertc::IVideoFrame* VolcRtcEngine::processVideoFrame(bytertc::IVideoFrame* frame) {
    const EveryNth::Event processed = g_processedVideoFrames.count();
    if (processed.letThrough) {
        LOG_INFO << "recv processVideoFrame " << processed.number;
    }
    if (frame == nullptr) {
        return frame;
    }
    pushVideoToRelay(*frame);
    deliverPreEncodeFrame(*frame);
    return frame;
}

// Whoever builds a vendor frame releases it after the push: the copy goes when this returns.
void VolcRtcEngine::pushVideoToRelay(bytertc::IVideoFrame& frame, corvane::log::Site site) {
    std::lock_guard lock(m_videoMultiMutex);
    if (!m_videoMulti || !m_videoMulti->isInRoom()) {
        return;
    }
    const VolcPtr<bytertc::IVideoFrame> copy(bytertc::buildVideoFrame(describeFrame(frame)));
    const int result = m_videoMulti->pushVideoFrame(copy.get());
    if (result < 0 && result != kRelayNotReady) {
        LOG_AT(site, corvane::log::Level::Warn) << "multi push video frame failed! bRet:" << result;
    }
}

// The application works on the vendor's planes when they are tight, otherwise on a packed copy
// whose pixels go back afterwards. Of the record only the pixels come back. A picture with padded
// rows in one plane and short rows in another cannot be packed and is not shown.
void VolcRtcEngine::deliverPreEncodeFrame(bytertc::IVideoFrame& frame) {
    Planes planes{};
    if (!readPlanes(frame, planes)) {
        return;
    }
    VideoFrame record = recordOf(planes, frame);
    std::lock_guard lock(m_videoFrameObserverMutex);
    if (m_videoFrameObserver == nullptr) {
        return;
    }
    if (isTight(planes)) {
        m_videoFrameObserver->onPreEncodeVideoFrame(record);
        return;
    }
    if (!rowsHoldTheirWidth(planes) || !fitVideoScratch(packedSize(planes))) {
        return;
    }
    showPacked(*m_videoFrameObserver, packedLayout(m_videoScratch.get(), planes), planes, record);
}

// Grows only: a steady stream of one size reuses the buffer.
bool VolcRtcEngine::fitVideoScratch(std::int64_t size) {
    if (size > std::numeric_limits<int>::max()) {
        return false;
    }
    if (m_videoScratch && m_videoScratchSize >= size) {
        return true;
    }
    m_videoScratch.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
    m_videoScratchSize = m_videoScratch ? static_cast<int>(size) : 0;
    return m_videoScratch != nullptr;
}

}  // namespace rtc
