#pragma once
// The relay, push and mixing work that the engine and its channels share; `prefix` names the
// interface in the call log ("" for the engine, "IChannel::" for a channel).

#include <string>
#include <string_view>

#include "core.h"

namespace kestova {

int relayIn(Core& core, std::string_view name, const std::string& room,
            const ChannelMediaRelayConfiguration& configuration, sim::Args args);
int stopRelayIn(Core& core, std::string_view name, const std::string& room, sim::Args args);
int pushIn(Core& core, std::string_view name, const std::string& room, const char* url, bool start,
           sim::Args args);
int transcodeIn(Core& core, std::string_view name, const LiveTranscoding* transcoding, sim::Args args);

}  // namespace kestova
