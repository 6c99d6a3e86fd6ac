#include "adapters/volc/volc_channel_handler_gate.h"

namespace rtc {

bool ChannelHandlerGate::enter() {
    std::unique_lock lock(m_mutex);
    if (!ownedHere()) {
        m_free.wait(lock, [this] { return m_depth == 0 || m_closed; });
    }
    if (m_closed) {
        return false;
    }
    m_owner = std::this_thread::get_id();
    ++m_depth;
    return true;
}

void ChannelHandlerGate::enterAlways() {
    std::unique_lock lock(m_mutex);
    if (!ownedHere()) {
        m_free.wait(lock, [this] { return m_depth == 0; });
    }
    m_owner = std::this_thread::get_id();
    ++m_depth;
}

void ChannelHandlerGate::leave() {
    std::lock_guard lock(m_mutex);
    if (--m_depth == 0) {
        m_owner = std::thread::id();
        m_free.notify_all();
    }
}

void ChannelHandlerGate::close() {
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_free.notify_all();
}

}  // namespace rtc
