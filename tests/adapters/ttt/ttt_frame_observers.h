#pragma once
// Application frame observers for tests of the adapter of engine type 7: they count each callback
// by name, keep the last record and uid of each, and may change a video record before answering.

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

#include "corvane/frames.h"

namespace corvane::test {

class RecordingVideoObserver : public rtc::IVideoFrameObserver {
  public:
    // What the frame callbacks answer, and a width they write into the record first (0: none).
    bool answer = false;
    int newWidth = 0;

    bool onCaptureVideoFrame(rtc::VideoFrame& frame) override { return seen("capture", 0, frame); }
    bool onScaleRenderVideoFrame(rtc::VideoFrame& frame) override { return seen("scale", 0, frame); }
    bool onRenderVideoFrame(unsigned int uid, rtc::VideoFrame& frame) override {
        return seen("render", uid, frame);
    }
    bool onPreEncodeVideoFrame(rtc::VideoFrame& frame) override { return seen("preEncode", 0, frame); }
    bool onEncodedVideoFrame(rtc::EncodedVideoFrameInfo* info) override {
        std::lock_guard lock(m_mutex);
        m_encoded = *info;
        ++m_counts["encoded"];
        m_changed.notify_all();
        return true;
    }

    bool waitFor(const std::string& name) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_counts[name] > 0; });
    }
    int count(const std::string& name) {
        std::lock_guard lock(m_mutex);
        return m_counts[name];
    }
    rtc::VideoFrame last(const std::string& name) {
        std::lock_guard lock(m_mutex);
        return m_last[name];
    }
    unsigned lastUid(const std::string& name) {
        std::lock_guard lock(m_mutex);
        return m_uids[name];
    }
    rtc::EncodedVideoFrameInfo encoded() {
        std::lock_guard lock(m_mutex);
        return m_encoded;
    }

  private:
    bool seen(const std::string& name, unsigned uid, rtc::VideoFrame& frame) {
        std::lock_guard lock(m_mutex);
        m_last[name] = frame;
        m_uids[name] = uid;
        ++m_counts[name];
        if (newWidth != 0) {
            frame.width = newWidth;
        }
        m_changed.notify_all();
        return answer;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, int> m_counts;
    std::map<std::string, rtc::VideoFrame> m_last;
    std::map<std::string, unsigned> m_uids;
    rtc::EncodedVideoFrameInfo m_encoded;
};

class RecordingAudioObserver : public rtc::IAudioFrameObserver {
  public:
    bool onRecordAudioFrame(rtc::AudioFrame& frame) override { return seen("record", 0, frame); }
    bool onPlaybackAudioFrame(rtc::AudioFrame& frame) override { return seen("playback", 0, frame); }
    bool onMixedAudioFrame(rtc::AudioFrame& frame) override { return seen("mixed", 0, frame); }
    bool onUserAudioFrame(unsigned int uid, rtc::AudioFrame& frame) override {
        return seen("user", uid, frame);
    }
    bool onAudioFrameExtra(const char*, unsigned int uid, rtc::AudioFrame& frame) override {
        return seen("extra", uid, frame);
    }

    bool waitFor(const std::string& name) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_counts[name] > 0; });
    }
    int count(const std::string& name) {
        std::lock_guard lock(m_mutex);
        return m_counts[name];
    }
    rtc::AudioFrame last(const std::string& name) {
        std::lock_guard lock(m_mutex);
        return m_last[name];
    }
    unsigned lastUid(const std::string& name) {
        std::lock_guard lock(m_mutex);
        return m_uids[name];
    }

  private:
    bool seen(const std::string& name, unsigned uid, rtc::AudioFrame& frame) {
        std::lock_guard lock(m_mutex);
        m_last[name] = frame;
        m_uids[name] = uid;
        ++m_counts[name];
        m_changed.notify_all();
        return true;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, int> m_counts;
    std::map<std::string, rtc::AudioFrame> m_last;
    std::map<std::string, unsigned> m_uids;
};

}  // namespace corvane::test
