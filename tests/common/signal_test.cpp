#include "common/signal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class Listener : public SlotHolder {
  public:
    ~Listener() override { disconnectAll(); }

    void onValue(std::string text, int number) {
        calls.push_back(text + ":" + std::to_string(number));
        if (onCall) onCall();
    }
    void onOther(std::string text, int) { calls.push_back("other " + text); }

    std::vector<std::string> calls;
    std::function<void()> onCall;
};

TEST(Signal, CallsEverySlotInTheOrderOfConnection) {
    Signal<std::string, int> signal;
    Listener first;
    Listener second;
    signal.connect(&first, &Listener::onValue);
    signal.connect(&second, &Listener::onValue);
    signal.connect(&first, &Listener::onOther);

    signal.emit("a", 1);

    EXPECT_EQ(first.calls, (std::vector<std::string>{"a:1", "other a"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"a:1"}));
}

TEST(Signal, DisconnectingDropsEverySlotOfThatHolderOnly) {
    Signal<std::string, int> signal;
    Listener gone;
    Listener kept;
    signal.connect(&gone, &Listener::onValue);
    signal.connect(&gone, &Listener::onOther);
    signal.connect(&kept, &Listener::onValue);

    signal.disconnect(&gone);
    signal.emit("b", 2);

    EXPECT_TRUE(gone.calls.empty());
    EXPECT_EQ(kept.calls, (std::vector<std::string>{"b:2"}));
}

TEST(Signal, ADestroyedHolderIsNeverCalled) {
    Signal<std::string, int> signal;
    Listener kept;
    {
        Listener gone;
        signal.connect(&gone, &Listener::onValue);
    }
    signal.connect(&kept, &Listener::onValue);
    signal.emit("c", 3);
    EXPECT_EQ(kept.calls.size(), 1u);
}

TEST(Signal, AHolderMayOutliveItsSignal) {
    Listener listener;
    {
        Signal<std::string, int> signal;
        signal.connect(&listener, &Listener::onValue);
    }
    listener.disconnectAll();  // must not reach the destroyed signal
    SUCCEED();
}

TEST(Signal, ASlotMayDisconnectOrDestroyItsOwnHolderWhileBeingCalled) {
    Signal<std::string, int> signal;
    auto self = std::make_unique<Listener>();
    Listener after;
    Listener* raw = self.get();
    raw->onCall = [&] { self.reset(); };  // destroys the holder from inside its slot
    signal.connect(raw, &Listener::onValue);
    signal.connect(&after, &Listener::onValue);

    signal.emit("d", 4);
    signal.emit("e", 5);

    EXPECT_EQ(self, nullptr);
    EXPECT_EQ(after.calls, (std::vector<std::string>{"d:4", "e:5"}));
}

TEST(Signal, ASlotConnectedDuringAnEmitIsCalledFromTheNextOne) {
    Signal<std::string, int> signal;
    Listener first;
    Listener late;
    first.onCall = [&] {
        if (first.calls.size() == 1) signal.connect(&late, &Listener::onValue);
    };
    signal.connect(&first, &Listener::onValue);

    signal.emit("f", 6);
    EXPECT_TRUE(late.calls.empty());
    signal.emit("g", 7);
    EXPECT_EQ(late.calls, (std::vector<std::string>{"g:7"}));
}

// A holder going on one thread while another emits: once disconnectAll returns, no slot of it
// runs or starts, which the destroyed flag would show (and the sanitizers with it).
TEST(Signal, DisconnectAllWaitsOutASlotRunningOnAnotherThread) {
    struct Slow : SlotHolder {
        ~Slow() override { disconnectAll(); }
        void onTick(int) {
            inside = true;
            while (!release) std::this_thread::yield();
            EXPECT_FALSE(destroyed);
            inside = false;
        }
        std::atomic<bool> inside{false};
        std::atomic<bool> release{false};
        std::atomic<bool> destroyed{false};
    };
    Signal<int> signal;
    auto slow = std::make_unique<Slow>();
    signal.connect(slow.get(), &Slow::onTick);
    std::thread emitter([&] { signal.emit(1); });
    while (!slow->inside) std::this_thread::yield();

    std::atomic<bool> disconnected{false};
    std::thread goer([&] {
        slow->disconnectAll();
        disconnected = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // gives a wrong early return a chance
    EXPECT_FALSE(disconnected);
    slow->release = true;
    goer.join();
    emitter.join();
    EXPECT_FALSE(slow->inside);
    slow->destroyed = true;
    signal.emit(2);  // not delivered: the holder left
    slow.reset();
}

TEST(Signal, EmittingConnectingAndDisconnectingOnManyThreadsAtOnce) {
    Signal<std::string, int> signal;
    std::atomic<bool> stop{false};
    std::atomic<int> delivered{0};
    struct Counter : SlotHolder {
        explicit Counter(std::atomic<int>& total) : count(total) {}
        ~Counter() override { disconnectAll(); }
        void onValue(std::string, int) { ++count; }
        std::atomic<int>& count;
    };
    Counter steady(delivered);
    signal.connect(&steady, &Counter::onValue);
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back([&] {
            while (!stop) signal.emit("x", 1);
        });
    }
    threads.emplace_back([&] {
        // At least 300 rounds, and on until the emitters have run at all: a loaded machine may
        // schedule them late.
        for (int round = 0; round < 300 || delivered.load() == 0; ++round) {
            Counter passing(delivered);
            signal.connect(&passing, &Counter::onValue);
            if (round % 2 == 0) signal.disconnect(&passing);
        }
        stop = true;
    });
    for (auto& thread : threads) thread.join();
    EXPECT_GT(delivered.load(), 0);
}

}  // namespace
