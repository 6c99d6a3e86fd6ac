// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_engine.h"

namespace rtc {

void TTTEngine::userJoinedJamReport(unsigned, const std::string&) {}

void TTTEngine::findDumpFolder() {}

bool TTTEngine::dumpEnabled() { return false; }

void TTTEngine::dumpRemoteVideo(TTTRtc::UserId, const TTTRtc::VideoFrame&) {}

void TTTEngine::dumpLocalMix(const TTTRtc::AudioFrame&) {}

void TTTEngine::dumpRemoteAudio(TTTRtc::UserId, const TTTRtc::AudioFrame&) {}

}  // namespace rtc
