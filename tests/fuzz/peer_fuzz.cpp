// What a peer sends, through the adapters: each input reaches the main room and an additional
// channel of every engine type as an in-band message and as SEI data, and is handled by the
// adapter's own path to the application's handlers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/ttt/ttt_engine.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "corvane/channel.h"
#include "corvane/events.h"
#include "sim/control.h"

namespace {

constexpr const char* kRoom = "4711";
constexpr const char* kChannel = "4712";
constexpr unsigned kUser = 1234;
constexpr sim::UserId kPeer = 77;
// The simulation keeps every call and every arrival for tests to read: forgotten now and then.
constexpr int kInputsBetweenResets = 1000;

struct Callbacks : rtc::IRTCEngineEventHandler {};
struct ChannelCallbacks : rtc::IRTCChannelEventHandler {};

struct Engine {
    std::unique_ptr<rtc::BaseRtcEngine> adapter;
    rtc::IRTCChannel* channel = nullptr;  // kept for the whole run
};

Callbacks callbacks;
ChannelCallbacks channelCallbacks;
std::vector<Engine>* engines = nullptr;

void join(Engine& engine, int type) {
    engine.adapter->registerEventHandler(&callbacks);
    engine.adapter->initWithEngineInfo("join", "fuzz-app", kRoom, kUser, type);
    engine.adapter->joinRoom();
    engine.channel = engine.adapter->initWithChannelInfo("join", "fuzz-app", kChannel, kUser, type);
    if (engine.channel != nullptr) {
        engine.channel->registerChannelEventHandler(&channelCallbacks);
        engine.channel->joinChannel();
    }
}

// Waits until every engine has delivered what it was sent, so that a fault belongs to its input.
void settleAll() {
    for (const sim::control::EngineInfo& engine : sim::control::engines()) {
        sim::control::settle(engine.id);
    }
}

void useManualClock() {
    sim::control::setManualClock(true);  // no frames or statistics besides the inputs
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    useManualClock();
    engines = new std::vector<Engine>(3);
    (*engines)[0].adapter = std::make_unique<rtc::AgoraRtcEngine>();
    (*engines)[1].adapter = std::make_unique<rtc::TTTEngine>();
    (*engines)[2].adapter = std::make_unique<rtc::VolcRtcEngine>();
    join((*engines)[0], 1);
    join((*engines)[1], 7);
    join((*engines)[2], 8);
    settleAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int inputs = 0;
    if (++inputs % kInputsBetweenResets == 0) {
        sim::control::reset();
        useManualClock();
    }
    const std::vector<std::uint8_t> bytes(data, data + size);
    for (const char* room : {kRoom, kChannel}) {
        sim::control::deliverMessage(room, kPeer, bytes);
        sim::control::deliverSei(room, kPeer, bytes);
    }
    settleAll();
    return 0;
}
