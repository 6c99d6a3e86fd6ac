// The connection, the network quality and probe results, and the in-band messages from peers.
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "adapters/shared/log_thinning.h"
#include "adapters/volc/volc_common.h"
#include "adapters/volc/volc_event_texts.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "base/stream_message.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using corvane::adapters::EveryNth;

constexpr int kMappedDisconnected = 1;
constexpr int kMappedConnected = 3;
constexpr int kNoReason = -1;
constexpr int kNoStreamId = 0;

enum class LinkTelemetry { None, Lost, Recovered, Reconnecting };

struct ConnectionRow {
    int vendorState;
    int mappedState;
    LinkTelemetry telemetry;
};
// States 6 and the unknown ones are only logged.
constexpr ConnectionRow kConnectionStates[] = {
    {.vendorState = 1, .mappedState = 1, .telemetry = LinkTelemetry::Lost},
    {.vendorState = 2, .mappedState = 2, .telemetry = LinkTelemetry::None},
    {.vendorState = 3, .mappedState = 3, .telemetry = LinkTelemetry::Recovered},
    {.vendorState = 4, .mappedState = 4, .telemetry = LinkTelemetry::Reconnecting},
    {.vendorState = 5, .mappedState = 3, .telemetry = LinkTelemetry::Recovered},
    {.vendorState = 7, .mappedState = 5, .telemetry = LinkTelemetry::None},
};

const ConnectionRow* connectionRowOf(int vendorState) {
    for (const ConnectionRow& row : kConnectionStates) {
        if (row.vendorState == vendorState) {
            return &row;
        }
    }
    return nullptr;
}

bool startsWith(const std::uint8_t* message, int length, const message::Tag& tag, std::size_t bytes) {
    return message != nullptr && length >= static_cast<int>(bytes) &&
           std::memcmp(message, tag.data(), bytes) == 0;
}

// Message bytes as the log shows them: text up to the first zero byte, never beyond the length.
std::string_view shownText(const char* bytes, int length) {
    return {bytes, strnlen(bytes, static_cast<std::size_t>(length))};
}

constexpr std::uint64_t kNetworkQualityLinePeriod = 30;
EveryNth g_networkQualityLines(kNetworkQualityLinePeriod);

}  // namespace

void VolcRtcEngine::onConnectionStateChanged(bytertc::ConnectionState state) {
    LOG_INFO << "bytertc::ConnectionState = " << state;
    const ConnectionRow* row = connectionRowOf(state);
    if (row == nullptr) {
        return;
    }
    switch (row->telemetry) {
        case LinkTelemetry::Lost:
            reporter().reportConnectionLost(roomId(), "", "");
            break;
        case LinkTelemetry::Recovered:
            reporter().reportConnectionRecovered(roomId(), "");
            break;
        case LinkTelemetry::Reconnecting:
            reporter().countReconnecting("");
            break;
        case LinkTelemetry::None:
            break;
    }
    if (row->mappedState == kMappedConnected) {
        m_connected = true;
    } else if (row->mappedState == kMappedDisconnected) {
        m_connected = false;
    }
    m_connectionState = row->mappedState;
    notify([&](IRTCEngineEventHandler& handler) {
        handler.onConnectionStateChanged(static_cast<RTC_CONNECTION_STATE_TYPE>(row->mappedState), "");
    });
    reportConnectionState(row->mappedState, kNoReason);
    sigConnectionStateChanged.emit(row->mappedState, kNoReason);
}

void VolcRtcEngine::onNetworkDetectionResult(int type, int quality, int, double, int, int) {
    LOG_INFO << "type = " << type << "quality = " << quality;
    // This adapter's own result, whichever adapter the facade holds now.
    onLastmileQuality(quality);
}

void VolcRtcEngine::onNetworkQuality(const bytertc::NetworkQualityStats& local,
                                     const bytertc::NetworkQualityStats* remotes, int count) {
    if (g_networkQualityLines.next()) {
        LOG_INFO << "onNetworkQuality";
    }
    BaseRtcEngine::onNetworkQuality(0, local.tx_quality, local.rx_quality);
    if (remotes == nullptr) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        BaseRtcEngine::onNetworkQuality(uidFromString(remotes[i].uid), remotes[i].tx_quality,
                                        remotes[i].rx_quality);
    }
}

void VolcRtcEngine::onSEIMessageReceived(bytertc::RemoteStreamKey key, const std::uint8_t* message,
                                         int length) {
    const char* room = orEmpty(key.room_id);
    const char* user = orEmpty(key.user_id);
    const unsigned uid = uidFromString(user);
    if (message == nullptr || length < 0) {
        return;
    }
    const auto* bytes = reinterpret_cast<const char*>(message);
    if (!isMainRoom(room)) {
        sigSEIMessageReceived.emit(room, uid, std::string(bytes, static_cast<std::size_t>(length)));
        return;
    }
    if (startsWith(message, length, message::kSeiTimestampTag, message::kComparedTagBytes)) {
        onSeiTimestampMessage(uid, bytes, length);
        return;
    }
    if (startsWith(message, length, message::kStreamMessageTag, message::kComparedTagBytes)) {
        // No peer sends more than a header and 1000 bytes; anything longer is dropped.
        if (length > static_cast<int>(message::kStreamBufferSize)) {
            return;
        }
        LOG_INFO << "uid:" << user << ", roomId:" << room << ", message:" << shownText(bytes, length);
        onStreamMessage(uid, kNoStreamId, bytes, length);
        return;
    }
    LOG_INFO << "uid:" << user << ", roomId:" << room << ", message:" << shownText(bytes, length);
}

void VolcRtcEngine::onRoomBinaryMessageReceived(const char* uid, int size, const std::uint8_t* message) {
    if (uid == nullptr || size <= 0 ||
        !startsWith(message, size, message::kRtcMessageTag, message::kTagSize)) {
        return;
    }
    onRTCMessage(uidFromString(uid), kNoStreamId, reinterpret_cast<const char*>(message), size);
}

}  // namespace rtc
