// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_common.h"

namespace rtc {

unsigned uidFromString(const char*) {
    return 0;
}

bool isJoinRoomFailureCode(int) {
    return false;
}

bool isValidRoomId(const std::string&) {
    return false;
}

void releaseVendorAudioFrame(bytertc::IAudioFrame*) {}

}  // namespace rtc
