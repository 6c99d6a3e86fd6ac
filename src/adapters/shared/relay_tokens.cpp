#include "adapters/shared/relay_tokens.h"

#include "base/base_rtc_engine.h"

namespace corvane::adapters {
namespace {

constexpr int kRelayAccepted = 0;
constexpr int kRelayTokenUnusable = -1;
constexpr int kRelaySameRoom = -2;

bool decodeRoom(rtc::BaseRtcEngine& engine, const char* token, RelayRoom& room) {
    return engine.parseTokenAll(token, room.roomId, room.userId, room.realToken);
}

bool listRefused(const char** destinationTokens, int count, int maxDestinations) {
    return count < 0 || count > maxDestinations || (count > 0 && destinationTokens == nullptr);
}

}  // namespace

RelayRooms decodeRelayTokens(rtc::BaseRtcEngine& engine, const char* sourceToken,
                             const char** destinationTokens, int count, int maxDestinations) {
    RelayRooms rooms;
    if (listRefused(destinationTokens, count, maxDestinations)) {
        rooms.status = RelayDecodeStatus::Refused;
        return rooms;
    }
    if (!decodeRoom(engine, sourceToken, rooms.source)) {
        rooms.status = RelayDecodeStatus::BadSource;
        return rooms;
    }
    for (int i = 0; i < count; ++i) {
        RelayRoom destination;
        if (!decodeRoom(engine, destinationTokens[i], destination)) {
            rooms.status = RelayDecodeStatus::BadDestination;
            return rooms;
        }
        if (destination.roomId == rooms.source.roomId) {
            rooms.status = RelayDecodeStatus::SameRoom;
            rooms.clashingRoom = destination.roomId;
            return rooms;
        }
        engine.addRelayInfo(rooms.source.roomId, destination.roomId,
                            static_cast<std::uint64_t>(destination.userId));
        rooms.destinations.push_back(std::move(destination));
    }
    return rooms;
}

int relayResultOf(RelayDecodeStatus status) noexcept {
    switch (status) {
        case RelayDecodeStatus::Decoded:
            return kRelayAccepted;
        case RelayDecodeStatus::SameRoom:
            return kRelaySameRoom;
        case RelayDecodeStatus::Refused:
        case RelayDecodeStatus::BadSource:
        case RelayDecodeStatus::BadDestination:
            break;
    }
    return kRelayTokenUnusable;
}

}  // namespace corvane::adapters
