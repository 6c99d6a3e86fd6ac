// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_engine.h"

namespace rtc {

IPlayoutManager* TTTEngine::getNewPlayoutManager() { return nullptr; }

IMicManager* TTTEngine::getNewMicManager() { return nullptr; }

IVideoDeviceManager* TTTEngine::getNewVideoDeviceManager() { return nullptr; }

bool TTTEngine::enableAudioVolumeIndication(int) { return false; }

int TTTEngine::setAVSyncSource(unsigned int) { return -1; }

int TTTEngine::adjustRecordingSignalVolume(int) { return -1; }

int TTTEngine::adjustPlaybackSignalVolume(int) { return -1; }

void TTTEngine::setDualStreamParameter(int, int, int, int) {}

int TTTEngine::enableDualStreamMode(bool) { return -1; }

int TTTEngine::setRemoteSubscribeFallbackOption(int) { return -1; }

int TTTEngine::setRemoteVideoStreamType(unsigned int, REMOTE_VIDEO_STREAM_TYPE) { return -1; }

int TTTEngine::applyRemoteStreamSubscribeAdvice(unsigned int, REMOTE_VIDEO_STREAM_TYPE) { return -1; }

int TTTEngine::setBusinessUserRole(int) { return -1; }

bool TTTEngine::parseToken(const char*, unsigned long long&, unsigned long long&) { return false; }

int TTTEngine::getEngineType() { return -1; }

int TTTEngine::setRotationApplied(bool) { return -1; }

int TTTEngine::setRemoteUserPriority(unsigned int, int) { return -1; }

int TTTEngine::checkFeatureSupport(int) { return -1; }

void TTTEngine::setRemoteMirror(unsigned int, bool) {}

void TTTEngine::setSubscribeOption(bool, bool) {}

void TTTEngine::SetEncodeFrameCallback(bool) {}

int TTTEngine::setServerAddr(const char*, unsigned short) { return -1; }

void TTTEngine::disableAutoControlMicrophone() {}

}  // namespace rtc
