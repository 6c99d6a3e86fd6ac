// rtc::VolcChannelManager: SEI timestamps and stream messages. Both travel in the SEI of the
// local main video of the shared vendor engine, like the adapter's own.
#include <cstdint>
#include <string_view>

#include "adapters/shared/log_thinning.h"
#include "adapters/shared/sei_clock.h"
#include "adapters/volc/volc_channel_manager.h"
#include "adapters/volc/volc_channel_text.h"
#include "common/log.h"
#include "diagnostics/system/system_info.h"

namespace rtc {

namespace {

constexpr int kSeiRepeatCount = 0;

// Shared by every channel.
constexpr std::uint64_t kSeiSendLogPeriod = 50;
// The period counts the sends of all channels together: two channels that take turns fill it with
// 25 sends each.
corvane::adapters::EveryNth g_seiSendLog(kSeiSendLogPeriod);

// Data as the log shows it: never more than its length.
std::string_view textOfBytes(const char* data, unsigned length) {
    // The bytes need no terminating zero, since the view carries the length. A null pointer gives
    // an empty view whatever the length says, as a view of length 5 over null would make the log
    // read through it.
    return data != nullptr ? std::string_view(data, length) : std::string_view();
}

const std::uint8_t* bytesOf(const char* data) { return reinterpret_cast<const std::uint8_t*>(data); }

}  // namespace

bool VolcChannelManager::getCurSeiTimestamp(unsigned long long& timestamp) {
    return corvane::adapters::seiTimestampNow(m_seiTimePoint, timestamp);
}

bool VolcChannelManager::sendSeiTimestamp(unsigned long long timestamp) {
    // The lambda only answers 0, so any other answer is the fallback for a channel without a room,
    // and nothing is sent then.
    if (withRoom(volc_channel::kFailure, [](bytertc::IRTCRoom&) { return 0; }) != 0) {
        return false;
    }
    const auto message = message::seiTimestampMessage(timestamp);
    int result = 0;
    {
        // One lock covers the null check and the send, so code that changes m_rtcVideo under this
        // mutex cannot do so between them.
        std::lock_guard lock(m_engineMutex);
        if (m_rtcVideo == nullptr) {
            return false;
        }
        result = m_rtcVideo->sendSEIMessage(bytertc::kStreamIndexMain, bytesOf(message.data()),
                                            static_cast<int>(message.size()), kSeiRepeatCount);
    }
    if (g_seiSendLog.next()) {
        const std::uint64_t now = getCurrentTimeMs();
        LOG_INFO << volc_channel::kApiTag << "send sei:" << timestamp << ",localtime:" << now
                 << ", ret:" << result << "  differ:" << static_cast<std::uint64_t>(timestamp - now);
    }
    // Zero counts as a failure here, while sendStreamMessage hands the vendor's number on and
    // warns only below zero.
    return result > 0;
}

int VolcChannelManager::sendStreamMessage(const char* data, unsigned int length,
                                          unsigned long long timestamp) {
    LOG_INFO << "sendStreamMessage: timestamp = " << timestamp << ", length=" << length
             << ", data=" << textOfBytes(data, length);
    // A payload of exactly the limit still passes; a longer one is refused before m_sendBuffer is
    // touched.
    if (length > message::kMaxStreamPayload) {
        return message::kStreamMessageTooLong;
    }
    LOG_INFO << "irc=" << textOfBytes(data, length);
    const bool hasRoom = withRoom(volc_channel::kFailure, [](bytertc::IRTCRoom&) { return 0; }) == 0;
    int result = volc_channel::kFailure;
    {
        std::lock_guard lock(m_engineMutex);
        // The buffer is a member reused by each message, so it is filled and sent under one lock.
        // Otherwise a second sender could overwrite the bytes before the vendor call has read
        // them.
        const int size = m_sendBuffer.fill(data, length, timestamp);
        if (hasRoom && m_rtcVideo == nullptr) {
            return volc_channel::kFailure;
        }
        // Without a room, or when fill gives no positive size, the vendor is not called and result
        // stays kFailure.
        if (hasRoom && size > 0) {
            result = m_rtcVideo->sendSEIMessage(bytertc::kStreamIndexMain, bytesOf(m_sendBuffer.data()), size,
                                                kSeiRepeatCount);
        }
    }
    if (result < 0) {
        LOG_WARN << "send custom SEI Message failed, ret = " << result;
    }
    return result;
}

}  // namespace rtc
