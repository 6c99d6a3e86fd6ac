// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_push_records.h"

namespace rtc {

TTTTranscoding::TTTTranscoding(const LiveTranscoding&) {}

int TTTRelayConfiguration::build(BaseRtcEngine&, const char*, const char**, int) { return -1; }

}  // namespace rtc
