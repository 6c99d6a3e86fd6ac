#include "common/signal.h"

#include <algorithm>

namespace signal_detail {

std::mutex& topologyMutex() {
    static std::mutex mutex;
    return mutex;
}

bool HolderState::enter(const Connection& connection) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!connection.live) return false;
    m_inside.push_back(std::this_thread::get_id());
    return true;
}

void HolderState::leave() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = std::find(m_inside.begin(), m_inside.end(), std::this_thread::get_id());
        if (found != m_inside.end()) m_inside.erase(found);
    }
    m_left.notify_all();
}

void HolderState::kill(Connection& connection) {
    std::lock_guard<std::mutex> lock(m_mutex);
    connection.live = false;
}

void HolderState::waitForOtherThreads() {
    const auto self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_left.wait(lock, [&] {
        return std::all_of(m_inside.begin(), m_inside.end(), [&](std::thread::id id) { return id == self; });
    });
}

}  // namespace signal_detail

SlotHolder::SlotHolder() : m_state(std::make_shared<signal_detail::HolderState>()) {}

SlotHolder::~SlotHolder() { disconnectAll(); }

void SlotHolder::disconnectAll() {
    {
        std::lock_guard<std::mutex> lock(signal_detail::topologyMutex());
        for (SignalBase* signal : m_signals) signal->dropConnectionsOf(this);
        m_signals.clear();
    }
    m_state->waitForOtherThreads();
}

SignalBase::SignalBase() = default;
SignalBase::~SignalBase() = default;

void SignalBase::disconnect(SlotHolder* holder) {
    if (holder == nullptr) return;
    std::lock_guard<std::mutex> lock(signal_detail::topologyMutex());
    dropConnectionsOf(holder);
    forget(holder, this);
}

void SignalBase::remember(SlotHolder* holder, SignalBase* signal) {
    auto& signals = holder->m_signals;
    if (std::find(signals.begin(), signals.end(), signal) == signals.end()) signals.push_back(signal);
}

void SignalBase::forget(SlotHolder* holder, SignalBase* signal) { std::erase(holder->m_signals, signal); }
