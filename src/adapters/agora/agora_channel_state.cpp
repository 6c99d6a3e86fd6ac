#include "adapters/agora/agora_channel_state.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace rtc::agora_channel {

namespace {

struct Shared {
    std::mutex mutex;  // guards both members
    std::string callId;
    std::vector<unsigned> mutedRemoteVideo;
};

Shared& shared() {
    static Shared* state = new Shared;  // never destroyed: sinks may use it while the process ends
    return *state;
}

}  // namespace

std::string callId() {
    std::lock_guard lock(shared().mutex);
    return shared().callId;
}

void setCallId(const char* text) {
    if (text == nullptr) {
        return;
    }
    std::lock_guard lock(shared().mutex);
    shared().callId = text;
}

void clearMutedRemoteVideo() {
    std::lock_guard lock(shared().mutex);
    shared().mutedRemoteVideo.clear();
}

void setRemoteVideoMuted(unsigned uid, bool muted) {
    std::lock_guard lock(shared().mutex);
    auto& uids = shared().mutedRemoteVideo;
    const auto found = std::find(uids.begin(), uids.end(), uid);
    if (muted && found == uids.end()) {
        uids.push_back(uid);
    } else if (!muted && found != uids.end()) {
        uids.erase(found);
    }
}

bool isRemoteVideoMuted(unsigned uid) {
    std::lock_guard lock(shared().mutex);
    const auto& uids = shared().mutedRemoteVideo;
    return std::find(uids.begin(), uids.end(), uid) != uids.end();
}

}  // namespace rtc::agora_channel
