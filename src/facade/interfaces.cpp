// The out-of-line members of the exported engine and channel interfaces. Defining them here makes
// the library the one home of their virtual tables and type information, and exports them.
#include "corvane/channel.h"
#include "corvane/engine.h"

namespace rtc {

IRTCEngine::IRTCEngine() = default;

IRTCEngine::IRTCEngine(const IRTCEngine&) = default;

IRTCEngine& IRTCEngine::operator=(const IRTCEngine&) = default;

IRTCEngine::~IRTCEngine() = default;

void IRTCEngine::registerLogFunc(LogFunc /*logFunc*/, RTCLOGTYPE /*level*/) {}

IRTCChannel::IRTCChannel() = default;

IRTCChannel::IRTCChannel(const IRTCChannel&) = default;

IRTCChannel& IRTCChannel::operator=(const IRTCChannel&) = default;

IRTCChannel::~IRTCChannel() = default;

}  // namespace rtc
