#include "diagnostics/telemetry/log_reporter.h"

#include <future>
#include <utility>

#include "common/log.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/local_beat.h"
#include "diagnostics/telemetry/report_ids.h"
#include "platform/platform.h"

namespace rtc::logReport {
namespace {

constexpr std::int32_t kWiredNet = 8;
constexpr std::int32_t kWirelessNet = 5;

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

void LogReporter::post(task::Runloop::Task task) {
    if (task::Runloop* loop = m_runloop.load()) {
        loop->post(std::move(task));
    }
}

void LogReporter::postSample(task::Runloop::Task task) {
    if (task::Runloop* loop = m_runloop.load()) {
        loop->postQuietly(std::move(task));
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
        corvane::platform::pinModule();  // the worker outlives any release that the host makes
        m_runloop = task::Runloop::create();
        if (m_runloop.load() == nullptr) {
            return;  // no worker to be had: telemetry stays off until the next init
        }
    }
    post([this, config] { gatherSystemInfo(config); });
    if (!m_heartbeatTimer && m_options.heartbeatIntervalMs > 0) {
        m_heartbeatTimer = std::make_unique<PeriodicTimer>();
        m_heartbeatTimer->start(
            m_options.heartbeatIntervalMs, [this] { post([this] { heartbeatTick(); }); }, false);
    }
    if (!m_backlogTimer && m_options.backlogIntervalMs > 0) {
        m_backlogTimer = std::make_unique<PeriodicTimer>();
        m_backlogTimer->start(
            m_options.backlogIntervalMs, [this] { post([this] { backlogTick(); }); }, false);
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

void LogReporter::setBaseInfo(int /*unused*/, const std::string& psId, std::uint32_t planId,
                              const std::uint64_t& uid, const std::string& engineName,
                              const std::string& sdkVersion, const std::string& logUploadUrl,
                              const std::string& collectorUrl, const std::string& appId, int engineType,
                              bool /*unusedFlag*/) {
    post([=, this, site = corvane::log::Site()] {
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
        LOG_AT(site, corvane::log::Level::Info)
            << "init with tid: " << m_traceId << " engineType: " << m_engineId;
    });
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

}  // namespace rtc::logReport
