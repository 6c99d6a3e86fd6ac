#pragma once
// Observers that do nothing but note which planes and samples they were handed, so that a frame
// benchmark can tell that every frame reached the application, and in the vendor's own memory,
// not a copy of it.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <vector>

#include "corvane/frames.h"

namespace corvane::bench {

class NoteVideoObserver : public rtc::IVideoFrameObserver {
  public:
    bool onCaptureVideoFrame(rtc::VideoFrame& frame) override { return note(frame); }
    bool onScaleRenderVideoFrame(rtc::VideoFrame& frame) override { return note(frame); }
    bool onRenderVideoFrame(unsigned int, rtc::VideoFrame& frame) override { return note(frame); }
    bool onPreEncodeVideoFrame(rtc::VideoFrame& frame) override { return note(frame); }
    bool onEncodedVideoFrame(rtc::EncodedVideoFrameInfo*) override { return true; }

    // The Y planes that every frame from now on should bring one of.
    void expect(std::initializer_list<const void*> planes) { m_expected.assign(planes); }

    const void* lastPlane = nullptr;  // the Y plane of the latest frame
    int lastWidth = 0;
    int lastHeight = 0;
    long frames = 0;
    long foreign = 0;  // frames whose Y plane was not the expected one

  private:
    bool note(const rtc::VideoFrame& frame) {
        lastPlane = frame.yBuffer;
        lastWidth = frame.width;
        lastHeight = frame.height;
        ++frames;
        foreign += std::find(m_expected.begin(), m_expected.end(), frame.yBuffer) == m_expected.end() ? 1 : 0;
        return true;
    }

    std::vector<const void*> m_expected;
};

class NoteAudioObserver : public rtc::IAudioFrameObserver {
  public:
    bool onRecordAudioFrame(rtc::AudioFrame& frame) override { return note(frame); }
    bool onPlaybackAudioFrame(rtc::AudioFrame& frame) override { return note(frame); }
    bool onMixedAudioFrame(rtc::AudioFrame& frame) override { return note(frame); }
    bool onUserAudioFrame(unsigned int, rtc::AudioFrame& frame) override { return note(frame); }
    bool onAudioFrameExtra(const char*, unsigned int, rtc::AudioFrame& frame) override { return note(frame); }

    // The samples that every frame from now on should bring.
    void expect(const void* samples) { m_expected = samples; }

    long frames = 0;
    long foreign = 0;  // frames whose samples were not the expected ones

  private:
    bool note(const rtc::AudioFrame& frame) {
        ++frames;
        foreign += frame.buffer == m_expected ? 0 : 1;
        return true;
    }

    const void* m_expected = nullptr;
};

// The baseline of a frame path: the application's observer called through its interface under a
// lock, as any delivery to it must be.
class LockedCall {
  public:
    explicit LockedCall(rtc::IVideoFrameObserver& observer) : m_observer(&observer) {}
    bool call(rtc::VideoFrame& frame) {
        const std::lock_guard lock(m_mutex);
        return m_observer->onCaptureVideoFrame(frame);
    }

  private:
    std::mutex m_mutex;
    rtc::IVideoFrameObserver* m_observer;
};

}  // namespace corvane::bench
