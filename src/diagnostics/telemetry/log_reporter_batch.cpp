// rtc::logReport::LogReporter: the one record builder, the pending batch and its flushes.
#include <exception>
#include <utility>

#include "common/log.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"
#include "diagnostics/telemetry/report_ids.h"

namespace rtc::logReport {
namespace {

// Records pass through sendRecord, which wraps a caller's detail in the common fields and hands
// the result to sendToServer, where it joins one JSON array under m_pendingMutex. sendToServer_zip
// renders that array as a single string, posts it and empties the array. heartbeatTick and
// backlogTick call it unforced, so a counter decides when a post is due, while flush queues a
// forced call on the runloop. awaitForcedFlushes compares two counters kept under
// m_forcedFlushMutex to learn when the forced calls have run.
constexpr int kFlushCadence = 15;           // every 15th unforced flush call posts
constexpr std::size_t kBacklogLimit = 500;  // more pending records bring the next flush forward
constexpr int kServedPri = 920;             // a record of this type carries its own "serv"

std::string renderCompact(const nlohmann::json& value) {
    // Indent -1 keeps the text on one line, and the ignore handler drops invalid UTF-8 bytes where
    // the default one would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore);
}

}  // namespace

void LogReporter::fillBaseRecord(Json& record, const int& pri) {
    record["serv"] = pri == kServedPri ? kServedPri : m_serv;
    record["pri"] = pri;
    record["ts"] = getCurrentTimeMs();
    record["appId"] = reportAppId();
    record["psId"] = m_psId;
    record["agent"] = m_agent;
    record["os"] = m_os;
    record["dev"] = m_dev;
    record["arch"] = m_arch;
    record["ram"] = getTotalMemoryMB();
    record["net"] = m_netType;
    // Going through float first rounds to single precision, so a reading of 0.1 is stored as
    // 0.10000000149011612.
    record["cpu"] = static_cast<double>(static_cast<float>(getCpuUsage()));
    record["mem"] = getMemoryLoad();
    record["cip"] = m_cip;
    record["lip"] = m_lip;
    record["sip"] = m_sip;
    record["tid"] = m_traceId;
    record["engineid"] = m_engineId;
    record["bizRole"] = m_bizRole.load();
}

// The [] lookup adds a default entry for an unknown room, so merely sending a record can enlarge
// m_currentRoomStateMap.
RoomState& LogReporter::roomState(const std::string& roomId) { return m_currentRoomStateMap[roomId]; }

// Looks up without inserting: an empty room added here would make remoteHeartBeat send a record
// for it. The pointer leads into the map and is valid only until that sender is erased.
RemoteUserSample* LogReporter::findRemote(const std::string& roomId, std::uint64_t uid) {
    const auto room = m_remoteUsers.find(roomId);
    if (room == m_remoteUsers.end()) {
        return nullptr;
    }
    const auto sender = room->second.find(uid);
    return sender == room->second.end() ? nullptr : &sender->second;
}

void LogReporter::sendRecord(int pri, const std::string& roomStr, Json pridata,
                             std::optional<std::uint64_t> uid) {
    Json record = Json::object();
    fillBaseRecord(record, pri);
    record["role"] = roomState(roomStr).role;
    pridata["ver"] = m_sdkVersion;
    pridata["engine"] = m_engineName;
    pridata["plan"] = std::to_string(reportPlanId());
    pridata["roomStr"] = roomStr;
    if (uid) {
        pridata["uid"] = *uid;
    }
    record["pridata"] = std::move(pridata);
    sendToServer(record);
}

void LogReporter::sendToServer(Json& record) {
    if (!m_sender) {
        LOG_INFO << "Log sender point invalid.";
        return;
    }
    const std::lock_guard lock(m_pendingMutex);
    // The record is queued as a copy before it is logged, so a rendering failure costs only the
    // log line.
    m_pendingRecords.push_back(record);
    try {
        LOG_INFO << renderCompact(record);
    } catch (const std::exception& e) {
        LOG_WARN << e.what();
    }
}

void LogReporter::sendToServer_zip(bool force) {
    // A forced call leaves the counter alone. Unforced calls raise it step by step, and the one
    // that finds 15 sets it back to 1 and goes on, even if nothing is pending.
    if (!force) {
        if (m_flushCall != kFlushCadence) {
            ++m_flushCall;
            return;
        }
        m_flushCall = 1;
    }
    if (!m_sender) {
        LOG_INFO << "Log sender point invalid.";
        return;
    }
    std::string batch;
    {
        const std::lock_guard lock(m_pendingMutex);
        LOG_INFO << "Log size == " << m_pendingRecords.size();
        if (m_pendingRecords.empty()) {
            return;
        }
        try {
            batch = renderCompact(m_pendingRecords);
        } catch (const std::exception& e) {
            LOG_WARN << e.what();
            // The pending list is untouched on this path, so the next flush tries the same records
            // again.
            return;
        }
    }
    if (!m_sender->post_zip(batch.c_str())) {
        LOG_WARN << "LogReport post_zip failed!-------";
    }
    const std::lock_guard lock(m_pendingMutex);
    m_pendingRecords = Json::array();
}

void LogReporter::heartbeatTick() {
    if (m_released) {
        return;
    }
    // This must precede the channel heartbeat, which reads the engine sample copied here. The
    // flush comes last so that records made in this tick can go out with it.
    localHeartBeat();
    localHeartBeat_Channel();
    remoteHeartBeat();
    sendToServer_zip(false);
}

void LogReporter::backlogTick() {
    std::size_t pending = 0;
    {
        const std::lock_guard lock(m_pendingMutex);
        pending = m_pendingRecords.size();
    }
    if (pending > kBacklogLimit) {
        // The lock is released by now because sendToServer_zip takes the same mutex. The call adds
        // one step to the counter: from 13, two calls raise it to 15 and the third posts.
        sendToServer_zip(false);
    }
}

void LogReporter::flush() {
    {
        const std::lock_guard lock(m_forcedFlushMutex);
        ++m_forcedFlushesAsked;
    }
    // Counted as run however the flush ends, also when it throws or no worker takes it. Counted,
    // not numbered: flushes posted from two threads may reach the worker in either order.
    auto ran = [this] {
        {
            const std::lock_guard lock(m_forcedFlushMutex);
            ++m_forcedFlushesRun;
        }
        m_forcedFlushRan.notify_all();
    };
    task::Runloop* loop = m_runloop.load();
    if (loop == nullptr) {
        ran();
        return;
    }
    loop->post([this, ran] {
        try {
            sendToServer_zip(true);
        } catch (...) {
            ran();
            throw;  // the worker logs it
        }
        ran();
    });
}

bool LogReporter::awaitForcedFlushes(std::chrono::milliseconds timeout) {
    const task::Runloop* loop = m_runloop.load();
    // The worker cannot wait for a flush it has to run itself, and without a runloop flush counts
    // its call as run at once.
    if (loop == nullptr || loop->isWorkerThread()) {
        return true;
    }
    std::unique_lock lock(m_forcedFlushMutex);
    // Read once, so flushes asked for during the wait do not prolong it: with 3 asked and 1 run,
    // two more must finish. A timeout gives false.
    const std::uint64_t asked = m_forcedFlushesAsked;
    return m_forcedFlushRan.wait_for(lock, timeout, [&] { return m_forcedFlushesRun >= asked; });
}

}  // namespace rtc::logReport
