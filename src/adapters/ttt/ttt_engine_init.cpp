// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_engine.h"

namespace rtc {

int TTTEngine::initWithToken(const char*, InitResultCallback) { return -1; }

int TTTEngine::init(const RTCEngineParam*) { return -1; }

IRTCChannel* TTTEngine::initChannelToken(const char*, InitResultCallback) { return nullptr; }

int TTTEngine::initWithEngineInfo(const char*, const char*, const char*, unsigned int, int) { return -1; }

IRTCChannel* TTTEngine::initWithChannelInfo(const char*, const char*, const char*, unsigned int, int) {
    return nullptr;
}

bool TTTEngine::init() { return false; }

}  // namespace rtc
