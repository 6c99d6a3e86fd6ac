#pragma once
// Small functions that the engine of type 8, its channels and its relay share.

#include <string>

#include "bytertc/rtc_video.h"

namespace rtc {

// The application's numeric user id of a vendor user id text: the value of its leading decimal
// digits; 0 for a null or empty text, one that does not begin with a digit, or one above 32 bits.
unsigned uidFromString(const char* text);
// Whether a vendor room state reports a refused join.
bool isJoinRoomFailureCode(int code);
// Whether a room id is one the vendor accepts: 1 to 128 letters, digits and a few marks.
bool isValidRoomId(const std::string& roomId);
// The deleter of shared pointers that hold frames made with buildAudioFrame.
void releaseVendorAudioFrame(bytertc::IAudioFrame* frame);

}  // namespace rtc
