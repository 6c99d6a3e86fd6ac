#pragma once
// Signals and slots: an object that derives from SlotHolder connects its member functions to a
// Signal, and every emit calls the connected members one after another on the emitting thread.
// A holder leaves every signal it was connected to when it is destroyed, so a signal never calls
// a destroyed holder.
//
// Emitting, connecting and disconnecting may happen on different threads at once, and a slot may
// connect or disconnect (itself included) while it is being called.

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

class SignalBase;

class SlotHolder {
public:
    SlotHolder();
    virtual ~SlotHolder();  // disconnects from every signal
    SlotHolder(const SlotHolder&) = delete;
    SlotHolder& operator=(const SlotHolder&) = delete;

    // Leaves every signal this holder is connected to.
    void disconnectAll();

private:
    friend class SignalBase;
    // Called by a signal that connects or drops this holder.
    void attached(SignalBase* signal);
    void detached(SignalBase* signal);
};

class SignalBase {
public:
    SignalBase();
    virtual ~SignalBase();  // drops every holder
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;

    // Drops every slot of `holder`.
    virtual void disconnect(SlotHolder* holder) = 0;
};

template <typename... Args>
class Signal : public SignalBase {
public:
    // Placeholder bodies until this subject is written.
    template <typename Holder>
    void connect(Holder* holder, void (Holder::*slot)(Args...)) {
        (void)holder;
        (void)slot;
    }
    void disconnect(SlotHolder* holder) override { (void)holder; }
    void emit(Args... args) { ((void)args, ...); }
};
