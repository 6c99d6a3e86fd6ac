// rtc::TTTChannelManager: SEI timestamps received in the channel. The channel itself sends
// neither timestamps nor stream messages.
#include <climits>
#include <optional>

#include "adapters/shared/sei_clock.h"
#include "adapters/ttt/ttt_channel_manager.h"

namespace rtc {

namespace {

constexpr int kNotSent = -1;

unsigned low32(std::int64_t uid) { return static_cast<unsigned>(static_cast<std::uint64_t>(uid)); }

}  // namespace

bool TTTChannelManager::getCurSeiTimestamp(unsigned long long& timestamp) {
    return corvane::adapters::seiTimestampNow(m_seiTimePoint, timestamp);
}

// Nothing is sent, so nothing succeeded.
bool TTTChannelManager::sendSeiTimestamp(unsigned long long /*timestamp*/) { return false; }

int TTTChannelManager::sendStreamMessage(const char* /*data*/, unsigned int /*length*/,
                                         unsigned long long /*timestamp*/) {
    return kNotSent;
}

void TTTChannelManager::onSeiTimestampMessage(TTTRtc::IChannel* channel, std::int64_t uid, int /*streamId*/,
                                              const char* data, std::size_t length) {
    if (length > static_cast<std::size_t>(INT_MAX)) {
        return;
    }
    const std::optional<std::uint64_t> timeMs = message::readSeiTimestamp(data, static_cast<int>(length));
    if (!timeMs) {
        return;
    }
    const char* vendorId = channel != nullptr ? channel->channelId() : nullptr;
    const std::string id = vendorId != nullptr ? vendorId : m_channelId;
    // The handler registered now, not the one the sink was given at its join.
    withHandler([&](IRTCChannelEventHandler& handler) {
        handler.onSeiTimestampArrived(id.c_str(), low32(uid), *timeMs);
    });
    corvane::adapters::takeSeiTimestamp(m_seiTimePoint, *timeMs);
}

}  // namespace rtc
