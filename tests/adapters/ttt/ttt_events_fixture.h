#pragma once
// For tests of the events of the adapter of engine type 7: an application event handler that keeps
// what reaches it as one text per callback, and a fixture whose initialised adapter has it
// registered and raises vendor events on the adapter's vendor engine.
//
//     TEST_F(TTTEvents, UsersReachTheApplication) {
//         raiseEvent("onUserJoined", {}, 42);
//         EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onUserJoined 42"}));
//     }

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "adapters/ttt/ttt_fixture.h"
#include "corvane/events.h"
#include "sim/control.h"

namespace corvane::test {

class TTTEventRecorder : public rtc::IRTCEngineEventHandler {
  public:
    std::vector<std::string> texts() const;
    void clear();
    // Runs on every onError before it is recorded: for calls from inside a callback.
    void onErrorDo(std::function<void()> action);

    void onJoinedRoom(unsigned int uid, const char* roomId) override;
    void onLeaveRoom() override;
    void onClientRoleChanged(rtc::CLIENT_ROLE_TYPE oldRole, rtc::CLIENT_ROLE_TYPE newRole) override;
    void onUserJoined(unsigned int uid) override;
    void onUserOffline(unsigned int uid) override;
    void onConnectionStateChanged(rtc::RTC_CONNECTION_STATE_TYPE state, const char* reason) override;
    void onError(rtc::RTC_RET_CODE code, const char* message) override;
    void onDeviceError(int deviceKind, const char* deviceName, int errorCode, const char* deviceId) override;
    void onEngineChangeNotify() override;
    void onKick(int code) override;
    void onFirstLocalVideoFrame(int width, int height) override;
    void onFirstLocalAudioFrame() override;
    void onFirstRemoteVideoFrame(unsigned int uid, int width, int height) override;
    void onFirstRemoteAudioFrame(unsigned int uid) override;
    void onUserMuteVideo(unsigned int uid, bool muted) override;
    void onUserMuteAudio(unsigned int uid, bool muted) override;
    void onUserEnableVideo(unsigned int uid, bool enabled) override;
    void onAudioVolume(unsigned int uid, unsigned int volume) override;
    void onAudioVolume(unsigned int uid, unsigned int volume, int voiceActivity) override;
    void onAudioDeviceVolumeChanged(unsigned char deviceType, int volume, bool muted) override;
    void onLocalAudioStateChanged(rtc::RTC_LOCAL_AUDIO_STREAM_STATE state,
                                  rtc::RTC_LOCAL_AUDIO_STREAM_ERROR error) override;
    void onVideoBufferingStateChanged(unsigned int uid, rtc::VIDEO_BUFFERING_STATE state,
                                      long long timestampMs) override;
    void onAudioPublishStateChange(const char* roomId, rtc::STREAM_PUBLISH_STATE oldState,
                                   rtc::STREAM_PUBLISH_STATE newState, int elapsed) override;
    void onVideoSubscribeStateChange(const char* roomId, unsigned int uid,
                                     rtc::STREAM_SUBSCRIBE_STATE oldState,
                                     rtc::STREAM_SUBSCRIBE_STATE newState, int elapsed) override;
    void onStreamMessage(unsigned int uid, const char* data, unsigned int length) override;
    void onRTCMessage(unsigned int uid, const char* data, unsigned long long timeMs) override;
    void onRTCStats(const rtc::RTCStats& stats) override;
    void onLocalVideoStats(rtc::LocalVideoStats stats) override;
    void onLocalAudioStats(rtc::LocalAudioStats stats) override;
    void onRemoteVideoStats(rtc::RemoteVideoStats stats) override;
    void onRemoteAudioStats(rtc::RemoteAudioStats stats) override;
    void onNetworkQuality(unsigned int uid, int txQuality, int rxQuality) override;

  private:
    void add(std::string text);

    mutable std::mutex m_mutex;  // guards m_texts and m_onError
    std::vector<std::string> m_texts;
    std::function<void()> m_onError;
};

// The simulated engine behind the newest vendor engine; 0 when there is none.
std::uint64_t newestSimEngine();

// Raises the vendor event on the newest vendor engine and waits until it has been handled.
void raiseEvent(std::string kind, sim::Args args = {}, sim::UserId user = 0,
                std::vector<std::uint8_t> bytes = {});

class TTTEvents : public TTTTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The messages that `event` of the event sink logged, as "LEVEL message".
    static std::vector<std::string> sinkMessagesOf(const std::string& event);

    TTTEventRecorder m_seen;
};

}  // namespace corvane::test
