// rtc::RTCEngine: initialisation paths and room entry.
//
// Not yet served: the initialisation paths, joinRoom and parseToken need the engine adapters and
// the token reader; until they come, each answers its failure value without effect.
#include "facade/rtc_engine.h"

namespace rtc {

int RTCEngine::initWithToken(const char* /*token*/, InitResultCallback callback) {
    constexpr int kRefused = 1;
    if (callback != nullptr) {
        callback(kRefused);
    }
    return kRefused;
}

int RTCEngine::init(const RTCEngineParam* /*param*/) { return 1; }

IRTCChannel* RTCEngine::initChannelToken(const char* /*token*/, InitResultCallback callback) {
    constexpr int kRefused = 1;
    if (callback != nullptr) {
        callback(kRefused);
    }
    return nullptr;
}

int RTCEngine::initWithEngineInfo(const char* /*token*/, const char* /*appId*/, const char* /*roomId*/,
                                  unsigned int /*userId*/, int /*engineType*/) {
    return 1;
}

IRTCChannel* RTCEngine::initWithChannelInfo(const char* /*token*/, const char* /*appId*/,
                                            const char* /*channelId*/, unsigned int /*userId*/,
                                            int /*engineType*/) {
    return nullptr;
}

bool RTCEngine::joinRoom() { return false; }

bool RTCEngine::parseToken(const char* /*token*/, unsigned long long& /*roomId*/, unsigned long long& /*userId*/) {
    return false;
}

}  // namespace rtc
