#include "adapters/shared/stream_state_delivery.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace corvane::adapters {
namespace {

// Writes each callback as "name channel uid old new elapsed" (the fields it has).
class CallbackLog : public rtc::IRTCChannelEventHandler {
  public:
    std::vector<std::string> calls;

    void onAudioPublishStateChange(const char* channelId, rtc::STREAM_PUBLISH_STATE oldState,
                                   rtc::STREAM_PUBLISH_STATE newState, int elapsed) override {
        add("audioPublish", channelId, {oldState, newState, elapsed});
    }
    void onVideoPublishStateChange(const char* channelId, rtc::STREAM_PUBLISH_STATE oldState,
                                   rtc::STREAM_PUBLISH_STATE newState, int elapsed) override {
        add("videoPublish", channelId, {oldState, newState, elapsed});
    }
    void onAudioSubscribeStateChange(const char* channelId, unsigned uid,
                                     rtc::STREAM_SUBSCRIBE_STATE oldState,
                                     rtc::STREAM_SUBSCRIBE_STATE newState, int elapsed) override {
        add("audioSubscribe", channelId, {static_cast<long long>(uid), oldState, newState, elapsed});
    }
    void onVideoSubscribeStateChange(const char* channelId, unsigned uid,
                                     rtc::STREAM_SUBSCRIBE_STATE oldState,
                                     rtc::STREAM_SUBSCRIBE_STATE newState, int elapsed) override {
        add("videoSubscribe", channelId, {static_cast<long long>(uid), oldState, newState, elapsed});
    }
    void onAudioBufferingStateChanged(unsigned uid, rtc::AUDIO_BUFFERING_STATE state, long long at) override {
        add("audioBuffering", "-", {static_cast<long long>(uid), state, at});
    }
    void onVideoBufferingStateChanged(unsigned uid, rtc::VIDEO_BUFFERING_STATE state, long long at) override {
        add("videoBuffering", "-", {static_cast<long long>(uid), state, at});
    }

  private:
    void add(const std::string& name, const char* channelId, std::initializer_list<long long> values) {
        std::string call = name + " " + channelId;
        for (const long long value : values) {
            call += ' ';
            call += std::to_string(value);
        }
        calls.push_back(call);
    }
};

TEST(StreamStateDelivery, EachStateReachesTheCallbackOfItsMediumWithItsValues) {
    CallbackLog log;
    deliverPublishState(log, MediaType::Audio, "room", 1, 2, 10);
    deliverPublishState(log, MediaType::Video, "room", 2, 3, 20);
    deliverSubscribeState(log, MediaType::Audio, "room", 7, 3, 1, 30);
    deliverSubscribeState(log, MediaType::Video, "room", 8, 2, 3, 40);
    deliverBufferingState(log, StallMedia::Audio, 9, 0, 1000);
    deliverBufferingState(log, StallMedia::Video, 9, 1, 2000);
    EXPECT_EQ(log.calls, (std::vector<std::string>{
                             "audioPublish room 1 2 10",
                             "videoPublish room 2 3 20",
                             "audioSubscribe room 7 3 1 30",
                             "videoSubscribe room 8 2 3 40",
                             "audioBuffering - 9 0 1000",
                             "videoBuffering - 9 1 2000",
                         }));
}

}  // namespace
}  // namespace corvane::adapters
