// rtc::AgoraChannelManager: SEI timestamps and stream messages on the channel's data stream.
#include <climits>
#include <mutex>

#include "adapters/agora/agora_channel_manager.h"
#include "adapters/shared/log_thinning.h"
#include "adapters/shared/message_text.h"
#include "adapters/shared/sei_clock.h"
#include "common/log.h"

namespace rtc {
namespace {

using corvane::adapters::logSeiSend;
using corvane::adapters::payloadText;

constexpr int kNoStream = -1;
constexpr int kNoChannel = -1;
// Answers of a send that never reached the vendor, apart from its own results.
constexpr int kSentNoChannel = INT_MIN;
constexpr int kSentNoStream = INT_MIN + 1;
constexpr std::uint64_t kSeiLogEvery = 50;
// The SEI sends of every channel: one in kSeiLogEvery is logged.
corvane::adapters::EveryNth g_channelSeiSendLines{kSeiLogEvery};

}  // namespace

bool AgoraChannelManager::getCurSeiTimestamp(unsigned long long& timestamp) {
    return corvane::adapters::seiTimestampNow(m_seiTimePoint, timestamp);
}

bool AgoraChannelManager::sendSeiTimestamp(unsigned long long timestamp) {
    const int streamId = m_seiStreamId;
    const auto bytes = message::seiTimestampMessage(timestamp);
    const int ret = withChannel(kSentNoChannel, [&](agora::rtc::IChannel& channel) {
        return streamId == kNoStream ? kSentNoStream
                                     : channel.sendStreamMessage(streamId, bytes.data(), bytes.size());
    });
    if (ret == kSentNoChannel) {
        LOG_WARN << "channel is nullptr, return";
        return false;
    }
    if (ret == kSentNoStream) {
        LOG_WARN << "create data stream failed, m_seiStreamId = -1";
        return false;
    }
    if (g_channelSeiSendLines.next()) {
        logSeiSend(timestamp, ret, streamId, LOG_SITE());
    }
    return ret == 0;
}

int AgoraChannelManager::sendStreamMessage(const char* data, unsigned int length,
                                           unsigned long long timestamp) {
    LOG_INFO << "sendStreamMessage: timestamp = " << timestamp << ", length=" << length
             << ", data=" << payloadText(data, length);
    if (length > message::kMaxStreamPayload) {
        return message::kStreamMessageTooLong;
    }
    LOG_INFO << "irc=" << payloadText(data, length);
    // The one buffer is filled and sent whole before another send may fill it.
    std::lock_guard lock(m_sendMutex);
    const int size = m_sendBuffer.fill(data, length, timestamp);
    if (size < 0) {
        return size;
    }
    const int streamId = m_seiStreamId;
    return withChannel(kNoChannel, [&](agora::rtc::IChannel& channel) {
        return channel.sendStreamMessage(streamId, m_sendBuffer.data(), static_cast<std::size_t>(size));
    });
}

void AgoraChannelManager::onSeiTimestampMessage(agora::rtc::IChannel* channel, unsigned uid, int /*streamId*/,
                                                const char* data, int length) {
    const std::optional<std::uint64_t> timeMs = message::readSeiTimestamp(data, length);
    if (!timeMs) {
        return;
    }
    const char* vendorId = channel != nullptr ? channel->channelId() : nullptr;
    const char* id = vendorId != nullptr ? vendorId : m_channelId.c_str();
    withHandler([&](IRTCChannelEventHandler& handler) { handler.onSeiTimestampArrived(id, uid, *timeMs); });
    corvane::adapters::takeSeiTimestamp(m_seiTimePoint, *timeMs);
}

}  // namespace rtc
