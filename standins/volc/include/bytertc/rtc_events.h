#pragma once
// The callbacks of the engine and of its rooms. Every callback comes on one of the engine's own
// threads, never from inside a call, and none after the engine is destroyed or the handler replaced.
// Every body is empty by default.

#include "bytertc/rtc_stats.h"
#include "bytertc/rtc_types.h"

namespace bytertc {

class IRTCVideoEventHandler {
  public:
    virtual ~IRTCVideoEventHandler() = default;

    virtual void onWarning(int warn) { (void)warn; }
    virtual void onError(int err) { (void)err; }
    virtual void onAudioDeviceStateChanged(const char* device_id, int device_type, int device_state,
                                           int device_error) {
        (void)device_id, (void)device_type, (void)device_state, (void)device_error;
    }
    virtual void onVideoDeviceStateChanged(const char* device_id, int device_type, int device_state,
                                           int device_error) {
        (void)device_id, (void)device_type, (void)device_state, (void)device_error;
    }
    virtual void onMediaDeviceWarning(const char* device_id, int device_type, int warning) {
        (void)device_id, (void)device_type, (void)warning;
    }
    virtual void onAudioDeviceVolumeChanged(int device_type, int volume, bool muted) {
        (void)device_type, (void)volume, (void)muted;
    }
    virtual void onFirstLocalAudioFrame(StreamIndex index) { (void)index; }
    virtual void onFirstLocalVideoFrameCaptured(StreamIndex index, VideoFrameInfo info) {
        (void)index, (void)info;
    }
    virtual void onLocalAudioStateChanged(int state, int error) { (void)state, (void)error; }
    virtual void onLocalVideoStateChanged(StreamIndex index, int state, int error) {
        (void)index, (void)state, (void)error;
    }
    virtual void onLocalVideoSizeChanged(StreamIndex index, const VideoFrameInfo& info) {
        (void)index, (void)info;
    }
    virtual void onFirstRemoteAudioFrame(const RemoteStreamKey& key) { (void)key; }
    virtual void onFirstRemoteVideoFrameDecoded(const RemoteStreamKey& key, const VideoFrameInfo& info) {
        (void)key, (void)info;
    }
    virtual void onRemoteVideoSizeChanged(RemoteStreamKey key, const VideoFrameInfo& info) {
        (void)key, (void)info;
    }
    virtual void onRemoteAudioStateChanged(const RemoteStreamKey& key, int state, int reason) {
        (void)key, (void)state, (void)reason;
    }
    virtual void onRemoteVideoStateChanged(const RemoteStreamKey& key, int state, int reason) {
        (void)key, (void)state, (void)reason;
    }
    virtual void onUserStartVideoCapture(const char* room_id, const char* user_id) {
        (void)room_id, (void)user_id;
    }
    virtual void onUserStopVideoCapture(const char* room_id, const char* user_id) {
        (void)room_id, (void)user_id;
    }
    virtual void onUserStartAudioCapture(const char* room_id, const char* user_id) {
        (void)room_id, (void)user_id;
    }
    virtual void onUserStopAudioCapture(const char* room_id, const char* user_id) {
        (void)room_id, (void)user_id;
    }
    virtual void onActiveSpeaker(const char* room_id, const char* user_id) { (void)room_id, (void)user_id; }
    virtual void onRemoteAudioPropertiesReport(const RemoteAudioPropertiesInfo* infos, int count,
                                               int total_remote_volume) {
        (void)infos, (void)count, (void)total_remote_volume;
    }
    virtual void onLocalAudioPropertiesReport(const LocalAudioPropertiesInfo* infos, int count) {
        (void)infos, (void)count;
    }
    virtual void onConnectionStateChanged(ConnectionState state) { (void)state; }
    virtual void onNetworkDetectionResult(int type, int quality, int rtt, double lost_rate, int bitrate,
                                          int jitter) {
        (void)type, (void)quality, (void)rtt, (void)lost_rate, (void)bitrate, (void)jitter;
    }
    // SEI carried with a remote user's main video.
    virtual void onSEIMessageReceived(RemoteStreamKey key, const std::uint8_t* message, int length) {
        (void)key, (void)message, (void)length;
    }
    virtual void onSysStats(const SysStats& stats) { (void)stats; }
};

class IRTCRoomEventHandler {
  public:
    virtual ~IRTCRoomEventHandler() = default;

    // extra_info is a JSON object; on a join it holds "elapsed" (ms) and "join_type" (0 first, 1 again).
    virtual void onRoomStateChanged(const char* room_id, const char* uid, int state, const char* extra_info) {
        (void)room_id, (void)uid, (void)state, (void)extra_info;
    }
    virtual void onLeaveRoom(const RoomStats& stats) { (void)stats; }
    virtual void onUserJoined(const UserInfo& user_info, int elapsed) { (void)user_info, (void)elapsed; }
    virtual void onUserLeave(const char* uid, int reason) { (void)uid, (void)reason; }
    virtual void onStreamAdd(const StreamInfo& stream) { (void)stream; }
    virtual void onUserPublishStreamAudio(const char* room_id, const char* uid, bool is_publish) {
        (void)room_id, (void)uid, (void)is_publish;
    }
    virtual void onUserPublishStreamVideo(const char* room_id, const char* uid, bool is_publish) {
        (void)room_id, (void)uid, (void)is_publish;
    }
    virtual void onAudioPublishStateChanged(const char* room_id, const char* uid, int state, int reason) {
        (void)room_id, (void)uid, (void)state, (void)reason;
    }
    virtual void onVideoPublishStateChanged(const char* room_id, const char* uid, int state, int reason) {
        (void)room_id, (void)uid, (void)state, (void)reason;
    }
    virtual void onAudioSubscribeStateChanged(const char* room_id, const char* uid, int state, int reason) {
        (void)room_id, (void)uid, (void)state, (void)reason;
    }
    virtual void onVideoSubscribeStateChanged(const char* room_id, const char* uid, int state, int reason) {
        (void)room_id, (void)uid, (void)state, (void)reason;
    }
    virtual void onTokenWillExpire() {}
    virtual void onRoomStats(const RoomStats& stats) { (void)stats; }
    virtual void onLocalStreamStats(const LocalStreamStats& stats) { (void)stats; }
    virtual void onRemoteStreamStats(const RemoteStreamStats& stats) { (void)stats; }
    virtual void onNetworkQuality(const NetworkQualityStats& local, const NetworkQualityStats* remotes,
                                  int count) {
        (void)local, (void)remotes, (void)count;
    }
    virtual void onRoomBinaryMessageReceived(const char* uid, int size, const std::uint8_t* message) {
        (void)uid, (void)size, (void)message;
    }
    virtual void onForwardStreamStateChanged(const ForwardStreamStateInfo* infos, int count) {
        (void)infos, (void)count;
    }
};

// Progress of stream pushes.
class ITranscoderObserver {
  public:
    virtual ~ITranscoderObserver() = default;
    virtual void onStreamMixingEvent(int event, const char* task_id, int error, int mix_type) {
        (void)event, (void)task_id, (void)error, (void)mix_type;
    }
    virtual void onMixingAudioFrame(const char* task_id) { (void)task_id; }
    virtual void onMixingVideoFrame(const char* task_id) { (void)task_id; }
    virtual void onMixingDataFrame(const char* task_id) { (void)task_id; }
    virtual void onCacheSyncVideoFrames(const char* task_id) { (void)task_id; }
};

}  // namespace bytertc
