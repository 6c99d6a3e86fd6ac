// The out-of-line members of the exported interfaces. Defining the destructors here makes the
// library the one home of their virtual tables and type information.
#include "corvane/channel.h"
#include "corvane/engine.h"
#include "corvane/events.h"

namespace rtc {

IRTCEngine::~IRTCEngine() = default;

void IRTCEngine::registerLogFunc(LogFunc /*logFunc*/, RTCLOGTYPE /*level*/) {}

IRTCEngineEventHandler::~IRTCEngineEventHandler() = default;

IRTCChannelEventHandler::~IRTCChannelEventHandler() = default;

IRTCChannel::~IRTCChannel() = default;

}  // namespace rtc
