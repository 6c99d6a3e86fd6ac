// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_engine.h"

namespace rtc {

int TTTEngine::enableContentInspect(bool, int, const char*, const int*, const int*, int) { return -1; }

void TTTEngine::setCaptureResolution(int, int) {}

int TTTEngine::setLiveMode(int) { return -1; }

void TTTEngine::setInspectSnapshotTimer(bool, int) {}

std::string TTTEngine::getDeviceModel() { return {}; }

std::string TTTEngine::base64Encode(const unsigned char*, std::size_t) { return {}; }

}  // namespace rtc
