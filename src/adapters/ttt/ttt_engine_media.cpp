// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_engine.h"

namespace rtc {

int TTTEngine::enableLocalVideo(bool) { return -1; }

int TTTEngine::enableLocalAudio(bool) { return -1; }

void TTTEngine::muteLocalVideo(bool) {}

void TTTEngine::muteLocalAudio(bool) {}

void TTTEngine::muteRemoteVideo(unsigned int, bool) {}

void TTTEngine::muteRemoteAudio(unsigned int, bool) {}

void TTTEngine::muteAllRemoteVideo(bool) {}

void TTTEngine::muteAllRemoteAudio(bool) {}

int TTTEngine::setDefaultMuteAllRemoteAudioStreams(bool) { return -1; }

int TTTEngine::setDefaultMuteAllRemoteVideoStreams(bool) { return -1; }

void TTTEngine::setRemoteVolume(unsigned int, int, const char*) {}

void TTTEngine::setupLocalVideo(WindowIdType) {}

void TTTEngine::setLocalRenderMode(RTC_VIDEO_RENDER_MODE) {}

void TTTEngine::startPreview() {}

void TTTEngine::stopPreview() {}

void TTTEngine::setupRemoteVideo(unsigned int, WindowIdType, const char*) {}

void TTTEngine::setRemoteRenderMode(unsigned int, RTC_VIDEO_RENDER_MODE) {}

void TTTEngine::setVideoResolution(RTC_VIDEO_RESOLUTION) {}

int TTTEngine::setVideoResolution(int, int) { return -1; }

int TTTEngine::setAudioEncoderConfiguration(int, int) { return -1; }

void TTTEngine::setVideoBitrate(int) {}

void TTTEngine::setVideoFps(unsigned int) {}

void TTTEngine::setMirror(bool) {}

void TTTEngine::setAudioRecordedParam(unsigned int, unsigned int, int) {}

int TTTEngine::enableLastmileTest() { return -1; }

int TTTEngine::disableLastmileTest() { return -1; }

}  // namespace rtc
