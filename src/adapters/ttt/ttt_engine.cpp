// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_engine.h"

#include "adapters/ttt/ttt_channel_manager.h"
#include "adapters/ttt/ttt_engine_event_handler.h"
#include "adapters/ttt/ttt_screen_capture_source_list.h"
#include "common/periodic_timer.h"

namespace rtc {

TTTEngine::TTTEngine() = default;
TTTEngine::~TTTEngine() = default;

void TTTEngine::forgetChannel(TTTChannelManager*) {}

IRTCChannel* TTTEngine::createChannel() { return nullptr; }

void TTTEngine::releaseChannels() {}

}  // namespace rtc
