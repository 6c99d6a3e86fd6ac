// rtc::VolcRtcEngine: SEI timestamps, stream messages and the automatic timestamps. Both kinds of
// message travel as SEI with the published main video.
#include <cstring>
#include <string_view>

#include "adapters/shared/auto_timestamp.h"
#include "adapters/shared/log_thinning.h"
#include "adapters/shared/message_text.h"
#include "adapters/shared/sei_send.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "base/stream_message.h"
#include "diagnostics/system/system_info.h"

namespace rtc {
namespace {

constexpr int kNoEngine = -1;
constexpr int kSeiRepeatCount = 0;
// The SEI sends of every engine, of which one in kSeiSendLogEvery is logged.
corvane::adapters::EveryNth g_seiSendLines{corvane::adapters::kSeiSendLogEvery};

// A payload as text in a log line, never read past its length.
std::string_view payloadText(const char* data, unsigned length) noexcept {
    return data == nullptr ? std::string_view{} : std::string_view(data, strnlen(data, length));
}

}  // namespace

bool VolcRtcEngine::sendSeiTimestamp(unsigned long long timestamp) {
    const auto bytes = message::seiTimestampMessage(timestamp);
    if (m_rtcVideoEngine == nullptr) {
        return false;
    }
    const int ret = m_rtcVideoEngine->sendSEIMessage(bytertc::kStreamIndexMain,
                                                     reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                     static_cast<int>(bytes.size()), kSeiRepeatCount);
    if (g_seiSendLines.next()) {
        const std::uint64_t now = getCurrentTimeMs();
        LOG_INFO << "send sei:" << timestamp << ",localtime:" << static_cast<std::int64_t>(now)
                 << ", ret:" << ret << "  differ:" << corvane::adapters::aheadOfClock(timestamp, now);
    }
    // The vendor answers the bytes it sent.
    return ret > 0;
}

bool VolcRtcEngine::enableAutoTimestamp(bool enable, float frequency) {
    LOG_INFO << "enable: " << enable;
    if (m_rtcVideoEngine == nullptr) {
        return false;
    }
    m_autoTimestampEnabled = enable;
    m_autoTimestampIntervalMs = corvane::adapters::timestampIntervalMs(frequency);
    if (!enable) {
        // Whatever the frequency: a stop always stops.
        LOG_INFO << "enable:" << enable << ", interval:" << m_autoTimestampIntervalMs.load();
        if (m_seiTimer != nullptr) {
            m_seiTimer->stop();
        }
        return true;
    }
    const std::optional<int> interval = corvane::adapters::checkedTimestampInterval(frequency);
    if (!interval) {
        return false;
    }
    LOG_INFO << "enable:" << enable << ", interval:" << *interval;
    if (m_seiTimer == nullptr) {
        m_seiTimer = std::make_unique<corvane::adapters::AutoTimestamp>(
            *this, [this](std::uint64_t timeMs) { return sendSeiTimestamp(timeMs); });
    }
    m_seiTimer->start(*interval);
    return true;
}

int VolcRtcEngine::sendStreamMessage(const char* data, unsigned int length, unsigned long long timestamp) {
    LOG_INFO << "timestamp = " << timestamp << ", length = " << length
             << ", data = " << payloadText(data, length);
    if (length > message::kMaxStreamPayload) {
        return message::kStreamMessageTooLong;
    }
    const int ret =
        sendBuiltStreamMessage(data, length, timestamp, [this](const char* bytes, std::size_t size) {
            if (m_rtcVideoEngine == nullptr) {
                return kNoEngine;
            }
            return m_rtcVideoEngine->sendSEIMessage(bytertc::kStreamIndexMain,
                                                    reinterpret_cast<const std::uint8_t*>(bytes),
                                                    static_cast<int>(size), kSeiRepeatCount);
        });
    if (ret < 0) {
        LOG_WARN << "send custom SEI Message failed, ret = " << ret;
    }
    return ret;
}

}  // namespace rtc
