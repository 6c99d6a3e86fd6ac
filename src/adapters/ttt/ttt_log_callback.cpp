// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_log_callback.h"

namespace rtc {

void tttLogCallback(int, const char*) {}

void setTttLogTarget(TTTEngine*) {}

}  // namespace rtc
