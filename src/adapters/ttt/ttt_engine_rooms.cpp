// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_engine.h"

namespace rtc {

bool TTTEngine::joinRoom() { return false; }

bool TTTEngine::leaveRoom() { return false; }

int TTTEngine::joinRoomWithRealToken(const char*, const char*, long) { return 0; }

int TTTEngine::publish() { return -1; }

int TTTEngine::unpublish() { return -1; }

bool TTTEngine::setClientRole(CLIENT_ROLE_TYPE) { return false; }

}  // namespace rtc
