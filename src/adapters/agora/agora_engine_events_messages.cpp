#include <climits>
#include <memory>

#include "adapters/agora/agora_engine_event_handler.h"
#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/agora/agora_snapshot_file.h"
#include "adapters/shared/log_thinning.h"
#include "adapters/shared/push_records.h"
#include "base/stream_message.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

constexpr std::uint64_t kStreamMessageErrorLogPeriod = 3;

corvane::adapters::EveryNth& streamMessageErrorLines() {
    static corvane::adapters::EveryNth counter(kStreamMessageErrorLogPeriod);
    return counter;
}

}  // namespace

void CAGEngineEventHandler::onStreamMessage(agora::rtc::uid_t uid, int streamId, const char* data,
                                            size_t length) {
    if (length > static_cast<size_t>(INT_MAX)) {
        return;
    }
    const int size = static_cast<int>(length);
    // The kind test refuses anything shorter than a header; each reader checks its own length.
    switch (message::kindOf(data, size)) {
        case message::MessageKind::SeiTimestamp:
            m_engine.onSeiTimestampMessage(uid, streamId, data, size);
            break;
        case message::MessageKind::StreamMessage:
            m_engine.BaseRtcEngine::onStreamMessage(uid, streamId, data, size);
            break;
        case message::MessageKind::RtcMessage:
            m_engine.BaseRtcEngine::onRTCMessage(uid, streamId, data, size);
            break;
        case message::MessageKind::Unknown:
            break;
    }
}

void CAGEngineEventHandler::onStreamMessageError(agora::rtc::uid_t uid, int streamId, int code, int missed,
                                                 int cached) {
    if (streamMessageErrorLines().next()) {
        LOG_WARN << "uid:" << uid << ", streamid:" << streamId << ",code:" << code << ",missed:" << missed
                 << ",cached:" << cached;
    }
}

void CAGEngineEventHandler::onSnapshotTaken(const char*, agora::rtc::uid_t, const char* filePath, int, int,
                                            int) {
    LOG_INFO << "onTakePreEncodeSnapshot start";
    if (filePath == nullptr) {
        return;
    }
    // An empty file would reach the inspection service as an empty upload.
    if (auto image = readSnapshotFile(filePath)) {
        m_engine.pushReportImage(std::move(image));
    }
}

void CAGEngineEventHandler::onChannelMediaRelayStateChanged(int state, int code) {
    LOG_INFO << "state=" << state << " code=" << code;
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onChannelMediaRelayStateChanged(static_cast<CHANNEL_MEDIA_RELAY_STATE>(state),
                                          static_cast<CHANNEL_MEDIA_RELAY_ERROR>(code));
    });
}

void CAGEngineEventHandler::onChannelMediaRelayEvent(int code) {
    LOG_INFO << "code=" << code;
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onChannelMediaRelayEvent(static_cast<CHANNEL_MEDIA_RELAY_EVENT>(code));
    });
}

void CAGEngineEventHandler::onRtmpStreamingStateChanged(const char* url, int state, int errCode) {
    if (url == nullptr) {
        return;
    }
    corvane::adapters::reportPush(reporter(), url, mainRoom(), state, std::to_string(errCode));
    m_engine.BaseRtcEngine::onRtmpStreamingStateChanged(url, state, errCode);
    LOG_INFO << "url:" << url << ", state: " << state << ", error:" << errCode;
}

}  // namespace rtc
