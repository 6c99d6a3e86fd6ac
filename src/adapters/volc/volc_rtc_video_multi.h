#pragma once
// rtc::VolcRtcVideoMulti, the relay engine: a second vendor engine that joins one other room and
// publishes there the camera and microphone frames that the main engine pushes into it. Its own
// events are only logged.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "adapters/volc/volc_vendor_ptr.h"
#include "bytertc/rtc_video.h"

namespace rtc {

class VolcRtcVideoMulti : public bytertc::IRTCVideoEventHandler, public bytertc::IRTCRoomEventHandler {
  public:
    VolcRtcVideoMulti();
    ~VolcRtcVideoMulti() override;
    VolcRtcVideoMulti(const VolcRtcVideoMulti&) = delete;
    VolcRtcVideoMulti& operator=(const VolcRtcVideoMulti&) = delete;

    // 0 once the second engine exists (also when it did already), -1 when it cannot be made; a
    // failed call may be repeated.
    int init(const char* appId);
    // Replaces any relay room by one for `roomId` and joins it, subscribing to nothing and publishing
    // what the mutes leave on. The vendor's join result; -1 without an engine or when no room can be
    // made for the id.
    int joinRoom(const std::string& token, const std::string& roomId, const std::string& userId);
    // Leaves and destroys the relay room, so that nothing more is sent; the engine stays. 0; -1
    // without an engine.
    int leaveRoom();
    // Frees the relay room and the second engine; the object is not used afterwards. Its owner then
    // deletes it.
    void destroy();
    // Both the engine and a room exist, joined or not.
    bool isInRoom();
    // Kept also while no room exists: the next join publishes with them.
    void muteLocalAudio(bool mute);
    void muteLocalVideo(bool mute);
    // On the capture threads of the main engine. The vendor's result; -1 without an engine or a
    // room, or for a frame that holds nothing. The caller keeps the frame.
    int pushAudioFrame(bytertc::IAudioFrame& frame);
    int pushVideoFrame(bytertc::IVideoFrame* frame);

    // ---- the second engine's events, logged only ----
    void onWarning(int warn) override;
    void onError(int err) override;
    void onConnectionStateChanged(bytertc::ConnectionState state) override;
    void onAudioDeviceStateChanged(const char* deviceId, int deviceType, int deviceState,
                                   int deviceError) override;
    void onMediaDeviceWarning(const char* deviceId, int deviceType, int warning) override;
    void onLocalAudioStateChanged(int state, int error) override;
    void onUserStartAudioCapture(const char* roomId, const char* userId) override;
    void onUserStopAudioCapture(const char* roomId, const char* userId) override;
    void onFirstLocalAudioFrame(bytertc::StreamIndex index) override;
    void onRoomStateChanged(const char* roomId, const char* uid, int state, const char* extraInfo) override;
    void onLeaveRoom(const bytertc::RoomStats& stats) override;
    void onTokenWillExpire() override;
    void onUserJoined(const bytertc::UserInfo& userInfo, int elapsed) override;
    void onUserLeave(const char* uid, int reason) override;

  private:
    // Guards m_rtcVideo, m_rtcRoom and the audio copy buffer: the capture threads push while the
    // application's thread joins, leaves or destroys.
    std::mutex m_mutex;
    bytertc::IRTCVideo* m_rtcVideo = nullptr;  // destroyed with destroyRTCVideoMulti
    VolcRoomPtr m_rtcRoom;
    std::unique_ptr<std::uint8_t[]> m_audioBuffer;
    int m_audioBufferSize = 0;  // bytes
    bool m_audioMuted = false;
    bool m_videoMuted = false;

    void destroyRoom();    // with m_mutex held
    void destroyVendor();  // the room, then the vendor engine; with m_mutex held
};

}  // namespace rtc
