#pragma once
// Records the engine events of the type-8 adapter as "name(arg, arg, ...)" texts, for tests that
// raise the vendor's events on their own thread and compare what the application heard, in order.

#include <algorithm>
#include <initializer_list>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/events.h"

namespace corvane::test {

class VolcEventRecorder : public rtc::IRTCEngineEventHandler {
  public:
    using rtc::IRTCEngineEventHandler::onAudioVolume;

    std::vector<std::string> events() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    // The events whose callback is one of `names`, in order: the vendor raises others of its own.
    std::vector<std::string> only(std::initializer_list<std::string_view> names) const {
        std::vector<std::string> found;
        for (const std::string& event : events()) {
            const std::string_view name = std::string_view(event).substr(0, event.find('('));
            if (std::find(names.begin(), names.end(), name) != names.end()) {
                found.push_back(event);
            }
        }
        return found;
    }
    void clear() {
        std::lock_guard lock(m_mutex);
        m_events.clear();
    }

    void onJoinedRoom(unsigned int uid, const char* roomId) override { add("onJoinedRoom", uid, roomId); }
    void onLeaveRoom() override { add("onLeaveRoom"); }
    void onUserJoined(unsigned int uid) override { add("onUserJoined", uid); }
    void onUserOffline(unsigned int uid) override { add("onUserOffline", uid); }
    void onConnectionStateChanged(rtc::RTC_CONNECTION_STATE_TYPE state, const char* reason) override {
        add("onConnectionStateChanged", state, reason);
    }
    void onLastMileQuality(rtc::NETWORK_QUALITY_TYPE quality) override { add("onLastMileQuality", quality); }
    void onAudioDeviceStateChanged(const char* deviceId, rtc::RTC_MEDIA_DEVICE_TYPE type,
                                   rtc::RTC_MEDIA_DEVICE_STATE_TYPE state) override {
        add("onAudioDeviceStateChanged", deviceId, type, state);
    }
    void onVideoDeviceStateChanged(const char* deviceId, rtc::RTC_MEDIA_DEVICE_TYPE type,
                                   rtc::RTC_MEDIA_DEVICE_STATE_TYPE state) override {
        add("onVideoDeviceStateChanged", deviceId, type, state);
    }
    void onFirstLocalVideoFrame(int width, int height) override {
        add("onFirstLocalVideoFrame", width, height);
    }
    void onFirstLocalAudioFrame() override { add("onFirstLocalAudioFrame"); }
    void onFirstRemoteVideoFrame(unsigned int uid, int width, int height) override {
        add("onFirstRemoteVideoFrame", uid, width, height);
    }
    void onFirstRemoteAudioFrame(unsigned int uid) override { add("onFirstRemoteAudioFrame", uid); }
    void onUserMuteVideo(unsigned int uid, bool muted) override { add("onUserMuteVideo", uid, muted); }
    void onUserMuteAudio(unsigned int uid, bool muted) override { add("onUserMuteAudio", uid, muted); }
    void onUserEnableVideo(unsigned int uid, bool enabled) override {
        add("onUserEnableVideo", uid, enabled);
    }
    void onActiveSpeaker(unsigned int uid) override { add("onActiveSpeaker", uid); }
    void onAudioVolume(unsigned int uid, unsigned int volume, int voiceActivity) override {
        add("onAudioVolume", uid, volume, voiceActivity);
    }
    void onError(rtc::RTC_RET_CODE code, const char* message) override { add("onError", code, message); }
    void onDeviceError(int kind, const char* name, int code, const char* id) override {
        add("onDeviceError", kind, name, code, id);
    }
    void onRTCStats(const rtc::RTCStats& stats) override {
        add("onRTCStats", stats.rxAudioKBitRate, stats.rxPacketLossRate, stats.cpuAppUsage,
            stats.memoryAppUsageInKbytes, stats.userCount);
    }
    void onSeiTimestampArrived(unsigned int uid, unsigned long long timestamp) override {
        add("onSeiTimestampArrived", uid, timestamp);
    }
    void onRemoteAudioStateChanged(unsigned int uid, rtc::REMOTE_AUDIO_STATE state,
                                   rtc::REMOTE_AUDIO_STATE_REASON reason, int elapsed) override {
        add("onRemoteAudioStateChanged", uid, state, reason, elapsed);
    }
    void onRemoteVideoStateChanged(unsigned int uid, rtc::RTC_REMOTE_VIDEO_STATE state,
                                   rtc::RTC_REMOTE_VIDEO_STATE_REASON reason, int elapsed) override {
        add("onRemoteVideoStateChanged", uid, state, reason, elapsed);
    }
    void onLocalVideoStateChanged(rtc::RTC_LOCAL_VIDEO_STREAM_STATE state,
                                  rtc::RTC_LOCAL_VIDEO_STREAM_ERROR error) override {
        add("onLocalVideoStateChanged", state, error);
    }
    void onLocalAudioStateChanged(rtc::RTC_LOCAL_AUDIO_STREAM_STATE state,
                                  rtc::RTC_LOCAL_AUDIO_STREAM_ERROR error) override {
        add("onLocalAudioStateChanged", state, error);
    }
    void onEngineChangeNotify() override { add("onEngineChangeNotify"); }
    // The time of a buffering event is the wall clock's; only its presence is recorded.
    void onVideoBufferingStateChanged(unsigned int uid, rtc::VIDEO_BUFFERING_STATE state,
                                      long long) override {
        add("onVideoBufferingStateChanged", uid, state);
    }
    void onLocalVideoStats(rtc::LocalVideoStats stats) override {
        add("onLocalVideoStats", stats.sentBitrate, stats.frameWidth, stats.frameHeight, stats.vRtt);
    }
    void onLocalAudioStats(rtc::LocalAudioStats stats) override {
        add("onLocalAudioStats", stats.sentBitrateKbps, stats.rttMs, stats.audioLossRate);
    }
    void onRemoteVideoStats(rtc::RemoteVideoStats stats) override {
        add("onRemoteVideoStats", stats.uid, stats.width, stats.height, stats.frameRate,
            stats.receivedBitrateKbps);
    }
    void onStreamMessage(unsigned int uid, const char* data, unsigned int length) override {
        add("onStreamMessage", uid, std::string(data, length));
    }
    void onRTCMessage(unsigned int uid, const char* message, unsigned long long timestamp) override {
        add("onRTCMessage", uid, message, timestamp);
    }
    void onAudioDeviceVolumeChanged(unsigned char type, int volume, bool muted) override {
        add("onAudioDeviceVolumeChanged", static_cast<int>(type), volume, muted);
    }
    void onAudioPublishStateChange(const char* roomId, rtc::STREAM_PUBLISH_STATE oldState,
                                   rtc::STREAM_PUBLISH_STATE newState, int elapsed) override {
        add("onAudioPublishStateChange", roomId, oldState, newState, elapsed);
    }
    void onVideoPublishStateChange(const char* roomId, rtc::STREAM_PUBLISH_STATE oldState,
                                   rtc::STREAM_PUBLISH_STATE newState, int elapsed) override {
        add("onVideoPublishStateChange", roomId, oldState, newState, elapsed);
    }
    void onAudioSubscribeStateChange(const char* roomId, unsigned int uid,
                                     rtc::STREAM_SUBSCRIBE_STATE oldState,
                                     rtc::STREAM_SUBSCRIBE_STATE newState, int elapsed) override {
        add("onAudioSubscribeStateChange", roomId, uid, oldState, newState, elapsed);
    }
    void onVideoSubscribeStateChange(const char* roomId, unsigned int uid,
                                     rtc::STREAM_SUBSCRIBE_STATE oldState,
                                     rtc::STREAM_SUBSCRIBE_STATE newState, int elapsed) override {
        add("onVideoSubscribeStateChange", roomId, uid, oldState, newState, elapsed);
    }

  private:
    static void put(std::ostringstream& out, const char* text) { out << (text != nullptr ? text : "null"); }
    static void put(std::ostringstream& out, bool value) { out << (value ? "true" : "false"); }
    template <typename T>
    static void put(std::ostringstream& out, const T& value) {
        out << value;
    }

    template <typename... Args>
    void add(const char* name, const Args&... args) {
        std::ostringstream out;
        out << name << "(";
        [[maybe_unused]] const char* separator = "";
        ((out << separator, put(out, args), separator = ", "), ...);
        out << ")";
        std::lock_guard lock(m_mutex);
        m_events.push_back(out.str());
    }

    mutable std::mutex m_mutex;  // guards m_events
    std::vector<std::string> m_events;
};

}  // namespace corvane::test
