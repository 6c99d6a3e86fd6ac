#pragma once
// Raw media as the simulated devices produce it: I420 pictures and 16-bit PCM audio.
//
// Frames come from process-wide pools and go back when the last `FrameRef` to them is dropped, so a
// steady stream reuses the same buffers. A frame counts as live while any reference to it exists.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "sim/export.h"

namespace sim {

using UserId = std::uint64_t;

class VideoFrame;
class AudioFrame;
template <typename Frame, typename Shape>
class FramePool;

namespace detail {
// The reference counting of pooled frames, a friend of both frame types. A class rather than friend
// functions, so that the export attribute stays on one declaration.
struct SIM_API FrameReferences {
    static void retain(VideoFrame* frame);
    static void release(VideoFrame* frame);
    static void retain(AudioFrame* frame);
    static void release(AudioFrame* frame);
};
inline void retain(VideoFrame* frame) { FrameReferences::retain(frame); }
inline void release(VideoFrame* frame) { FrameReferences::release(frame); }
inline void retain(AudioFrame* frame) { FrameReferences::retain(frame); }
inline void release(AudioFrame* frame) { FrameReferences::release(frame); }
}  // namespace detail

// Clockwise rotation a renderer must apply; the pixels themselves are never turned.
enum class Rotation { None = 0, Quarter = 90, Half = 180, ThreeQuarters = 270 };

// The geometry of an I420 picture. A stride of 0 means "as wide as the picture"; a larger stride
// pads every row. Chroma planes are half size, rounded up, with half the luma stride rounded up.
inline constexpr int kDefaultWidth = 640;
inline constexpr int kDefaultHeight = 360;
inline constexpr int kDefaultSampleRate = 48000;

struct SIM_API VideoShape {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    int stride = 0;
    Rotation rotation = Rotation::None;

    int lumaStride() const { return stride > width ? stride : width; }
    int chromaWidth() const { return (width + 1) / 2; }
    int chromaHeight() const { return (height + 1) / 2; }
    int chromaStride() const { return (lumaStride() + 1) / 2; }
    std::size_t bytes() const;
    bool valid() const;
    bool operator==(const VideoShape&) const = default;
};

struct SIM_API AudioShape {
    int sampleRate = kDefaultSampleRate;
    int channels = 1;

    // Samples per channel in one 10 ms frame.
    int samplesPerFrame() const { return sampleRate / 100; }
    std::size_t bytes() const;
    bool valid() const;
    bool operator==(const AudioShape&) const = default;
};

// A picture owned by someone else, as a face hands one in.
struct VideoView {
    VideoShape shape{};
    const std::uint8_t* planes[3] = {nullptr, nullptr, nullptr};
    int strides[3] = {0, 0, 0};
    std::int64_t timestampMs = 0;
};

struct AudioView {
    AudioShape shape{};
    const std::int16_t* samples = nullptr;  // interleaved, shape.samplesPerFrame() * channels
    std::int64_t timestampMs = 0;
};

class SIM_API VideoFrame {
  public:
    const VideoShape& shape() const { return shape_; }
    std::uint8_t* plane(int index) { return buffer_.data() + offsets_[index]; }
    const std::uint8_t* plane(int index) const { return buffer_.data() + offsets_[index]; }
    int stride(int index) const { return index == 0 ? shape_.lumaStride() : shape_.chromaStride(); }
    std::int64_t timestampMs() const { return timestampMs_; }
    void setTimestampMs(std::int64_t ms) { timestampMs_ = ms; }
    VideoView view() const;
    // Bytes the buffer holds without growing.
    std::size_t capacity() const { return buffer_.capacity(); }

  private:
    template <typename, typename>
    friend class FramePool;
    explicit VideoFrame(const VideoShape& shape) { reshape(shape); }
    void reshape(const VideoShape& shape);

    friend struct detail::FrameReferences;

    VideoShape shape_;
    std::size_t offsets_[3] = {0, 0, 0};
    std::vector<std::uint8_t> buffer_;
    std::int64_t timestampMs_ = 0;
    std::atomic<int> references_{0};
};

class SIM_API AudioFrame {
  public:
    const AudioShape& shape() const { return shape_; }
    std::int16_t* samples() { return samples_.data(); }
    const std::int16_t* samples() const { return samples_.data(); }
    std::size_t sampleCount() const { return samples_.size(); }  // all channels
    std::int64_t timestampMs() const { return timestampMs_; }
    void setTimestampMs(std::int64_t ms) { timestampMs_ = ms; }
    AudioView view() const;
    std::size_t capacity() const { return samples_.capacity() * sizeof(std::int16_t); }

  private:
    template <typename, typename>
    friend class FramePool;
    explicit AudioFrame(const AudioShape& shape) { reshape(shape); }
    void reshape(const AudioShape& shape);

    friend struct detail::FrameReferences;

    AudioShape shape_;
    std::vector<std::int16_t> samples_;
    std::int64_t timestampMs_ = 0;
    std::atomic<int> references_{0};
};

// Shared ownership of a pooled frame; copying takes no memory, so a face may keep one as long as
// its own frame object lives and drop it when that is released.
template <typename Frame>
class FrameRef {
  public:
    FrameRef() = default;
    // Takes one more reference to a pooled frame.
    explicit FrameRef(Frame* frame) : frame_(frame) { take(); }
    FrameRef(const FrameRef& other) : frame_(other.frame_) { take(); }
    FrameRef(FrameRef&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
    FrameRef& operator=(FrameRef other) noexcept {
        std::swap(frame_, other.frame_);
        return *this;
    }
    ~FrameRef() { reset(); }

    void reset() {
        if (frame_) detail::release(std::exchange(frame_, nullptr));
    }
    Frame* get() const { return frame_; }
    Frame* operator->() const { return frame_; }
    Frame& operator*() const { return *frame_; }
    explicit operator bool() const { return frame_ != nullptr; }

  private:
    void take() {
        if (frame_) detail::retain(frame_);
    }

    Frame* frame_ = nullptr;
};

using VideoRef = FrameRef<VideoFrame>;
using AudioRef = FrameRef<AudioFrame>;

// A blank frame of the shape from the pools; empty when the shape is not valid.
SIM_API VideoRef newVideoFrame(const VideoShape& shape);
SIM_API AudioRef newAudioFrame(const AudioShape& shape);
// A pooled copy of someone else's picture or audio; empty when the view is not valid.
SIM_API VideoRef copyVideo(const VideoView& view);
SIM_API AudioRef copyAudio(const AudioView& view);

// A fingerprint of what a picture shows (visible pixels only, padding ignored) or of audio samples,
// so that a test can tell that what arrived is what was sent.
SIM_API std::uint64_t fingerprint(const VideoView& view);
SIM_API std::uint64_t fingerprint(const AudioView& view);

}  // namespace sim
