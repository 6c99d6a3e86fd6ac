/*
 * Stores the profiles of a new stream and hands the user's preferred stream type, if there is one,
 * to a worker thread. streamAdded() goes through post(), which fills a queue and starts the worker
 * when needed; run() takes the tasks in order and calls m_apply. stop() is final: later posts do
 * nothing.
 */
#include "adapters/volc/volc_stream_types.h"

#include <system_error>
#include <utility>

#include "common/log.h"

namespace rtc {

RemoteStreamTypeReapply::RemoteStreamTypeReapply(Apply apply) : m_apply(std::move(apply)) {}

RemoteStreamTypeReapply::~RemoteStreamTypeReapply() { stop(); }

bool RemoteStreamTypeReapply::streamAdded(VolcRemoteVideoConfig& config, unsigned uid,
                                          const bytertc::StreamInfo& stream, corvane::log::Site site) {
    config.setStreamProfiles(uid, stream);
    int streamType = 0;
    if (!config.getPreferredStreamType(uid, streamType)) {
        return false;
    }
    post(uid, streamType, site);
    return true;
}

void RemoteStreamTypeReapply::post(unsigned uid, int streamType, corvane::log::Site site) {
    std::lock_guard lock(m_mutex);
    if (m_stopped) {
        return;
    }
    m_queue.push_back({.uid = uid, .streamType = streamType});
    // The new thread first waits for m_mutex, held here, and then finds the queue filled, so the
    // first task cannot be missed.
    if (!m_worker.joinable()) {
        try {
            m_worker = std::thread([this, site] { run(site); });
        } catch (const std::system_error& error) {
            // The post comes on the vendor's event thread: no thread to be had drops the queue, and
            // the next post tries again.
            m_queue.clear();
            LOG_AT(site, corvane::log::Level::Error)
                << "stream type of uid " << uid << " not applied: " << error.what();
            return;
        }
    }
    m_wake.notify_one();
}

void RemoteStreamTypeReapply::stop() {
    std::thread worker;
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_queue.clear();
        // Moved out so that the join happens without the lock: run() needs m_mutex to see
        // m_stopped, and joining under it would deadlock. A second stop(), as from the destructor,
        // finds no thread to join.
        worker = std::move(m_worker);
    }
    m_wake.notify_one();
    if (worker.joinable()) {
        worker.join();
    }
}

void RemoteStreamTypeReapply::run(corvane::log::Site site) {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stopped || !m_queue.empty(); });
        if (m_stopped) {
            return;
        }
        const Task task = m_queue.front();
        m_queue.pop_front();
        // m_apply runs unlocked, so post() never waits for a slow vendor call; the task was copied
        // out because the queue may change meanwhile.
        lock.unlock();
        try {
            m_apply(task.uid, task.streamType);
        } catch (const std::exception& error) {
            LOG_AT(site, corvane::log::Level::Error)
                << "stream type of uid " << task.uid << " not applied: " << error.what();
        }
        lock.lock();
    }
}

}  // namespace rtc
