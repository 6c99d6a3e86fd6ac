#pragma once
// A video frame observer for the tests of engine type 8's frame paths: it counts what each callback
// received and keeps the last few records of each kind, with the visible pixels of every plane
// copied out row by row at the record's strides.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

#include "corvane/frames.h"

namespace corvane::test {

enum class FrameKind { Capture, Render, PreEncode };

struct SeenFrame {
    FrameKind kind = FrameKind::Capture;
    unsigned uid = 0;
    int width = 0;
    int height = 0;
    int strides[3] = {0, 0, 0};
    const std::uint8_t* planes[3] = {nullptr, nullptr, nullptr};  // where the record pointed
    std::vector<std::uint8_t> pixels[3];                          // visible pixels, rows packed
    int rotation = 0;
    long long renderTimeMs = 0;
};

class FrameRecorder : public rtc::IVideoFrameObserver {
  public:
    // Runs on every pre-encode record before it is kept, to change its pixels.
    std::function<void(rtc::VideoFrame&)> onPreEncode;

    bool onCaptureVideoFrame(rtc::VideoFrame& frame) override { return keep(FrameKind::Capture, 0, frame); }
    bool onScaleRenderVideoFrame(rtc::VideoFrame&) override { return true; }
    bool onRenderVideoFrame(unsigned int uid, rtc::VideoFrame& frame) override {
        return keep(FrameKind::Render, uid, frame);
    }
    bool onPreEncodeVideoFrame(rtc::VideoFrame& frame) override {
        if (onPreEncode) onPreEncode(frame);
        return keep(FrameKind::PreEncode, 0, frame);
    }
    bool onEncodedVideoFrame(rtc::EncodedVideoFrameInfo*) override { return true; }

    std::vector<SeenFrame> frames(FrameKind kind) const {
        std::lock_guard lock(m_mutex);
        std::vector<SeenFrame> found;
        for (const SeenFrame& frame : m_frames) {
            if (frame.kind == kind) found.push_back(frame);
        }
        return found;
    }
    // Waits until `count` frames of the kind have arrived.
    bool waitFor(FrameKind kind, std::size_t count,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::unique_lock lock(m_mutex);
        return m_arrived.wait_for(lock, timeout, [&] { return countOf(kind) >= count; });
    }
    // Waits until a frame of the kind arrives for which `wanted` holds.
    bool waitFor(FrameKind kind, const std::function<bool(const SeenFrame&)>& wanted,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::unique_lock lock(m_mutex);
        return m_arrived.wait_for(lock, timeout, [&] {
            return std::any_of(m_frames.begin(), m_frames.end(),
                               [&](const SeenFrame& frame) { return frame.kind == kind && wanted(frame); });
        });
    }
    void clear() {
        std::lock_guard lock(m_mutex);
        m_frames.clear();
        m_counts[0] = m_counts[1] = m_counts[2] = 0;
    }

  private:
    static constexpr std::size_t kKeptPerKind = 8;

    std::size_t countOf(FrameKind kind) const { return m_counts[static_cast<int>(kind)]; }

    bool keep(FrameKind kind, unsigned uid, const rtc::VideoFrame& frame) {
        SeenFrame seen{.kind = kind,
                       .uid = uid,
                       .width = frame.width,
                       .height = frame.height,
                       .strides = {frame.yStride, frame.uStride, frame.vStride},
                       .planes = {static_cast<const std::uint8_t*>(frame.yBuffer),
                                  static_cast<const std::uint8_t*>(frame.uBuffer),
                                  static_cast<const std::uint8_t*>(frame.vBuffer)},
                       .pixels = {},
                       .rotation = frame.rotation,
                       .renderTimeMs = frame.renderTimeMs};
        const int chromaWidth = (frame.width + 1) / 2;
        const int chromaHeight = (frame.height + 1) / 2;
        for (int plane = 0; plane < 3; ++plane) {
            const int width = plane == 0 ? frame.width : chromaWidth;
            const int height = plane == 0 ? frame.height : chromaHeight;
            for (int row = 0; row < height && seen.planes[plane] != nullptr; ++row) {
                const std::uint8_t* start = seen.planes[plane] + row * seen.strides[plane];
                seen.pixels[plane].insert(seen.pixels[plane].end(), start, start + width);
            }
        }
        std::lock_guard lock(m_mutex);
        if (countOf(kind) >= kKeptPerKind) {
            m_frames.erase(std::find_if(m_frames.begin(), m_frames.end(),
                                        [kind](const SeenFrame& old) { return old.kind == kind; }));
        }
        ++m_counts[static_cast<int>(kind)];
        m_frames.push_back(std::move(seen));
        m_arrived.notify_all();
        return true;
    }

    mutable std::mutex m_mutex;  // guards m_frames
    std::condition_variable m_arrived;
    std::vector<SeenFrame> m_frames;
    std::size_t m_counts[3] = {0, 0, 0};  // frames received of each kind
};

}  // namespace corvane::test
