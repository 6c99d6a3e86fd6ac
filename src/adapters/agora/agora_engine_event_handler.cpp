// Placeholder bodies until this subject is written.
#include "adapters/agora/agora_engine_event_handler.h"

namespace rtc {

CAGEngineEventHandler::CAGEngineEventHandler(AgoraRtcEngine& engine) : m_engine(engine) {}
CAGEngineEventHandler::~CAGEngineEventHandler() = default;

}  // namespace rtc
