// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_engine.h"

namespace rtc {

const char* TTTEngine::getChannelCallId() { return nullptr; }

int TTTEngine::enableLoopbackRecording(bool, const char*) { return -1; }

int TTTEngine::enablePlayoutBlackNameDevice(bool) { return -1; }

int TTTEngine::enableRecordingBlackNameDevice(bool) { return -1; }

int TTTEngine::setConfig(const char*) { return -1; }

bool TTTEngine::setLogFileConfig(const char*, int) { return false; }

int TTTEngine::setLogFile(const char*) { return -1; }

int TTTEngine::setLogFileSize(unsigned int) { return -1; }

int TTTEngine::setLogFilter(unsigned int) { return -1; }

int TTTEngine::vendorLogFileThreshold() const noexcept { return 0; }

}  // namespace rtc
