// rtc::BaseRtcEngine: in-band messages and the two time points.
#include "base/base_rtc_engine.h"
#include "base/server_time_request.h"
#include "common/thread_pool.h"
#include "diagnostics/system/system_info.h"

namespace rtc {
namespace {

std::int64_t localNowMs() { return static_cast<std::int64_t>(::getCurrentTimeMs()); }

}  // namespace

bool BaseRtcEngine::getCurSeiTimestamp(unsigned long long& timestamp) {
    timestamp = 0;
    const std::optional<std::uint64_t> now = m_seiTimeSync.referenceAt(localNowMs());
    if (!now) {
        return false;
    }
    timestamp = *now;
    return true;
}

bool BaseRtcEngine::setServerTimestamp(unsigned long long serverTime) {
    const std::int64_t localMs = localNowMs();
    m_serverTimeSync->setExternal(static_cast<std::int64_t>(serverTime), localMs);
    LOG_INFO << "set external server time:" << serverTime << ", cur local time:" << localMs;
    return true;
}

std::optional<std::uint64_t> BaseRtcEngine::serverTimeNow() const {
    return m_serverTimeSync->referenceAt(localNowMs());
}

void BaseRtcEngine::getServerTimestamp() {
    if (m_threadPool != nullptr) {
        m_serverTimeRequest->getServerTimestamp(*m_threadPool, tokenState().httpDnsEnable, LOG_SITE());
    }
}

int BaseRtcEngine::sendBuiltStreamMessage(const char* payload, unsigned length, std::uint64_t timeMs,
                                          const StreamMessageSend& send) {
    std::lock_guard lock(m_streamMessageMutex);
    const int size = m_streamMessageBuffer.fill(payload, length, timeMs);
    if (size < 0) {
        return size;
    }
    return send(m_streamMessageBuffer.data(), static_cast<std::size_t>(size));
}

void BaseRtcEngine::onSeiTimestampMessage(unsigned uid, const char* data, int length) {
    const std::optional<std::uint64_t> timeMs = message::readSeiTimestamp(data, length);
    if (!timeMs) {
        return;
    }
    notify([&](IRTCEngineEventHandler& h) { h.onSeiTimestampArrived(uid, *timeMs); });
    m_seiTimeSync.setReceived(static_cast<std::int64_t>(*timeMs), localNowMs());
}

void BaseRtcEngine::onStreamMessage(unsigned uid, int /*streamId*/, const char* data, int length) {
    const std::optional<message::StreamPayload> payload = message::readStreamMessage(data, length);
    if (!payload) {
        return;
    }
    notify([&](IRTCEngineEventHandler& h) {
        h.onStreamMessage(uid, payload->bytes.data(), static_cast<unsigned>(payload->length));
    });
}

void BaseRtcEngine::onRTCMessage(unsigned uid, int streamId, const char* data, int length) {
    const std::optional<message::RtcPayload> payload = message::readRtcMessage(data, length);
    if (!payload) {
        return;
    }
    notify([&](IRTCEngineEventHandler& h) {
        LOG_INFO << "[onRTCMessage] Engine callback uid=" << uid << " streamId=" << streamId
                 << " dataLen=" << (length - static_cast<int>(message::kHeaderSize))
                 << " hostTime=" << payload->timeMs << " logTimestampMs=" << localNowMs();
        h.onRTCMessage(uid, payload->bytes.data(), payload->timeMs);
    });
}

}  // namespace rtc
