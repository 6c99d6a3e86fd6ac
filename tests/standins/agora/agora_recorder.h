#pragma once
// What the engine delivered, kept with the thread it came on, and a fixture that makes and
// releases the process's engine around each test.

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "agora/rtc_engine.h"
#include "sim/control.h"
#include "sim/media.h"

namespace agoratest {

using agora::rtc::uid_t;

struct Seen {
    std::string name{};
    std::string channel{};
    uid_t uid = 0;
    int first = 0;       // the event's first number (state, code, width ...)
    int second = 0;      // its second number (reason, height, error ...)
    std::string text{};  // a message, url, path or payload
    agora::rtc::IChannel* source = nullptr;
    std::thread::id thread{};
};

// Everything shared by the handler, the channel handler and the frame observers.
class Log {
  public:
    void add(Seen seen);
    std::vector<Seen> all();
    std::vector<Seen> named(const std::string& name);
    // Waits until `count` entries of the name have come; false after a generous deadline.
    bool waitFor(const std::string& name, std::size_t count = 1);

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Seen> seen_;  // guarded by mutex_
};

class EngineHandler : public agora::rtc::IRtcEngineEventHandler {
  public:
    explicit EngineHandler(Log& log) : log_(log) {}
    void onJoinChannelSuccess(const char* channel, uid_t uid, int elapsed) override;
    void onUserJoined(uid_t uid, int elapsed) override;
    void onLeaveChannel(const agora::rtc::RtcStats& stats) override;
    void onConnectionStateChanged(int state, int reason) override;
    void onError(int err, const char* msg) override;
    void onStreamMessage(uid_t uid, int streamId, const char* data, size_t length) override;
    void onRtcStats(const agora::rtc::RtcStats& stats) override;
    void onAudioVolumeIndication(const agora::rtc::AudioVolumeInfo* speakers, unsigned int count,
                                 int total) override;
    void onAudioDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) override;
    void onSnapshotTaken(const char* channel, uid_t uid, const char* path, int width, int height,
                         int errCode) override;
    void onRtmpStreamingStateChanged(const char* url, int state, int errCode) override;
    void onChannelMediaRelayStateChanged(int state, int code) override;

  private:
    Log& log_;
};

class ChannelHandler : public agora::rtc::IChannelEventHandler {
  public:
    explicit ChannelHandler(Log& log) : log_(log) {}
    void onJoinChannelSuccess(agora::rtc::IChannel* channel, uid_t uid, int elapsed) override;
    void onUserJoined(agora::rtc::IChannel* channel, uid_t uid, int elapsed) override;
    void onConnectionStateChanged(agora::rtc::IChannel* channel, int state, int reason) override;
    void onStreamMessage(agora::rtc::IChannel* channel, uid_t uid, int streamId, const char* data,
                         size_t length) override;
    void onRtcStats(agora::rtc::IChannel* channel, const agora::rtc::RtcStats& stats) override;

  private:
    Log& log_;
};

class Observer : public agora::media::IVideoFrameObserver, public agora::media::IAudioFrameObserver {
  public:
    explicit Observer(Log& log) : log_(log) {}
    bool onCaptureVideoFrame(agora::media::VideoFrame& frame) override;
    bool onRenderVideoFrame(unsigned int uid, agora::media::VideoFrame& frame) override;
    bool onRecordAudioFrame(agora::media::AudioFrame& frame) override;
    bool onPlaybackAudioFrame(agora::media::AudioFrame&) override { return true; }
    bool onMixedAudioFrame(agora::media::AudioFrame&) override { return true; }
    bool onPlaybackAudioFrameBeforeMixing(unsigned int uid, agora::media::AudioFrame& frame) override;

  private:
    Log& log_;
};

// Makes the engine with the manual clock and initialises it with `handler`; releases it after.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::uint64_t simId() const;
    // Runs the media clock by `steps` of 10 ms and waits until all of it was delivered.
    void advance(int steps) const;
    void join(const char* room = "room", uid_t uid = 7);

    Log log;
    EngineHandler handler{log};
    agora::rtc::IRtcEngine* engine = nullptr;
};

}  // namespace agoratest
