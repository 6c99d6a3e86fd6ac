#pragma once
// What the tests' handlers saw, and a fixture that gives each test a fresh engine and fails it when
// frames or lists are left alive.

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bytertc/rtc_video.h"
#include "sim/control.h"

namespace volctest {

struct Seen {
    std::string name{};
    std::string room{};
    std::string user{};
    int first = 0;
    int second = 0;
    std::string text{};
    std::vector<std::uint8_t> bytes{};
    std::thread::id thread{};
};

class Log {
  public:
    void add(Seen seen);
    std::vector<Seen> named(const std::string& name);
    // Waits until `count` entries of the name are there; false after a generous deadline.
    bool waitFor(const std::string& name, std::size_t count = 1);

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Seen> seen_;
};

class EngineHandler : public bytertc::IRTCVideoEventHandler {
  public:
    explicit EngineHandler(Log& log) : log_(log) {}
    void onError(int err) override;
    void onConnectionStateChanged(bytertc::ConnectionState state) override;
    void onVideoDeviceStateChanged(const char* id, int type, int state, int error) override;
    void onAudioDeviceStateChanged(const char* id, int type, int state, int error) override;
    void onSEIMessageReceived(bytertc::RemoteStreamKey key, const std::uint8_t* message, int length) override;
    void onRemoteVideoStateChanged(const bytertc::RemoteStreamKey& key, int state, int reason) override;
    void onFirstRemoteVideoFrameDecoded(const bytertc::RemoteStreamKey& key,
                                        const bytertc::VideoFrameInfo& info) override;
    void onFirstLocalAudioFrame(bytertc::StreamIndex index) override;
    void onLocalAudioPropertiesReport(const bytertc::LocalAudioPropertiesInfo* infos, int count) override;
    void onRemoteAudioPropertiesReport(const bytertc::RemoteAudioPropertiesInfo* infos, int count,
                                       int total) override;
    void onNetworkDetectionResult(int type, int quality, int rtt, double lost_rate, int bitrate,
                                  int jitter) override;
    void onSysStats(const bytertc::SysStats& stats) override;

  private:
    Log& log_;
};

class RoomHandler : public bytertc::IRTCRoomEventHandler {
  public:
    explicit RoomHandler(Log& log) : log_(log) {}
    void onRoomStateChanged(const char* room, const char* uid, int state, const char* extra) override;
    void onLeaveRoom(const bytertc::RoomStats& stats) override;
    void onUserJoined(const bytertc::UserInfo& user, int elapsed) override;
    void onUserLeave(const char* uid, int reason) override;
    void onStreamAdd(const bytertc::StreamInfo& stream) override;
    void onUserPublishStreamVideo(const char* room, const char* uid, bool publish) override;
    void onRoomBinaryMessageReceived(const char* uid, int size, const std::uint8_t* message) override;
    void onRoomStats(const bytertc::RoomStats& stats) override;
    void onForwardStreamStateChanged(const bytertc::ForwardStreamStateInfo* infos, int count) override;

  private:
    Log& log_;
};

// A test case gets the process's engine, created with the handler, and the manual media clock.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::uint64_t engineId() const { return id_; }
    // A room object of the engine, joined as `uid`, once the join is reported.
    bytertc::IRTCRoom* joinedRoom(const std::string& room, const char* uid = "1234");
    // Runs the media clock and waits for what it delivered.
    void run(int steps);

    Log log;
    EngineHandler handler{log};
    RoomHandler roomHandler{log};
    bytertc::IRTCVideo* video = nullptr;
    std::vector<bytertc::IRTCRoom*> rooms;

  private:
    std::uint64_t id_ = 0;
};

}  // namespace volctest
