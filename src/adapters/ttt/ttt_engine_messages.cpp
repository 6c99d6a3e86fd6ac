// rtc::TTTEngine: SEI timestamps, stream messages and the automatic timestamps, all on the main
// room's one data stream.
#include <memory>

#include "adapters/shared/auto_timestamp.h"
#include "adapters/shared/log_thinning.h"
#include "adapters/shared/message_text.h"
#include "adapters/shared/sei_send.h"
#include "adapters/ttt/ttt_engine.h"
#include "base/stream_message.h"
#include "common/log.h"

namespace rtc {
namespace {

constexpr int kNoStream = corvane::adapters::kNoDataStream;
constexpr int kUnreliable = 0;
constexpr int kUnordered = 0;
constexpr int kNoEngine = -1;
// The SEI sends of every engine, of which one in kSeiSendLogEvery is logged.
corvane::adapters::EveryNth g_seiSendLines{corvane::adapters::kSeiSendLogEvery};

}  // namespace

bool TTTEngine::sendSeiTimestamp(unsigned long long timestamp) {
    return corvane::adapters::sendSeiTimestampOn(m_rtcEngine, m_seiStreamId, timestamp, g_seiSendLines);
}

bool TTTEngine::enableAutoTimestamp(bool enable, float frequency) {
    const int interval = corvane::adapters::timestampIntervalMs(frequency);
    m_autoTimestampEnabled = enable;
    m_autoTimestampIntervalMs = interval;
    if (!enable) {
        LOG_INFO << "enable:" << enable << ", interval:" << interval;
        // Whatever the frequency: switching off always stops.
        if (m_autoTimestampTimer != nullptr) {
            m_autoTimestampTimer->stop();
        }
        return true;
    }
    if (!corvane::adapters::checkedTimestampInterval(frequency)) {
        return false;
    }
    LOG_INFO << "enable:" << enable << ", interval:" << interval;
    if (m_autoTimestampTimer == nullptr) {
        m_autoTimestampTimer = std::make_unique<corvane::adapters::AutoTimestamp>(
            *this, [this](std::uint64_t timeMs) { return sendSeiTimestamp(timeMs); });
    }
    if (!ensureSeiStream()) {
        return false;
    }
    m_autoTimestampTimer->start(interval);
    return true;
}

bool TTTEngine::ensureSeiStream(corvane::log::Site site) {
    if (m_seiStreamId != kNoStream) {
        return true;
    }
    if (m_rtcEngine == nullptr) {
        return false;
    }
    int streamId = kNoStream;
    const int result = m_rtcEngine->createDataStream(&streamId, kUnreliable, kUnordered);
    if (result != 0) {
        LOG_AT(site, corvane::log::Level::Warn) << "create data stream failed, ret:" << result;
        return false;
    }
    m_seiStreamId = streamId;
    return true;
}

void TTTEngine::onSeiTimestampMessage(std::int64_t uid, int /*streamId*/, const char* data, unsigned size) {
    if (size != message::kHeaderSize) {
        return;
    }
    // The application's user ids are the low 32 bits of the vendor's.
    BaseRtcEngine::onSeiTimestampMessage(static_cast<unsigned>(uid), data, static_cast<int>(size));
}

int TTTEngine::sendStreamMessage(const char* data, unsigned int length, unsigned long long timestamp) {
    if (length > message::kMaxStreamPayload) {
        return message::kStreamMessageTooLong;
    }
    LOG_INFO << "irc=" << corvane::adapters::payloadText(data, length);
    return sendBuiltStreamMessage(data, length, timestamp, [this](const char* bytes, std::size_t size) {
        return m_rtcEngine == nullptr ? kNoEngine
                                      : m_rtcEngine->sendStreamMessage(m_seiStreamId, bytes, size);
    });
}

}  // namespace rtc
