#pragma once
// The lock held across every call of a channel's application handler. It is recursive, so that a
// callback may call the channel, which reports through the handler again; and once the channel is
// closed, a callback waiting for it gives up instead of waiting, so that a release from inside a
// callback on one thread never waits for a callback that another thread is about to make.

#include <condition_variable>
#include <mutex>
#include <thread>

namespace rtc {

class ChannelHandlerGate {
  public:
    // For a callback: takes the gate, or answers false (not taken) once it is closed.
    bool enter();
    // For the channel's own operations: takes the gate whether closed or not.
    void enterAlways();
    void leave();
    // No callback enters from now on; the caller holds the gate, so none is running elsewhere.
    void close();

  private:
    bool ownedHere() const { return m_depth > 0 && m_owner == std::this_thread::get_id(); }

    std::mutex m_mutex;  // guards the members below
    std::condition_variable m_free;
    std::thread::id m_owner;
    int m_depth = 0;
    bool m_closed = false;
};

// Holds a gate for a scope, as taken by enterAlways.
class ChannelHandlerHold {
  public:
    explicit ChannelHandlerHold(ChannelHandlerGate& gate) : m_gate(gate) { m_gate.enterAlways(); }
    ~ChannelHandlerHold() { m_gate.leave(); }
    ChannelHandlerHold(const ChannelHandlerHold&) = delete;
    ChannelHandlerHold& operator=(const ChannelHandlerHold&) = delete;

  private:
    ChannelHandlerGate& m_gate;
};

}  // namespace rtc
