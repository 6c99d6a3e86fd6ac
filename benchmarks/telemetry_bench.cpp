// Telemetry on the engines' threads: a statistics event with the collector answering and with it
// hanging (a batch post stuck on the reporter's worker), and a heartbeat tick with 10 to 1,000
// remote users, its cost per user. Each benchmark has a reporter of its own without timers, posting
// to a loopback collector.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "adapters/agora/agora_engine_event_handler.h"
#include "adapters/agora/agora_rtc_engine.h"
#include "diagnostics/telemetry/log_reporter.h"
#include "sim/control.h"
#include "support/loopback_server.h"

namespace corvane::bench {
namespace {

using rtc::logReport::LogReporter;

constexpr const char* kRoom = "bench-room";
constexpr std::uint64_t kFirstRemoteUser = 5000;
constexpr int kStatus = 200;
constexpr const char* kConfirmation = "{\"stat\":1}\n";

// A reporter posting to its own collector, which answers at once or holds its answers.
class Telemetry {
  public:
    explicit Telemetry(bool hanging) {
        // A hanging collector holds its answer until the benchmark is over.
        m_collector.respondWith(hanging ? corvane::test::Reply::held(kStatus, kConfirmation)
                                        : corvane::test::Reply::with(kStatus, kConfirmation));
        m_reporter = std::make_unique<LogReporter>(
            LogReporter::Options{.heartbeatIntervalMs = 0, .backlogIntervalMs = 0});
        m_reporter->init({.enabled = true});
        m_reporter->setBaseInfo(1, "ps-1", 7, 99, "bench", "3.26.0", "", m_collector.url("/stream.gif"),
                                "app-1", 1, false);
        m_reporter->setRoomID(kRoom);
        m_reporter->runOnWorkerForTesting([] {});
    }
    ~Telemetry() {
        m_collector.releaseHeld();
        m_reporter->runOnWorkerForTesting([] {});
        m_collector.stop();
        m_reporter.reset();
    }
    Telemetry(const Telemetry&) = delete;
    Telemetry& operator=(const Telemetry&) = delete;

    LogReporter& reporter() { return *m_reporter; }
    corvane::test::LoopbackServer& collector() { return m_collector; }

    // Puts a batch on its way: with a hanging collector the worker stays inside the post.
    void postABatch() {
        m_reporter->reportError({.roomStr = kRoom});
        m_reporter->flush();
        m_collector.waitForRequests(1);
    }

  private:
    corvane::test::LoopbackServer m_collector;
    std::unique_ptr<LogReporter> m_reporter;
};

// The vendor's statistics events of engine type 1 (its event sink hands each sample on to the
// reporter), against a reporter whose collector answers and one whose collector hangs, in turn in
// one loop: a few events at a time, with a pause between, as statistics come at most some times a
// second, so that neither queue grows beyond what a long call would hold.
void BM_StatsEvent(benchmark::State& state) {
    constexpr int kEventsPerBatch = 10;
    constexpr auto kPause = std::chrono::microseconds(200);
    Telemetry healthy(false);
    Telemetry hanging(true);
    sim::control::reset();
    auto engine = std::make_unique<rtc::AgoraRtcEngine>();
    rtc::CAGEngineEventHandler vendorEvents(*engine);
    hanging.postABatch();
    agora::rtc::RtcStats stats{};
    stats.duration = 60;
    stats.cpuAppUsage = 12;
    std::chrono::duration<double, std::nano> healthyTime{0};
    std::chrono::duration<double, std::nano> hangingTime{0};
    const auto batch = [&](Telemetry& telemetry, std::chrono::duration<double, std::nano>& total) {
        engine->useReporterForTesting(&telemetry.reporter());
        std::this_thread::sleep_for(kPause);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kEventsPerBatch; ++i) {
            vendorEvents.onRtcStats(stats);
        }
        total += std::chrono::steady_clock::now() - start;
    };
    for (auto _ : state) {
        batch(healthy, healthyTime);
        batch(hanging, hangingTime);
    }
    const double events = static_cast<double>(state.iterations()) * kEventsPerBatch;
    state.counters["healthy_ns"] = healthyTime.count() / events;
    state.counters["hanging_ns"] = hangingTime.count() / events;
    // The adapter goes first, flushing into a reporter of the benchmark's; the events that queued
    // behind the stuck post are worked off once its collector stops.
    engine->useReporterForTesting(&healthy.reporter());
}
BENCHMARK(BM_StatsEvent)->UseRealTime();

// A reporter in a room with `users` remote senders, its heartbeat on.
class HeartbeatRoom {
  public:
    explicit HeartbeatRoom(std::uint64_t users) : m_telemetry(false) {
        LogReporter& reporter = m_telemetry.reporter();
        reporter.setHeartbeatEnabled(true);
        for (std::uint64_t user = 0; user < users; ++user) {
            reporter.addRemoteUser(kRoom, kFirstRemoteUser + user, "call-" + std::to_string(user));
            reporter.setAudioVolume(kRoom, static_cast<std::uint32_t>(kFirstRemoteUser + user), 40);
        }
        reporter.runOnWorkerForTesting([] {});
    }

    // The time of one heartbeat period (the ticks of a second each, up to the one that turns the
    // samples into records and posts them), measured on the reporter's worker, so that handing the
    // ticks over is not in it.
    std::chrono::duration<double, std::nano> period() {
        std::chrono::duration<double, std::nano> took{0};
        LogReporter& reporter = m_telemetry.reporter();
        reporter.runOnWorkerForTesting([&] {
            const auto start = std::chrono::steady_clock::now();
            for (int tick = 0; tick < kTicksPerPeriod; ++tick) {
                reporter.heartbeatTickForTesting();  // on the worker it runs at once
            }
            took = std::chrono::steady_clock::now() - start;
        });
        return took;
    }

  private:
    static constexpr int kTicksPerPeriod = 15;
    Telemetry m_telemetry;
};

// The cost per user of a heartbeat tick: the period of a room with the given number of remote users
// less that of a room without any, timed alternately in one loop, divided by the users and the ticks.
// What a tick costs whoever is in the room (the round of the local records and the post) is not a
// cost per user.
void BM_HeartbeatPerUser(benchmark::State& state) {
    const auto users = static_cast<std::uint64_t>(state.range(0));
    HeartbeatRoom crowded(users);
    HeartbeatRoom empty(0);
    std::chrono::duration<double, std::nano> withUsers{0};
    std::chrono::duration<double, std::nano> without{0};
    for (auto _ : state) {
        withUsers += crowded.period();
        without += empty.period();
    }
    const double periods = static_cast<double>(state.iterations());
    constexpr double kTicks = 15;
    state.counters["tick_ns"] = withUsers.count() / periods / kTicks;
    state.counters["empty_tick_ns"] = without.count() / periods / kTicks;
    state.counters["per_user_ns"] =
        (withUsers - without).count() / periods / kTicks / static_cast<double>(users);
}
BENCHMARK(BM_HeartbeatPerUser)->Arg(10)->Arg(100)->Arg(1000)->UseRealTime();

}  // namespace
}  // namespace corvane::bench
