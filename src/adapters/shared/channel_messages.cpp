#include "adapters/shared/channel_messages.h"

#include <climits>

#include "common/log.h"
#include "diagnostics/system/system_info.h"

namespace corvane::adapters {

void routeChannelMessage(const char* data, std::size_t length, const ChannelMessageRoutes& routes) {
    if (length > static_cast<std::size_t>(INT_MAX)) {
        return;
    }
    const int size = static_cast<int>(length);
    switch (rtc::message::kindOf(data, size)) {
        case rtc::message::MessageKind::SeiTimestamp:
            if (routes.seiTimestamp) {
                routes.seiTimestamp();
            }
            break;
        case rtc::message::MessageKind::StreamMessage:
            if (const auto payload = rtc::message::readStreamMessage(data, size);
                payload && routes.streamMessage) {
                routes.streamMessage(*payload);
            }
            break;
        case rtc::message::MessageKind::RtcMessage:
            if (const auto payload = rtc::message::readRtcMessage(data, size); payload && routes.rtcMessage) {
                routes.rtcMessage(*payload, size - static_cast<int>(rtc::message::kHeaderSize));
            }
            break;
        case rtc::message::MessageKind::Unknown:
            break;
    }
}

void logChannelRtcMessage(std::string_view vendor, const std::string& channelId, unsigned long long uid,
                          const rtc::message::RtcPayload& payload, int announcedLength,
                          corvane::log::Site site) {
    LOG_AT(site, corvane::log::Level::Info)
        << "[onRTCMessage] " << vendor << " channelId=" << channelId << " uid=" << uid
        << " hostTime=" << payload.timeMs << " dataLen=" << announcedLength
        << " logTimestampMs=" << getCurrentTimeMs();
}

}  // namespace corvane::adapters
