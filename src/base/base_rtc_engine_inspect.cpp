// rtc::BaseRtcEngine: the content-inspection switch, the image queue and the report thread's life.
#include <algorithm>
#include <system_error>

#include "base/base_rtc_engine.h"
#include "common/http_client.h"
#include "common/periodic_timer.h"

namespace rtc {

int BaseRtcEngine::switchContentInspect(bool enable, int intervalSeconds, const char* extInfo,
                                        const int* modules, int count, std::function<void()> snapshotTask,
                                        corvane::log::Site site) {
    constexpr int kRefused = -1;
    if (!enable) {
        m_snapshotTimer.reset();
        if (m_reportThread != nullptr) {
            stopReportThread();
        }
        return 0;
    }
    if (count <= 0) {
        return kRefused;
    }
    const auto kept = static_cast<std::size_t>(std::min(count, inspect::kMaxModules));
    inspect::Settings settings{
        .extInfo = extInfo != nullptr ? extInfo : "",
        .modules = modules != nullptr ? std::vector<int>(modules, modules + kept) : std::vector<int>{},
        .captureIntervalMs = inspect::captureIntervalMs(intervalSeconds),
    };
    const int intervalMs = settings.captureIntervalMs;
    {
        std::lock_guard lock(m_reportMutex);
        if (modules == nullptr) {
            // Without rates the earlier ones stay, as many as the new count; unset ones are 0.
            settings.modules = std::move(m_inspectSettings.modules);
            settings.modules.resize(kept, 0);
        }
        m_inspectSettings = std::move(settings);
    }
    if (m_reportThread == nullptr && !startReportThread(site)) {
        return kRefused;
    }
    m_snapshotTimer.reset();
    m_snapshotTimer = std::make_unique<PeriodicTimer>();
    m_snapshotTimer->start(intervalMs, std::move(snapshotTask), true);
    return 0;
}

bool BaseRtcEngine::startReportThread(corvane::log::Site site) {
    m_reportCancel = std::make_shared<corvane::http::HttpCancel>();
    m_reportRunning = true;
    try {
        m_reportThread = std::make_unique<std::thread>([this] { DoReport(); });
    } catch (const std::system_error& e) {
        LOG_AT(site, corvane::log::Level::Error) << "content inspection not started: " << e.what();
        m_reportRunning = false;
        return false;
    }
    return true;
}

void BaseRtcEngine::pushReportImage(std::shared_ptr<ByteArrayParam> image) {
    if (image == nullptr) {
        return;  // the report thread uploads what it takes without looking again
    }
    std::lock_guard lock(m_reportMutex);
    if (!m_reportRunning) {
        return;  // taken just before inspection stopped: never uploaded later, by another start
    }
    if (m_reportImageQueue.size() >= static_cast<std::size_t>(inspect::kMaxQueuedImages)) {
        m_reportImageQueue.pop();
    }
    m_reportImageQueue.push(std::move(image));
    m_reportCond.notify_one();
}

void BaseRtcEngine::stopReportThread() {
    m_snapshotTimer.reset();
    {
        std::lock_guard lock(m_reportMutex);
        m_reportRunning = false;
    }
    if (m_reportCancel != nullptr) {
        m_reportCancel->cancel();
    }
    if (m_reportThread != nullptr) {
        m_reportCond.notify_all();
        if (m_reportThread->joinable()) {
            m_reportThread->join();
        }
        m_reportThread.reset();
    }
    std::lock_guard lock(m_reportMutex);
    m_reportKeyQueue = {};
    m_reportImageQueue = {};
}

bool BaseRtcEngine::reportThreadRunning() const { return m_reportThread != nullptr; }

}  // namespace rtc
