// rtc::TTTChannelManager: SEI timestamps received in the channel. The channel itself sends
// neither timestamps nor stream messages.
#include <climits>
#include <optional>

#include "adapters/ttt/ttt_channel_manager.h"
#include "diagnostics/system/system_info.h"

namespace rtc {

namespace {

constexpr int kNotSent = -1;

std::int64_t localNowMs() { return static_cast<std::int64_t>(getCurrentTimeMs()); }

unsigned low32(std::int64_t uid) { return static_cast<unsigned>(static_cast<std::uint64_t>(uid)); }

}  // namespace

bool TTTChannelManager::getCurSeiTimestamp(unsigned long long& timestamp) {
    timestamp = 0;
    const std::optional<std::uint64_t> now = m_seiTimePoint.referenceAt(localNowMs());
    if (!now) {
        return false;
    }
    timestamp = *now;
    return true;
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
    m_seiTimePoint.setReceived(static_cast<std::int64_t>(*timeMs), localNowMs());
}

}  // namespace rtc
