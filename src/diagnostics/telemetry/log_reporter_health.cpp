// rtc::logReport::LogReporter: connection loss and recovery (pri 361, 362) and remote media stalls
// (pri 345 to 348). Built whether or not telemetry is enabled; without a sender they are dropped.
#include "common/log.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc::logReport {
namespace {

// Connection records depend on state kept between calls: a loss stores its time, reconnect
// attempts raise a count, and a recovery reports both and resets them. Stall reports keep no such
// state and map their kind directly to a pri. All of this work runs in posted tasks, which end in
// sendRecord when there is something to report.
constexpr int kConnectionLost = 361;
constexpr int kConnectionRecovered = 362;
constexpr int kFirstJamPri = 345;  // plus the stall kind
constexpr int kVideoStallEnded = 1;
constexpr int kAudioStallEnded = 3;

}  // namespace

void LogReporter::reportConnectionLost(const std::string& roomStr, const std::string& url,
                                       const std::string& reason) {
    post([this, roomStr, url, reason] {
        // Taken inside the task, so it is the time the loss is processed. A further loss before
        // recovery replaces the stored start time.
        const std::uint64_t now = getCurrentTimeMs();
        sendRecord(kConnectionLost, roomStr, {{"url", url}, {"reason", reason}}, m_uid);
        m_connectionLostTime = now;
    });
}

void LogReporter::reportConnectionRecovered(const std::string& roomStr, const std::string& url) {
    post([this, roomStr, url] {
        // Zero means that no loss is open. A recovery without one sends nothing and leaves the
        // reconnect count as it is.
        if (m_connectionLostTime == 0) {
            return;
        }
        sendRecord(kConnectionRecovered, roomStr,
                   {{"url", url},
                    {"startTime", m_connectionLostTime},
                    {"endTime", getCurrentTimeMs()},
                    {"count", m_reconnectingCount}},
                   m_uid);
        // Reset only after the record has read both values. A loss followed by three
        // countReconnecting calls reports a count of 3, and a second recovery in a row is then
        // ignored.
        m_reconnectingCount = 0;
        m_connectionLostTime = 0;
    });
}

void LogReporter::countReconnecting(const std::string& /*unused*/) {
    post([this] { ++m_reconnectingCount; });
}

void LogReporter::onRemoteJam(const RemoteJamInfo& info) {
    // The site object is built while onRemoteJam runs, not when the task does, and is carried
    // along for the log line below.
    post([this, info, site = corvane::log::Site()] {
        if (info.jamKind < 0 || info.jamKind > kAudioStallEnded) {
            return;  // no such stall kind
        }
        // The range check above keeps this within 345 to 348. Kind 3 gives 348 with catonDur, kind
        // 2 gives 347 without it, and kind 4 never gets here.
        const int pri = kFirstJamPri + info.jamKind;
        nlohmann::json pridata = {{"senderId", info.senderId},
                                  {"timestamp", std::to_string(info.timestampMs)},
                                  {"sessionId", info.sessionId},
                                  {"streamId", info.streamId}};
        if (info.jamKind == kVideoStallEnded || info.jamKind == kAudioStallEnded) {
            pridata["catonDur"] = info.catonDur;
        }
        LOG_AT(site, corvane::log::Level::Info)
            << "senderId:" << info.senderId << " priType:" << pri << "timestampInMs:" << info.timestampMs;
        sendRecord(pri, info.roomStr, std::move(pridata), info.uid);
    });
}

}  // namespace rtc::logReport
