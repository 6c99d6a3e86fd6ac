/*
 * Works out plane and sample sizes, hands out pooled video and audio frames, and copies or
 * fingerprints views of them. A new frame starts with a shape check, comes from the pool for its
 * kind and is then held by a counted reference. When the last reference goes, the frame leaves the
 * live count and returns to its pool. Invalid input gives an empty reference or a fingerprint of
 * 0, not an exception.
 */
#include "sim/frames.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "frame_pool.h"

namespace sim {

namespace {
constexpr int kPlanes = 3;
constexpr int kMaxSide = 8192;
constexpr int kMaxSampleRate = 192000;
constexpr int kMaxChannels = 8;
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// FNV-1a over 64 bits: xor first, then multiply. Taking the running hash as an argument lets rows
// that are not adjacent in memory be hashed as one sequence.
std::uint64_t mix(std::uint64_t hash, const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
    return hash;
}

template <typename Byte>
Byte* rowOf(Byte* plane, int row, int stride) {
    // The row is widened before multiplying because viewValid sets no upper limit on a view's
    // strides, so the product might not fit an int.
    return plane + static_cast<std::ptrdiff_t>(row) * stride;
}

int planeWidth(const VideoShape& shape, int plane) { return plane == 0 ? shape.width : shape.chromaWidth(); }
int planeHeight(const VideoShape& shape, int plane) {
    return plane == 0 ? shape.height : shape.chromaHeight();
}

// Must pass before rows are read. A stride below the plane's width, negative ones included, would
// make rows overlap or run backwards.
bool viewValid(const VideoView& view) {
    if (!view.shape.valid()) return false;
    for (int plane = 0; plane < kPlanes; ++plane) {
        if (!view.planes[plane] || view.strides[plane] < planeWidth(view.shape, plane)) return false;
    }
    return true;
}
}  // namespace

// Must agree with the offsets set in reshape. With a luma stride of 640 over 480 rows and a chroma
// stride of 320 over 240 rows, this is 307200 + 2 * 76800 = 460800.
std::size_t VideoShape::bytes() const {
    auto luma = static_cast<std::size_t>(lumaStride()) * static_cast<std::size_t>(height);
    auto chroma = static_cast<std::size_t>(chromaStride()) * static_cast<std::size_t>(chromaHeight());
    return luma + 2 * chroma;
}

bool VideoShape::valid() const {
    bool rotationKnown = rotation == Rotation::None || rotation == Rotation::Quarter ||
                         rotation == Rotation::Half || rotation == Rotation::ThreeQuarters;
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && stride >= 0 &&
           stride <= kMaxSide && rotationKnown;
}

// A rate divisible by 100 gives a whole number of samples in 10 ms: 44100 gives 441, while 11025
// is refused.
bool AudioShape::valid() const {
    return sampleRate >= 100 && sampleRate <= kMaxSampleRate && sampleRate % 100 == 0 && channels > 0 &&
           channels <= kMaxChannels;
}

// Lays the three planes end to end in one buffer. The timestamp is reset so that a reused frame
// does not carry its old one, but nothing here clears old pixels, so whoever takes the frame must
// write them.
void VideoFrame::reshape(const VideoShape& shape) {
    shape_ = shape;
    auto luma = static_cast<std::size_t>(shape.lumaStride()) * static_cast<std::size_t>(shape.height);
    auto chroma =
        static_cast<std::size_t>(shape.chromaStride()) * static_cast<std::size_t>(shape.chromaHeight());
    offsets_[0] = 0;
    offsets_[1] = luma;
    offsets_[2] = luma + chroma;
    buffer_.resize(shape.bytes());
    timestampMs_ = 0;
}

VideoView VideoFrame::view() const {
    VideoView view{.shape = shape_, .timestampMs = timestampMs_};
    for (int plane = 0; plane < kPlanes; ++plane) {
        view.planes[plane] = this->plane(plane);
        view.strides[plane] = stride(plane);
    }
    return view;
}

void AudioFrame::reshape(const AudioShape& shape) {
    shape_ = shape;
    samples_.resize(static_cast<std::size_t>(shape.samplesPerFrame()) *
                    static_cast<std::size_t>(shape.channels));
    timestampMs_ = 0;
}

// The view borrows the frame's samples, so it must not be used after the frame is reshaped or
// released.
AudioView AudioFrame::view() const {
    return {.shape = shape_, .samples = samples_.data(), .timestampMs = timestampMs_};
}

VideoRef newVideoFrame(const VideoShape& shape) {
    return shape.valid() ? VideoRef(videoPool().take(shape)) : VideoRef();
}

AudioRef newAudioFrame(const AudioShape& shape) {
    return shape.valid() ? AudioRef(audioPool().take(shape)) : AudioRef();
}

VideoRef copyVideo(const VideoView& view) {
    if (!viewValid(view)) return {};
    // Cannot come back empty, since viewValid has already checked the shape.
    auto frame = newVideoFrame(view.shape);
    for (int plane = 0; plane < kPlanes; ++plane) {
        auto width = static_cast<std::size_t>(planeWidth(view.shape, plane));
        for (int row = 0; row < planeHeight(view.shape, plane); ++row) {
            // Copies row by row because the view's stride may differ from the frame's. Only the
            // visible width is copied, so padding in the new frame is left as it was.
            std::memcpy(rowOf(frame->plane(plane), row, frame->stride(plane)),
                        rowOf(view.planes[plane], row, view.strides[plane]), width);
        }
    }
    frame->setTimestampMs(view.timestampMs);
    return frame;
}

// The number of samples read follows from the shape alone, so the pointer must address at least
// that many.
AudioRef copyAudio(const AudioView& view) {
    if (!view.shape.valid() || !view.samples) return {};
    auto frame = newAudioFrame(view.shape);
    std::copy_n(view.samples, frame->sampleCount(), frame->samples());
    frame->setTimestampMs(view.timestampMs);
    return frame;
}

// Padding is skipped, so equal pictures with different strides get the same value. Neither the
// shape nor the timestamp enters the hash.
std::uint64_t fingerprint(const VideoView& view) {
    if (!viewValid(view)) return 0;
    std::uint64_t hash = kFnvOffset;
    for (int plane = 0; plane < kPlanes; ++plane) {
        auto width = static_cast<std::size_t>(planeWidth(view.shape, plane));
        for (int row = 0; row < planeHeight(view.shape, plane); ++row) {
            hash = mix(hash, rowOf(view.planes[plane], row, view.strides[plane]), width);
        }
    }
    return hash;
}

std::uint64_t fingerprint(const AudioView& view) {
    if (!view.shape.valid() || !view.samples) return 0;
    return mix(kFnvOffset, reinterpret_cast<const std::uint8_t*>(view.samples), view.shape.bytes());
}

namespace detail {

// Only the step from 0 to 1 raises the live count, so a frame counts once however many references
// it has. Idle frames in the pool stand at 0.
void FrameReferences::retain(VideoFrame* frame) {
    if (frame->references_.fetch_add(1, std::memory_order_relaxed) == 0) ++liveCounters().frames;
}

void FrameReferences::release(VideoFrame* frame) {
    // Acquire-release ordering makes writes done through other references visible before the frame
    // is reused.
    if (frame->references_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    --liveCounters().frames;
    // Comes last: once given back, the frame may at once be taken and reshaped by another thread.
    videoPool().give(frame);
}

void FrameReferences::retain(AudioFrame* frame) {
    if (frame->references_.fetch_add(1, std::memory_order_relaxed) == 0) ++liveCounters().frames;
}

void FrameReferences::release(AudioFrame* frame) {
    if (frame->references_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    --liveCounters().frames;
    audioPool().give(frame);
}

}  // namespace detail

}  // namespace sim

namespace sim {

std::size_t AudioShape::bytes() const {
    return static_cast<std::size_t>(samplesPerFrame()) * static_cast<std::size_t>(channels) *
           sizeof(std::int16_t);
}

FramePool<VideoFrame, VideoShape>& videoPool() {
    static auto* pool = new FramePool<VideoFrame, VideoShape>();  // outlives every frame reference
    return *pool;
}

FramePool<AudioFrame, AudioShape>& audioPool() {
    static auto* pool = new FramePool<AudioFrame, AudioShape>();
    return *pool;
}

}  // namespace sim
