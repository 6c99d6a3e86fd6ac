#include "frames.h"

#include <libyuv/convert_argb.h>

#include <cstring>

#include "bytertc/rtc_video.h"

namespace bytertc::engine {

constexpr int kPlanes = 3;

namespace {
constexpr int kSampleBytes = static_cast<int>(sizeof(std::int16_t));
constexpr int kFramesPerSecond = 100;  // the pool's frames are 10 ms long

bool validPlane(int plane) { return plane >= 0 && plane < kPlanes; }
}  // namespace

sim::Rotation simRotation(VideoRotation rotation) {
    switch (rotation) {
        case kVideoRotation90:
            return sim::Rotation::Quarter;
        case kVideoRotation180:
            return sim::Rotation::Half;
        case kVideoRotation270:
            return sim::Rotation::ThreeQuarters;
        default:
            return sim::Rotation::None;
    }
}

VideoFrame::VideoFrame(sim::VideoRef frame, std::int64_t timestampUs, bool callerOwned)
    : frame_(std::move(frame)), timestampUs_(timestampUs), callerOwned_(callerOwned) {}

VideoRotation VideoFrame::rotation() const { return static_cast<VideoRotation>(frame_->shape().rotation); }

int VideoFrame::numberOfPlanes() const { return kPlanes; }

std::uint8_t* VideoFrame::planeData(int plane) { return validPlane(plane) ? frame_->plane(plane) : nullptr; }

int VideoFrame::planeStride(int plane) const { return validPlane(plane) ? frame_->stride(plane) : 0; }

sim::VideoView VideoFrame::view() const {
    auto view = frame_->view();
    view.timestampMs = timestampUs_ / kMicrosPerMilli;
    return view;
}

BgraFrame::BgraFrame(sim::VideoRef source) : source_(std::move(source)) {
    const auto& shape = source_->shape();
    pixels_.resize(static_cast<std::size_t>(shape.width) * static_cast<std::size_t>(shape.height) *
                   kBytesPerPixel);
    libyuv::I420ToARGB(source_->plane(0), source_->stride(0), source_->plane(1), source_->stride(1),
                       source_->plane(2), source_->stride(2), pixels_.data(), shape.width * kBytesPerPixel,
                       shape.width, shape.height);
}

std::int64_t BgraFrame::timestampUs() const { return source_->timestampMs() * kMicrosPerMilli; }

AudioFrame::AudioFrame(sim::AudioRef frame, int sampleRate, int channels, std::int64_t timestampUs,
                       bool callerOwned)
    : frame_(std::move(frame)),
      sampleRate_(sampleRate),
      channels_(channels),
      timestampUs_(timestampUs),
      callerOwned_(callerOwned) {}

sim::AudioView AudioFrame::view() const { return frame_->view(); }

int AudioFrame::dataSize() const { return static_cast<int>(frame_->sampleCount()) * kSampleBytes; }

sim::AudioRef audioForBytes(int channels, std::int64_t bytes) {
    if (channels <= 0 || bytes <= 0 || bytes % (std::int64_t{channels} * kSampleBytes) != 0) return {};
    auto samplesPerChannel = bytes / (std::int64_t{channels} * kSampleBytes);
    auto nominalRate = samplesPerChannel * kFramesPerSecond;
    if (nominalRate > INT32_MAX) return {};
    return sim::newAudioFrame({.sampleRate = static_cast<int>(nominalRate), .channels = channels});
}

}  // namespace bytertc::engine

namespace bytertc {

using engine::kMicrosPerMilli;

IVideoFrame* buildVideoFrame(const VideoFrameData& data) {
    if (data.pixel_format != kVideoPixelFormatI420 || data.number_of_planes != engine::kPlanes)
        return nullptr;
    sim::VideoView view{.shape = {.width = data.width,
                                  .height = data.height,
                                  .stride = data.plane_stride[0],
                                  .rotation = engine::simRotation(data.rotation)},
                        .timestampMs = data.timestamp_us / kMicrosPerMilli};
    for (int plane = 0; plane < engine::kPlanes; ++plane) {
        view.planes[plane] = data.plane_data[plane];
        view.strides[plane] = data.plane_stride[plane];
    }
    auto copy = sim::copyVideo(view);
    return copy ? new engine::VideoFrame(std::move(copy), data.timestamp_us, true) : nullptr;
}

IAudioFrame* buildAudioFrame(const AudioFrameBuilder& builder) {
    if (!builder.data || builder.sample_rate <= 0) return nullptr;
    auto frame = engine::audioForBytes(builder.channel, builder.data_size);
    if (!frame) return nullptr;
    std::memcpy(frame->samples(), builder.data, static_cast<std::size_t>(builder.data_size));
    frame->setTimestampMs(builder.timestamp_us / kMicrosPerMilli);
    return new engine::AudioFrame(std::move(frame), builder.sample_rate, builder.channel,
                                  builder.timestamp_us, true);
}

}  // namespace bytertc
