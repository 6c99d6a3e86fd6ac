// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_video_multi.h"

namespace rtc {

VolcRtcVideoMulti::VolcRtcVideoMulti() = default;
VolcRtcVideoMulti::~VolcRtcVideoMulti() = default;

int VolcRtcVideoMulti::init(const char*) {
    return -1;
}

int VolcRtcVideoMulti::joinRoom(const std::string&, const std::string&, const std::string&) {
    return -1;
}

int VolcRtcVideoMulti::leaveRoom() {
    return -1;
}

void VolcRtcVideoMulti::destroy() {}

bool VolcRtcVideoMulti::isInRoom() {
    return false;
}

void VolcRtcVideoMulti::muteLocalAudio(bool) {}

void VolcRtcVideoMulti::muteLocalVideo(bool) {}

int VolcRtcVideoMulti::pushAudioFrame(bytertc::IAudioFrame&) {
    return -1;
}

int VolcRtcVideoMulti::pushVideoFrame(bytertc::IVideoFrame*) {
    return -1;
}

void VolcRtcVideoMulti::onWarning(int) {}

void VolcRtcVideoMulti::onError(int) {}

void VolcRtcVideoMulti::onConnectionStateChanged(bytertc::ConnectionState) {}

void VolcRtcVideoMulti::onAudioDeviceStateChanged(const char*, int, int, int) {}

void VolcRtcVideoMulti::onMediaDeviceWarning(const char*, int, int) {}

void VolcRtcVideoMulti::onLocalAudioStateChanged(int, int) {}

void VolcRtcVideoMulti::onUserStartAudioCapture(const char*, const char*) {}

void VolcRtcVideoMulti::onUserStopAudioCapture(const char*, const char*) {}

void VolcRtcVideoMulti::onFirstLocalAudioFrame(bytertc::StreamIndex) {}

void VolcRtcVideoMulti::onRoomStateChanged(const char*, const char*, int, const char*) {}

void VolcRtcVideoMulti::onLeaveRoom(const bytertc::RoomStats&) {}

void VolcRtcVideoMulti::onTokenWillExpire() {}

void VolcRtcVideoMulti::onUserJoined(const bytertc::UserInfo&, int) {}

void VolcRtcVideoMulti::onUserLeave(const char*, int) {}

}  // namespace rtc
