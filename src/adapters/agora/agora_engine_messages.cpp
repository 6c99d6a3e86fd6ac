// rtc::AgoraRtcEngine: SEI timestamps, stream messages and the automatic timestamps, all on the
// main room's data stream.
#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/log_thinning.h"
#include "adapters/shared/message_text.h"
#include "adapters/shared/sei_send.h"
#include "base/stream_message.h"

namespace rtc {
namespace {

using corvane::adapters::payloadText;

constexpr int kNoStream = corvane::adapters::kNoDataStream;
// The SEI sends of every engine, of which one in kSeiSendLogEvery is logged.
corvane::adapters::EveryNth g_seiSendLines{corvane::adapters::kSeiSendLogEvery};

}  // namespace

bool AgoraRtcEngine::sendSeiTimestamp(unsigned long long timestamp) {
    return corvane::adapters::sendSeiTimestampOn(m_agoraEngine, m_seiStreamId, timestamp, g_seiSendLines);
}

bool AgoraRtcEngine::enableAutoTimestamp(bool enable, float frequency) {
    if (!enable) {
        LOG_INFO << "enable:" << enable << ", interval:" << corvane::adapters::timestampIntervalMs(frequency);
        if (m_seiTimer != nullptr) {
            m_seiTimer->stop();
        }
        return true;
    }
    const std::optional<int> interval = corvane::adapters::checkedTimestampInterval(frequency);
    if (!interval) {
        return false;
    }
    m_autoTimestampIntervalMs = *interval;
    LOG_INFO << "enable:" << enable << ", interval:" << *interval;
    if (m_agoraEngine == nullptr || !ensureSeiStream()) {
        return false;
    }
    if (m_seiTimer == nullptr) {
        m_seiTimer = std::make_unique<corvane::adapters::AutoTimestamp>(
            *this, [this](std::uint64_t timeMs) { return sendSeiTimestamp(timeMs); });
    }
    m_seiTimer->start(*interval);
    return true;
}

bool AgoraRtcEngine::ensureSeiStream(corvane::log::Site site) {
    if (m_seiStreamId != kNoStream) {
        return true;
    }
    int streamId = kNoStream;
    const int ret = m_agoraEngine->createDataStream(&streamId, false, false);
    if (ret != 0) {
        LOG_AT(site, corvane::log::Level::Warn) << "create data stream failed, ret:" << ret;
        return false;
    }
    m_seiStreamId = streamId;
    return true;
}

int AgoraRtcEngine::sendStreamMessage(const char* data, unsigned int length, unsigned long long timestamp) {
    if (length > message::kMaxStreamPayload) {
        return message::kStreamMessageTooLong;
    }
    LOG_INFO << "irc=" << payloadText(data, length);
    return sendBuiltStreamMessage(data, length, timestamp, [this](const char* bytes, std::size_t size) {
        return m_agoraEngine == nullptr ? -1 : m_agoraEngine->sendStreamMessage(m_seiStreamId, bytes, size);
    });
}

void AgoraRtcEngine::onSeiTimestampMessage(unsigned uid, int /*streamId*/, const char* data, int length) {
    BaseRtcEngine::onSeiTimestampMessage(uid, data, length);
}

}  // namespace rtc
