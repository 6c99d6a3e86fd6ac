#pragma once
// What the engine library's handlers and observers received, with the thread each call came on,
// and a fixture holding one initialised engine.

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/control.h"
#include "sim/media.h"
#include "ttt/ttt_engine.h"

namespace ttttest {

struct Entry {
    std::string name{};
    std::string channel{};  // the channel's id for channel events, else a text argument
    TTTRtc::UserId uid = 0;
    long long first = 0;
    long long second = 0;
    std::string bytes{};
    std::thread::id thread{};
};

class Log {
  public:
    void add(Entry entry);
    std::vector<Entry> named(const std::string& name);
    std::size_t count(const std::string& name) { return named(name).size(); }
    // Waits until `count` entries of the name arrived; false after a deadline only a fault reaches.
    bool waitFor(const std::string& name, std::size_t count = 1);
    std::size_t size();

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Entry> entries_;  // guarded by mutex_
};

class EngineEvents : public TTTRtc::IRtcEngineEventHandler {
  public:
    explicit EngineEvents(Log& log) : log_(log) {}
    void onJoinChannelSuccess(const char* channel, TTTRtc::UserId uid, const char* callId,
                              int elapsed) override;
    void onLeaveChannel(const TTTRtc::RtcStats& stats) override;
    void onUserJoined(TTTRtc::UserId uid, int elapsed) override;
    void onError(int err, const char* msg) override;
    void onConnectionStateChanged(int state, int reason) override;
    void onUserKicked(TTTRtc::UserId uid, int reason, int kickTime) override;
    void onStreamMessage(TTTRtc::UserId uid, int streamId, const char* data, std::size_t length) override;
    void onRtcStats(const TTTRtc::RtcStats& stats) override;
    void onAudioVolumeIndication(const TTTRtc::AudioVolumeInfo* speakers, unsigned int count,
                                 int total) override;
    void onRtmpStreamingStateChanged(const char* url, int state, int errCode) override;
    void onChannelMediaRelayStateChanged(int state, int code) override;
    void onTakePreEncodeSnapshot(const unsigned char* data, int size) override;
    void onAudioDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) override;

  private:
    Log& log_;
};

class ChannelEvents : public TTTRtc::IChannelEventHandler {
  public:
    explicit ChannelEvents(Log& log) : log_(log) {}
    void onJoinChannelSuccess(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int elapsed) override;
    void onUserJoined(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int elapsed) override;
    void onRtcStats(TTTRtc::IChannel* channel, const TTTRtc::RtcStats& stats) override;
    void onUserKicked(TTTRtc::UserId uid, int reason, int kickTime) override;
    void onRemoteAudioStats(TTTRtc::IChannel* channel, const TTTRtc::RemoteAudioStreamStats& stats) override;

  private:
    Log& log_;
};

class Frames : public TTTRtc::IVideoFrameObserver, public TTTRtc::IAudioFrameObserver {
  public:
    explicit Frames(Log& log) : log_(log) {}
    void onCaptureVideoFrame(TTTRtc::VideoFrame& frame) override;
    void onRenderVideoFrame(TTTRtc::UserId uid, TTTRtc::VideoFrame& frame) override;
    void onRecordAudioFrame(TTTRtc::AudioFrame& frame) override;
    void onPlaybackAudioFrameBeforeMixing(TTTRtc::UserId uid, TTTRtc::AudioFrame& frame) override;

  private:
    Log& log_;
};

// A fresh engine, initialised with an event handler, on the manual media clock.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    void release();
    std::uint64_t simId() const { return simId_; }
    // Runs the engine's media clock and waits for what it caused.
    void advance(int steps);
    void join(const char* room, TTTRtc::UserId uid);
    // Whether a logged call of the name has the fragment among its arguments.
    static bool called(const std::string& name, const std::string& fragment);

    Log log;
    EngineEvents events{log};
    TTTRtc::IRtcEngine* engine = nullptr;

  private:
    std::uint64_t simId_ = 0;
};

}  // namespace ttttest
