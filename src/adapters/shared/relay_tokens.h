#pragma once
// The rooms of a media relay, named by the application with one token each: the source room and up
// to four destinations, decoded through the engine base, which also records every destination for
// content inspection.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace rtc {
class BaseRtcEngine;
}

namespace corvane::adapters {

// The fixed relay configurations of two of the vendors hold this many destinations.
constexpr int kMaxRelayDestinations = 4;
// For a vendor that takes a list of any length.
constexpr int kAnyRelayDestinations = std::numeric_limits<int>::max();

struct RelayRoom {
    std::string roomId;
    std::int64_t userId = 0;
    std::string realToken;  // the token the vendor joins that room with
};

enum class RelayDecodeStatus {
    Decoded,
    Refused,    // no destination list for a count, a negative count or more than the vendor holds
    BadSource,  // the source token cannot be read
    BadDestination,
    SameRoom,  // a destination names the source room
};

struct RelayRooms {
    RelayDecodeStatus status = RelayDecodeStatus::Decoded;
    RelayRoom source;
    std::vector<RelayRoom> destinations;  // those decoded and recorded, in order
    std::string clashingRoom;             // with SameRoom: the destination that names the source
};

// Reads the source and then each destination in order, recording every destination that decodes
// with `engine`.addRelayInfo until one fails; those recorded stay recorded. A refused list records
// nothing, as does a count above `maxDestinations`. The token reader writes its own lines.
RelayRooms decodeRelayTokens(rtc::BaseRtcEngine& engine, const char* sourceToken,
                             const char** destinationTokens, int count,
                             int maxDestinations = kMaxRelayDestinations);

// The result the relay operations of two of the vendors give for a status: 0, -1 for a token that
// cannot be used, -2 for a destination equal to the source.
int relayResultOf(RelayDecodeStatus status) noexcept;

}  // namespace corvane::adapters
