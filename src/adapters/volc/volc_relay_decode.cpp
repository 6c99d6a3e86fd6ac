#include "adapters/volc/volc_relay_decode.h"

#include "common/log.h"

namespace rtc::volc_relay {

namespace {

using corvane::adapters::RelayDecodeStatus;
using corvane::log::Level;

constexpr int kRefused = -1;

}  // namespace

int decodeRelay(const char* srcToken, const char** destTokens, int nDstCount,
                const std::function<corvane::adapters::RelayRooms()>& decode,
                corvane::adapters::RelayRooms& rooms, corvane::log::Site site) {
    if (srcToken == nullptr || destTokens == nullptr || nDstCount <= 0) {
        LOG_AT(site, Level::Warn) << "invaild param ";
        return kRefused;
    }
    rooms = decode();
    switch (rooms.status) {
        case RelayDecodeStatus::Decoded:
            return 0;
        case RelayDecodeStatus::Refused:
            LOG_AT(site, Level::Warn) << "invaild param ";
            return kRefused;
        case RelayDecodeStatus::BadSource:
            return kRefused;
        case RelayDecodeStatus::BadDestination:
            LOG_AT(site, Level::Warn) << "parseTokenAll failed.";
            return kRefused;
        case RelayDecodeStatus::SameRoom:
            LOG_AT(site, Level::Error)
                << "channelMediaRelay failed: destination room ID [" << rooms.clashingRoom
                << "] equals source room ID [" << rooms.source.roomId << "]";
            return corvane::adapters::relayResultOf(rooms.status);
    }
    return kRefused;
}

}  // namespace rtc::volc_relay
