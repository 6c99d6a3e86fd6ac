#pragma once
// The application's side of a call as the contract sees it: event handlers that write every
// callback to an EventLog, with hooks through which a test calls the engine from inside a callback,
// and frame observers that count what they receive.

#include <atomic>
#include <functional>

#include "contract/event_log.h"
#include "corvane/corvane.h"

namespace corvane::contract {

class EngineEvents : public rtc::IRTCEngineEventHandler {
  public:
    EventLog log;
    // Set before the handler is registered; called on the engine's thread after the line is logged.
    std::function<void()> joinedHook;
    std::function<void(int code)> errorHook;

    void onJoinedRoom(unsigned int uid, const char* roomId) override;
    void onLeaveRoom() override;
    void onUserJoined(unsigned int uid) override;
    void onUserOffline(unsigned int uid) override;
    void onConnectionStateChanged(rtc::RTC_CONNECTION_STATE_TYPE state, const char* reason) override;
    void onError(rtc::RTC_RET_CODE code, const char* message) override;
    void onSeiTimestampArrived(unsigned int uid, unsigned long long timestamp) override;
    void onStreamMessage(unsigned int uid, const char* data, unsigned int length) override;
    void onRtmpStreamingStateChanged(const char* url, rtc::RTMP_STREAM_PUBLISH_STATE state,
                                     rtc::RTMP_STREAM_PUBLISH_ERROR error) override;
    void onChannelMediaRelayStateChanged(rtc::CHANNEL_MEDIA_RELAY_STATE state,
                                         rtc::CHANNEL_MEDIA_RELAY_ERROR error) override;
    void onEngineChangeNotify() override;
};

class ChannelEvents : public rtc::IRTCChannelEventHandler {
  public:
    EventLog log;
    // Set before the handler is registered; called on the engine's thread after the line is logged.
    std::function<void()> joinedHook;

    void onJoinChannelSuccess(const char* channelId, unsigned int uid) override;
    void onLeaveChannel(const char* channelId) override;
    void onUserJoined(const char* channelId, unsigned int uid) override;
    void onUserOffline(const char* channelId, unsigned int uid) override;
    void onChannelError(const char* channelId, int code, const char* message) override;
    void onSeiTimestampArrived(const char* channelId, unsigned int uid,
                               unsigned long long timestamp) override;
    void onStreamMessage(unsigned int uid, const char* data, unsigned int length) override;
};

class VideoFrames : public rtc::IVideoFrameObserver {
  public:
    std::atomic<int> captured{0};
    std::atomic<int> rendered{0};
    std::atomic<unsigned> renderedUser{0};
    std::atomic<int> renderedWidth{0};

    bool onCaptureVideoFrame(rtc::VideoFrame& frame) override;
    bool onScaleRenderVideoFrame(rtc::VideoFrame& frame) override;
    bool onRenderVideoFrame(unsigned int uid, rtc::VideoFrame& frame) override;
    bool onPreEncodeVideoFrame(rtc::VideoFrame& frame) override;
    bool onEncodedVideoFrame(rtc::EncodedVideoFrameInfo* info) override;
};

class AudioFrames : public rtc::IAudioFrameObserver {
  public:
    std::atomic<int> recorded{0};
    std::atomic<int> played{0};

    bool onRecordAudioFrame(rtc::AudioFrame& frame) override;
    bool onPlaybackAudioFrame(rtc::AudioFrame& frame) override;
    bool onMixedAudioFrame(rtc::AudioFrame& frame) override;
    bool onUserAudioFrame(unsigned int uid, rtc::AudioFrame& frame) override;
    bool onAudioFrameExtra(const char* channelId, unsigned int uid, rtc::AudioFrame& frame) override;
};

}  // namespace corvane::contract
