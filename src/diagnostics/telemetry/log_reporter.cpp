#include "diagnostics/telemetry/log_reporter.h"

#include <exception>
#include <future>
#include <utility>

#include "common/log.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/local_beat.h"
#include "diagnostics/telemetry/report_ids.h"

namespace rtc::logReport {
namespace {

constexpr int kFlushCadence = 15;          // every 15th unforced flush call posts
constexpr std::size_t kBacklogLimit = 500;  // more pending records bring the next flush forward
constexpr std::int32_t kWiredNet = 8;
constexpr std::int32_t kWirelessNet = 5;
constexpr int kServedPri = 920;  // a record of this type carries its own "serv"

std::string renderCompact(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore);
}

}  // namespace

LogReporter* LogReporter::getInstance() {
    // Never destroyed: its worker and timers run until the process ends.
    static LogReporter* const instance = new LogReporter(Options{});
    return instance;
}

LogReporter::LogReporter(Options options)
    : m_options(options),
      m_mainBeat(new LocalBeat{.arrays = localWorkStateEngineArray_,
                               .arraysName = "localWorkStateEngineArray_",
                               .secondCountLabel = " count:"}),
      m_channelBeat(new LocalBeat{.arrays = localWorkStateChannelArray_,
                                  .arraysName = "localWorkStateChannelArray_",
                                  .secondCountLabel = "count:"}) {}

LogReporter::~LogReporter() {
    m_heartbeatTimer.reset();
    m_backlogTimer.reset();
    task::Runloop* loop = m_runloop.load();
    if (loop == nullptr) {
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    loop->post([loop, done] {
        loop->stop();
        done->set_value();
    });
    finished.wait();
}

void LogReporter::post(std::function<void()> task) {
    if (task::Runloop* loop = m_runloop.load()) {
        loop->post(std::move(task));
    }
}

void LogReporter::applyState(std::function<void()> change) {
    std::unique_lock lock(m_setupMutex);
    if (task::Runloop* loop = m_runloop.load()) {
        lock.unlock();
        loop->post(std::move(change));
        return;
    }
    change();
}

void LogReporter::init(const LogReportConfig& config) {
    const std::lock_guard lock(m_setupMutex);
    m_released = false;
    if (m_inited) {
        return;
    }
    if (m_runloop.load() == nullptr) {
        m_runloop = task::Runloop::create();
    }
    post([this, config] { gatherSystemInfo(config); });
    if (!m_heartbeatTimer && m_options.heartbeatIntervalMs > 0) {
        m_heartbeatTimer = std::make_unique<PeriodicTimer>();
        m_heartbeatTimer->start(m_options.heartbeatIntervalMs, [this] { post([this] { heartbeatTick(); }); },
                                false);
    }
    if (!m_backlogTimer && m_options.backlogIntervalMs > 0) {
        m_backlogTimer = std::make_unique<PeriodicTimer>();
        m_backlogTimer->start(m_options.backlogIntervalMs, [this] { post([this] { backlogTick(); }); }, false);
    }
    m_inited = true;
}

void LogReporter::gatherSystemInfo(const LogReportConfig& config) {
    m_traceId = createUuidString();
    m_config = config;
    if (!config.enabled) {
        return;
    }
    if (!m_sender) {
        m_sender = std::make_unique<LogSender>(this);
    }
    m_lip = getLocalIpAddress(m_wired);
    m_netType = m_wired ? kWiredNet : kWirelessNet;
    m_os = getWindowsVersionName();
    m_dev = getDeviceText();
    m_arch = getCpuBrand();
    getCpuUsage();  // starts the next measurement
}

void LogReporter::release() {
    LOG_INFO << "logReporter released!!!";
    applyState([this] {
        resetLocalWorkState();
        clearLocalWorkArrays(localWorkStateEngineArray_);
        clearLocalWorkArrays(localWorkStateChannelArray_);
        m_remoteUsers.clear();
        m_channels.clear();
        m_currentRoomStateMap.clear();
        m_streamId.clear();
        m_sessionId.clear();
    });
    m_released = true;
}

void LogReporter::setBaseInfo(int /*unused*/, const std::string& psId, std::uint32_t planId, const std::uint64_t& uid,
                              const std::string& engineName, const std::string& sdkVersion,
                              const std::string& logUploadUrl, const std::string& collectorUrl,
                              const std::string& appId, int engineType, bool /*unusedFlag*/) {
    post([=, this, site = LOG_SITE()] {
        m_agent = "Kestova_Win32_V" + sdkVersion;
        m_psId = psId;
        m_uid = uid;
        m_engineName = engineName;
        m_sdkVersion = sdkVersion;
        m_logupload = logUploadUrl;
        m_collectorUrl = collectorUrl;
        setReportIds(appId, planId);
        m_engineId = engineType;
        if (m_sender) {
            m_sender->setCollectorUrl(m_collectorUrl);
        }
        LOG_AT(site, corvane::log::Level::Info) << "init with tid: " << m_traceId << " engineType: " << m_engineId;
    });
}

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
    record["cpu"] = static_cast<double>(static_cast<float>(getCpuUsage()));
    record["mem"] = getMemoryLoad();
    record["cip"] = m_cip;
    record["lip"] = m_lip;
    record["sip"] = m_sip;
    record["tid"] = m_traceId;
    record["engineid"] = m_engineId;
    record["bizRole"] = m_bizRole.load();
}

RoomState& LogReporter::roomState(const std::string& roomId) { return m_currentRoomStateMap[roomId]; }

RemoteUserSample* LogReporter::findRemote(const std::string& roomId, std::uint64_t uid) {
    const auto room = m_remoteUsers.find(roomId);
    if (room == m_remoteUsers.end()) {
        return nullptr;
    }
    const auto sender = room->second.find(uid);
    return sender == room->second.end() ? nullptr : &sender->second;
}

void LogReporter::sendRecord(int pri, const std::string& roomStr, Json pridata, std::optional<std::uint64_t> uid) {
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
    m_pendingRecords.push_back(record);
    try {
        LOG_INFO << renderCompact(record);
    } catch (const std::exception& e) {
        LOG_WARN << e.what();
    }
}

void LogReporter::sendToServer_zip(bool force) {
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
        sendToServer_zip(false);
    }
}

void LogReporter::flush() {
    post([this] { sendToServer_zip(true); });
}

void LogReporter::runOnWorkerForTesting(const std::function<void()>& task) {
    task::Runloop* loop = m_runloop.load();
    if (loop == nullptr) {
        task();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    loop->post([&task, done] {
        task();
        done->set_value();
    });
    finished.wait();
}

void LogReporter::heartbeatTickForTesting() {
    runOnWorkerForTesting([this] { heartbeatTick(); });
}

void LogReporter::backlogTickForTesting() {
    runOnWorkerForTesting([this] { backlogTick(); });
}

LogSender* LogReporter::senderForTesting() {
    LogSender* sender = nullptr;
    runOnWorkerForTesting([this, &sender] { sender = m_sender.get(); });
    return sender;
}

}  // namespace rtc::logReport
