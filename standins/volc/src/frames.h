#pragma once
// The engine's frame objects over the simulation's pooled frames. A frame counts as live for as
// long as its object exists.

#include <cstdint>
#include <vector>

#include "bytertc/rtc_media.h"
#include "sim/frames.h"

namespace bytertc::engine {

class VideoFrame final : public IVideoFrame {
  public:
    // A frame the caller owns is freed by release(); one the engine lends to a callback is not.
    VideoFrame(sim::VideoRef frame, std::int64_t timestampUs, bool callerOwned);
    VideoPixelFormat pixelFormat() const override { return kVideoPixelFormatI420; }
    VideoBufferType bufferType() const override { return kVideoBufferTypeRawMemory; }
    int width() const override { return frame_->shape().width; }
    int height() const override { return frame_->shape().height; }
    VideoRotation rotation() const override;
    std::int64_t timestampUs() const override { return timestampUs_; }
    int numberOfPlanes() const override;
    std::uint8_t* planeData(int plane) override;
    int planeStride(int plane) const override;
    void release() override {
        if (callerOwned_) delete this;
    }

    sim::VideoView view() const;

  private:
    sim::VideoRef frame_;
    std::int64_t timestampUs_;
    bool callerOwned_;
};

// A snapshot picture: the source frame converted to one BGRA plane, lent to the callback.
class BgraFrame final : public IVideoFrame {
  public:
    explicit BgraFrame(sim::VideoRef source);
    VideoPixelFormat pixelFormat() const override { return kVideoPixelFormatBGRA; }
    VideoBufferType bufferType() const override { return kVideoBufferTypeRawMemory; }
    int width() const override { return source_->shape().width; }
    int height() const override { return source_->shape().height; }
    VideoRotation rotation() const override { return kVideoRotation0; }
    std::int64_t timestampUs() const override;
    int numberOfPlanes() const override { return 1; }
    std::uint8_t* planeData(int plane) override { return plane == 0 ? pixels_.data() : nullptr; }
    int planeStride(int plane) const override { return plane == 0 ? width() * kBytesPerPixel : 0; }
    void release() override {}

  private:
    static constexpr int kBytesPerPixel = 4;
    sim::VideoRef source_;  // keeps the picture counted while the snapshot lives
    std::vector<std::uint8_t> pixels_;
};

// Audio of any whole number of milliseconds tenths: the pool stores 10 ms frames, so a longer
// buffer is held in a frame whose nominal rate gives it room, and the true rate is kept here.
class AudioFrame final : public IAudioFrame {
  public:
    AudioFrame(sim::AudioRef frame, int sampleRate, int channels, std::int64_t timestampUs, bool callerOwned);
    std::int64_t timestampUs() const override { return timestampUs_; }
    int sampleRate() const override { return sampleRate_; }
    int channel() const override { return channels_; }
    std::uint8_t* data() override { return reinterpret_cast<std::uint8_t*>(frame_->samples()); }
    int dataSize() const override;
    void release() override {
        if (callerOwned_) delete this;
    }
    sim::AudioView view() const;

    const sim::AudioRef& frame() const { return frame_; }

  private:
    sim::AudioRef frame_;
    int sampleRate_;
    int channels_;
    std::int64_t timestampUs_;
    bool callerOwned_;
};

constexpr std::int64_t kMicrosPerMilli = 1000;

// A pooled frame holding `bytes` of 16-bit audio at the channel count; empty when it does not fit.
sim::AudioRef audioForBytes(int channels, std::int64_t bytes);

}  // namespace bytertc::engine
