#pragma once
// What every additional channel of engine type 1 shares with the others and with their sinks:
// the call id of the channel that joined last, and the remote users whose video is muted.

#include <string>

namespace rtc::agora_channel {

std::string callId();
// A null text leaves the call id as it is.
void setCallId(const char* text);
void clearMutedRemoteVideo();
// Adds the user once, or removes it.
void setRemoteVideoMuted(unsigned uid, bool muted);
bool isRemoteVideoMuted(unsigned uid);

}  // namespace rtc::agora_channel
