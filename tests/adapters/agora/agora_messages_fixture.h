#pragma once
// Header only, so that every test file of these operations may include it.
// An initialised engine of type 1 over the stand-in, with a handler that records the events of
// in-band messages, push and relay, for the tests of those operations.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "adapters/agora/agora_rtc_engine.h"
#include "sim/control.h"
#include "support/log_fixture.h"
#include "support/tokens.h"

namespace corvane::test {

class MessageEvents : public rtc::IRTCEngineEventHandler {
  public:
    void onError(rtc::RTC_RET_CODE code, const char* message) override;
    void onSeiTimestampArrived(unsigned int uid, unsigned long long timestamp) override;
    void onStreamMessage(unsigned int uid, const char* data, unsigned int length) override;

    std::vector<std::string> seen() const;
    // Waits until an event that starts with `prefix` has been seen.
    bool waitFor(const std::string& prefix) const;
    std::function<void()> onErrorCall;

  private:
    void add(std::string event);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<std::string> m_seen;
};

class AgoraMessagesTest : public LogTest {
  protected:
    static constexpr const char* kRoom = "room-1";
    static constexpr unsigned kUser = 42;

    void SetUp() override;
    void TearDown() override;

    // Joins kRoom and waits until the vendor has done so; false when it refuses.
    bool join();
    // The stand-in's calls of `name`, oldest first.
    static std::vector<sim::control::Call> callsNamed(const std::string& name);

    std::unique_ptr<rtc::AgoraRtcEngine> engine;
    MessageEvents events;
};

constexpr auto kEventDeadline = std::chrono::seconds(10);

// Waits until `condition` holds, looking again every millisecond; false when the deadline passes.
inline bool waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kEventDeadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline void MessageEvents::add(std::string event) {
    {
        std::lock_guard lock(m_mutex);
        m_seen.push_back(std::move(event));
    }
    m_changed.notify_all();
}

inline void MessageEvents::onError(rtc::RTC_RET_CODE code, const char* message) {
    add("error " + std::to_string(static_cast<int>(code)) + " " + message);
    if (onErrorCall) {
        onErrorCall();
    }
}

inline void MessageEvents::onSeiTimestampArrived(unsigned int uid, unsigned long long timestamp) {
    add("sei " + std::to_string(uid) + " " + std::to_string(timestamp));
}

inline void MessageEvents::onStreamMessage(unsigned int uid, const char* data, unsigned int length) {
    add("message " + std::to_string(uid) + " " + std::string(data, length));
}

inline std::vector<std::string> MessageEvents::seen() const {
    std::lock_guard lock(m_mutex);
    return m_seen;
}

inline bool MessageEvents::waitFor(const std::string& prefix) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, kEventDeadline, [&] {
        return std::any_of(m_seen.begin(), m_seen.end(),
                           [&](const std::string& e) { return e.starts_with(prefix); });
    });
}

inline void AgoraMessagesTest::SetUp() {
    LogTest::SetUp();
    sim::control::reset();
    engine = std::make_unique<rtc::AgoraRtcEngine>();
    engine->registerEventHandler(&events);
    if (engine->initWithEngineInfo("", "app-1", kRoom, kUser, 1) != 0) {
        GTEST_SKIP() << "the adapter does not initialise over the stand-in";
    }
}

inline void AgoraMessagesTest::TearDown() {
    if (engine != nullptr) {
        engine->registerEventHandler(nullptr);
        engine.reset();
    }
    LogTest::TearDown();
}

inline bool AgoraMessagesTest::join() {
    if (!engine->joinRoom() || sim::control::engines().empty()) {
        return false;
    }
    sim::control::settle(sim::control::engines().back().id);
    return true;
}

inline std::vector<sim::control::Call> AgoraMessagesTest::callsNamed(const std::string& name) {
    std::vector<sim::control::Call> calls = sim::control::calls();
    std::erase_if(calls, [&](const sim::control::Call& call) { return call.name != name; });
    return calls;
}

// A relay token of engine type 1 for `room`.
inline std::string relayToken(const std::string& room, int user) {
    return makeToken({{"type", 1}, {"roomStr", room}, {"user", user}, {"attachToken", "join-" + room}});
}

}  // namespace corvane::test
