/*
 * Counts the calls that reach a handler or observer and, separately, those that come too late.
 * Watched holds the counters and the two conditions for lateness; the four classes after it join
 * it to the engine, channel, video and audio interfaces and lead each callback to enter(),
 * directly or through noted(). The arguments are ignored: what matters is when a call comes, not
 * what it says. A test registers such an object, provokes a replacement or release, and then
 * compares the counters.
 */
#pragma once
// Handlers and observers that tell whether they were called when they should no longer be: after
// they were replaced, or after what they listened to was released. Each callback notes its call;
// a call that starts after `retire`, or while the shared `gone` flag is set, counts as late.

#include <atomic>

#include "corvane/corvane.h"

namespace corvane::robustness {

// The state is atomic because callbacks may run on other threads than the test that retires the
// object and reads the counts.
class Watched {
  public:
    // Keeps a reference, not a copy, so that one flag can be shared by several objects and a later
    // change is seen by all of them. The flag must outlive the object.
    explicit Watched(const std::atomic<bool>& gone) : m_gone(gone) {}

    // Takes calls again; before the object is registered anew.
    void revive() { m_retired.store(false); }
    // Once its replacement's registration has returned.
    void retire() { m_retired.store(true); }

    // Includes the late calls. The two counters are separate atomics, so values read while
    // callbacks still run may belong to different moments.
    int calls() const { return m_calls.load(); }
    int lateCalls() const { return m_late.load(); }

  protected:
    // A call counts as late once at most, even if the object is retired and the flag is set too.
    // Three calls after revive() and one after retire() give calls() 4 and lateCalls() 1.
    void enter() {
        m_calls.fetch_add(1);
        if (m_retired.load() || m_gone.load()) {
            m_late.fetch_add(1);
        }
    }

  private:
    const std::atomic<bool>& m_gone;
    // Starts out retired: until revive() is called, even the first callback of a new object counts
    // as late.
    std::atomic<bool> m_retired{true};
    std::atomic<int> m_calls{0};
    std::atomic<int> m_late{0};
};

// `override` turns a changed signature in the interface into a compile error instead of a callback
// that silently goes uncounted. A callback newly added there with a default body has to be
// overridden here as well to be counted.
class WatchedEngineEvents : public rtc::IRTCEngineEventHandler, public Watched {
  public:
    using Watched::Watched;
    void onJoinedRoom(unsigned int, const char*) override { enter(); }
    void onLeaveRoom() override { enter(); }
    void onUserJoined(unsigned int) override { enter(); }
    void onUserOffline(unsigned int) override { enter(); }
    void onConnectionStateChanged(rtc::RTC_CONNECTION_STATE_TYPE, const char*) override { enter(); }
    void onFirstRemoteVideoFrame(unsigned int, int, int) override { enter(); }
    void onFirstRemoteAudioFrame(unsigned int) override { enter(); }
    void onUserMuteVideo(unsigned int, bool) override { enter(); }
    void onUserMuteAudio(unsigned int, bool) override { enter(); }
    void onAudioVolume(unsigned int, unsigned int) override { enter(); }
    // Both overloads count, so a report delivered through each of them adds two to calls().
    void onAudioVolume(unsigned int, unsigned int, int) override { enter(); }
    void onError(rtc::RTC_RET_CODE, const char*) override { enter(); }
    void onRTCStats(const rtc::RTCStats&) override { enter(); }
    void onSeiTimestampArrived(unsigned int, unsigned long long) override { enter(); }
    void onLocalVideoStats(rtc::LocalVideoStats) override { enter(); }
    void onRemoteVideoStats(rtc::RemoteVideoStats) override { enter(); }
    void onLocalAudioStats(rtc::LocalAudioStats) override { enter(); }
    void onRemoteAudioStats(rtc::RemoteAudioStats) override { enter(); }
    void onStreamMessage(unsigned int, const char*, unsigned int) override { enter(); }
    void onNetworkQuality(unsigned int, int, int) override { enter(); }
};

class WatchedChannelEvents : public rtc::IRTCChannelEventHandler, public Watched {
  public:
    using Watched::Watched;
    void onJoinChannelSuccess(const char*, unsigned int) override { enter(); }
    void onLeaveChannel(const char*) override { enter(); }
    void onUserJoined(const char*, unsigned int) override { enter(); }
    void onUserOffline(const char*, unsigned int) override { enter(); }
    void onChannelError(const char*, int, const char*) override { enter(); }
    void onFirstRemoteVideoFrame(const char*, unsigned int, int, int, int) override { enter(); }
    void onFirstRemoteAudioFrame(const char*, unsigned int, int) override { enter(); }
    void onRtcStats(const char*, const rtc::RTCStats&) override { enter(); }
    void onSeiTimestampArrived(const char*, unsigned int, unsigned long long) override { enter(); }
    void onConnectionStateChanged(const char*, rtc::RTC_CONNECTION_STATE_TYPE,
                                  rtc::CONNECTION_CHANGED_REASON_TYPE) override {
        enter();
    }
    void onStreamMessage(unsigned int, const char*, unsigned int) override { enter(); }
};

class WatchedVideo : public rtc::IVideoFrameObserver, public Watched {
  public:
    using Watched::Watched;
    bool onCaptureVideoFrame(rtc::VideoFrame&) override { return noted(); }
    bool onScaleRenderVideoFrame(rtc::VideoFrame&) override { return noted(); }
    bool onRenderVideoFrame(unsigned int, rtc::VideoFrame&) override { return noted(); }
    bool onPreEncodeVideoFrame(rtc::VideoFrame&) override { return noted(); }
    // The pointer is never followed, so a null one is counted like any other.
    bool onEncodedVideoFrame(rtc::EncodedVideoFrameInfo*) override { return noted(); }

  private:
    // Answers true for late calls too, so lateness shows in the counters alone and does not change
    // what the caller is told.
    bool noted() {
        enter();
        return true;
    }
};

class WatchedAudio : public rtc::IAudioFrameObserver, public Watched {
  public:
    using Watched::Watched;
    bool onRecordAudioFrame(rtc::AudioFrame&) override { return noted(); }
    bool onPlaybackAudioFrame(rtc::AudioFrame&) override { return noted(); }
    bool onMixedAudioFrame(rtc::AudioFrame&) override { return noted(); }
    bool onUserAudioFrame(unsigned int, rtc::AudioFrame&) override { return noted(); }
    bool onAudioFrameExtra(const char*, unsigned int, rtc::AudioFrame&) override { return noted(); }

  private:
    // The audio counterpart of the video observer's helper, with the same fixed answer.
    bool noted() {
        enter();
        return true;
    }
};

}  // namespace corvane::robustness
