// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_engine.h"

namespace rtc {

bool TTTEngine::sendSeiTimestamp(unsigned long long) { return false; }

bool TTTEngine::enableAutoTimestamp(bool, float) { return false; }

int TTTEngine::sendStreamMessage(const char*, unsigned int, unsigned long long) { return -1; }

void TTTEngine::onSeiTimestampMessage(std::int64_t, int, const char*, unsigned) {}

void TTTEngine::autoTimestampTick() {}

}  // namespace rtc
