#pragma once
// Signals and slots: an object that derives from SlotHolder connects its member functions to a
// Signal, and every emit calls the connected members one after another on the emitting thread.
//
// Emitting, connecting and disconnecting may happen on different threads at once, and a slot may
// emit, connect or disconnect (itself included) while it is being called. An emit calls the slots
// connected when it began; one connected meanwhile is called from the next emit on.
//
// No lock is held while a slot runs. disconnectAll() returns once no slot of the holder runs on
// another thread, and none is called afterwards; a slot that calls it for its own holder is not
// waited for. A holder whose slots may run on other threads calls disconnectAll() first thing in
// its own destructor, before its members go; SlotHolder's destructor calls it again as a backstop.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

class SignalBase;
class SlotHolder;

namespace signal_detail {

class HolderState;

// One slot connected to one signal.
struct Connection {
    std::shared_ptr<HolderState> holder;  // outlives the holder while an emit holds this
    SlotHolder* owner = nullptr;
    bool live = true;  // under the holder state's mutex
};

// What an emit needs of a holder that may be going on another thread: whether a connection is
// still live, and which threads are inside one of its slots.
class HolderState {
  public:
    // True, and the calling thread counted as inside a slot, when the connection is still live.
    bool enter(const Connection& connection);
    void leave();
    void kill(Connection& connection);
    // Waits until no thread but the caller is inside one of the holder's slots.
    void waitForOtherThreads();

  private:
    std::mutex m_mutex;
    std::condition_variable m_left;
    std::vector<std::thread::id> m_inside;  // one entry per slot call in progress
};

// Guards every signal's connection list and every holder's signal list. Never held while a slot
// runs.
std::mutex& topologyMutex();

}  // namespace signal_detail

class SlotHolder {
  public:
    SlotHolder();
    virtual ~SlotHolder();  // disconnects from every signal
    SlotHolder(const SlotHolder&) = delete;
    SlotHolder& operator=(const SlotHolder&) = delete;

    // Leaves every signal this holder is connected to, and waits out its slots running on other
    // threads.
    void disconnectAll();

  private:
    friend class SignalBase;
    template <typename... Args>
    friend class Signal;

    std::shared_ptr<signal_detail::HolderState> m_state;
    std::vector<SignalBase*> m_signals;  // under topologyMutex(), one entry per signal
};

class SignalBase {
  public:
    SignalBase();
    virtual ~SignalBase();
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;

    // Drops every slot of `holder`. A call of one of them already under way on another thread
    // may still finish.
    void disconnect(SlotHolder* holder);

  protected:
    // Both are called with topologyMutex() held.
    virtual void dropConnectionsOf(SlotHolder* holder) = 0;
    static void remember(SlotHolder* holder, SignalBase* signal);
    static void forget(SlotHolder* holder, SignalBase* signal);

  private:
    friend class SlotHolder;
};

template <typename... Args>
class Signal final : public SignalBase {
  public:
    Signal() = default;
    ~Signal() override {
        std::lock_guard<std::mutex> lock(signal_detail::topologyMutex());
        for (auto& slot : m_slots) {
            slot->holder->kill(*slot);
            forget(slot->owner, this);
        }
        m_slots.clear();
    }

    template <typename Holder>
    void connect(Holder* holder, void (Holder::*slot)(Args...)) {
        static_assert(std::is_base_of_v<SlotHolder, Holder>, "a slot's object derives from SlotHolder");
        if (holder == nullptr || slot == nullptr) return;
        auto connection = std::make_shared<Slot>();
        connection->owner = holder;
        connection->holder = static_cast<SlotHolder*>(holder)->m_state;
        connection->call = [holder, slot](Args... args) { (holder->*slot)(std::move(args)...); };
        std::lock_guard<std::mutex> lock(signal_detail::topologyMutex());
        m_slots.push_back(std::move(connection));
        remember(holder, this);
    }

    void emit(Args... args) {
        std::vector<std::shared_ptr<Slot>> slots;
        {
            std::lock_guard<std::mutex> lock(signal_detail::topologyMutex());
            if (m_slots.empty()) return;
            slots = m_slots;
        }
        for (const auto& slot : slots) {
            if (!slot->holder->enter(*slot)) continue;
            struct Leave {
                signal_detail::HolderState& state;
                ~Leave() { state.leave(); }
            } leave{*slot->holder};
            slot->call(args...);
        }
    }

  private:
    struct Slot : signal_detail::Connection {
        std::function<void(Args...)> call;
    };

    void dropConnectionsOf(SlotHolder* holder) override {
        std::erase_if(m_slots, [holder](const std::shared_ptr<Slot>& slot) {
            if (slot->owner != holder) return false;
            slot->holder->kill(*slot);
            return true;
        });
    }

    std::vector<std::shared_ptr<Slot>> m_slots;  // under topologyMutex()
};
