#pragma once
// Observers that do nothing but note which planes and samples they were handed, so that a frame
// benchmark can tell that the application saw the vendor's own memory, not a copy of it.

#include <cstdint>
#include <mutex>

#include "corvane/frames.h"

namespace corvane::bench {

class NoteVideoObserver : public rtc::IVideoFrameObserver {
public:
    bool onCaptureVideoFrame(rtc::VideoFrame& frame) override { return note(frame); }
    bool onScaleRenderVideoFrame(rtc::VideoFrame& frame) override { return note(frame); }
    bool onRenderVideoFrame(unsigned int, rtc::VideoFrame& frame) override { return note(frame); }
    bool onPreEncodeVideoFrame(rtc::VideoFrame& frame) override { return note(frame); }
    bool onEncodedVideoFrame(rtc::EncodedVideoFrameInfo*) override { return true; }

    const void* lastPlane = nullptr;  // the Y plane of the latest frame
    long frames = 0;

private:
    bool note(const rtc::VideoFrame& frame) {
        lastPlane = frame.yBuffer;
        ++frames;
        return true;
    }
};

class NoteAudioObserver : public rtc::IAudioFrameObserver {
public:
    bool onRecordAudioFrame(rtc::AudioFrame& frame) override { return note(frame); }
    bool onPlaybackAudioFrame(rtc::AudioFrame& frame) override { return note(frame); }
    bool onMixedAudioFrame(rtc::AudioFrame& frame) override { return note(frame); }
    bool onUserAudioFrame(unsigned int, rtc::AudioFrame& frame) override { return note(frame); }
    bool onAudioFrameExtra(const char*, unsigned int, rtc::AudioFrame& frame) override { return note(frame); }

    const void* lastSamples = nullptr;
    long frames = 0;

private:
    bool note(const rtc::AudioFrame& frame) {
        lastSamples = frame.buffer;
        ++frames;
        return true;
    }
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
