// Built as C++11 with every warning: the public headers must stay usable by older applications.
#include "corvane/corvane.h"

namespace {

// An application's handler overrides only what it needs.
class Handler : public rtc::IRTCEngineEventHandler {
  public:
    void onJoinedRoom(unsigned int uid, const char* roomId) override {
        lastUid = uid;
        lastRoom = roomId;
    }
    unsigned int lastUid = 0;
    const char* lastRoom = nullptr;
};

}  // namespace

int cxx11HeaderUse() {
    Handler handler;
    handler.onJoinedRoom(1, "room");
    rtc::LiveTranscoding transcoding;
    transcoding.users.push_back(rtc::TranscodingUser());
    const rtc::RTCStats stats;
    const rtc::ScreenCaptureParameters capture;
    return static_cast<int>(handler.lastUid) + transcoding.width + stats.gatewayRtt + capture.width;
}
