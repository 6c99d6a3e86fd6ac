// A whole engine's life through the public interface, against loopback services: leaving the room
// and releasing the engine while every service hangs, and the memory of an idle joined engine over
// the same process without one, and after 200 calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/settings.h"
#include "corvane/corvane.h"
#include "diagnostics/log/log_uploader.h"
#include "sim/control.h"
#include "support/loopback_server.h"
#include "support/tokens.h"

namespace corvane::bench {
namespace {

using settings::Setting;
using Clock = std::chrono::steady_clock;

constexpr auto kJoinWait = std::chrono::seconds(5);
constexpr int kCalls = 200;
constexpr int kBriefCalls = 5;
constexpr double kBytesPerMiB = 1024.0 * 1024.0;
constexpr unsigned kLocalUser = 4321;
constexpr int kUploadIntervalMs = 50;

// Every service that the library talks to, on loopback.
struct Services {
    Services() {
        settings::setForTesting(Setting::TimeServiceHost, hostOf(time));
        settings::setForTesting(Setting::AuthServiceHost, hostOf(inspection));
        time.respond(404);
    }
    ~Services() {
        settings::setForTesting(Setting::TimeServiceHost, "");
        settings::setForTesting(Setting::AuthServiceHost, "");
    }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    std::vector<test::LoopbackServer*> all() { return {&time, &plan, &collector, &logText, &inspection}; }
    void hang() {
        for (test::LoopbackServer* service : all()) {
            service->respondWith(test::Reply::hang());
        }
    }
    static std::string hostOf(const test::LoopbackServer& server) {
        return "127.0.0.1:" + std::to_string(server.port());
    }

    // An engine token of engine type 1 that names every service.
    std::string token(const std::string& room) const {
        const nlohmann::json payload = {{"type", 1},
                                        {"roomStr", room},
                                        {"user", kLocalUser},
                                        {"planid", 7},
                                        {"attachAppid", "bench-app"},
                                        {"attachToken", "vendor-token-of-" + room},
                                        {"reportImage", true},
                                        {"urls",
                                         {{"kibana", collector.url("/stream.gif")},
                                          {"inspect", inspection.url("/live-auth/api/authV2")},
                                          {"fullLogPc", logText.url("/upload")}}},
                                        {"engineConfig",
                                         {{"pcEnableHttps", R"({"enable":2})"},
                                          {"adaptAppId", "bench-app"},
                                          {"checkEngineEnable", true},
                                          {"checkEngineInterval", 1},
                                          {"checkEngineSignKey", "bench-sign-key"},
                                          {"checkEngineUrl", plan.url("/plan/check")}}}};
        return test::makeToken(payload);
    }

    test::LoopbackServer time;
    test::LoopbackServer plan;
    test::LoopbackServer collector;
    test::LoopbackServer logText;
    test::LoopbackServer inspection;
};

class JoinWatch : public rtc::IRTCEngineEventHandler {
  public:
    void onJoinedRoom(unsigned int, const char*) override {
        const std::lock_guard lock(m_mutex);
        m_joined = true;
        m_changed.notify_all();
    }
    void onRTCStats(const rtc::RTCStats&) override {
        const std::lock_guard lock(m_mutex);
        ++m_statistics;
        m_changed.notify_all();
    }
    bool waitForJoin() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kJoinWait, [&] { return m_joined; });
    }
    // Waits for the second statistics event after the join: the call has then run for a second at
    // least, with its media, timers and telemetry going.
    bool waitForSettledCall() {
        std::unique_lock lock(m_mutex);
        const int seen = m_statistics;
        return m_changed.wait_for(lock, kJoinWait, [&] { return m_statistics >= seen + 2; });
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_joined = false;
    int m_statistics = 0;
};

// Initialises the process-wide engine and joins; false when the join did not come.
bool joinCall(Services& services, JoinWatch& watch, const std::string& room) {
    installQuietLog();  // releasing an engine takes the application's log function away
    rtc::IRTCEngine* engine = getRtcEngineInstance();
    if (engine == nullptr) {
        return false;
    }
    engine->registerEventHandler(&watch);
    return engine->initWithToken(services.token(room).c_str(), nullptr) == 0 && engine->joinRoom() &&
           watch.waitForJoin();
}

std::string roomName() {
    static int count = 0;
    return "bench-room-" + std::to_string(++count);
}

// A number of /proc/self/status, such as "RssAnon" (kB) or "Threads"; 0 when not found.
double statusValue(const char* key) {
    double value = 0;
    const std::string prefix = std::string(key) + ":";
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            if (std::strncmp(line, prefix.c_str(), prefix.size()) == 0) {
                value = std::strtod(line + prefix.size(), nullptr);
                break;
            }
        }
        std::fclose(status);
    }
    return value;
}

// The process's anonymous resident memory (heap, stacks): what it holds itself, without the pages
// of its files and libraries, which the system shares and can drop.
double residentBytes() {
    constexpr double kBytesPerKiB = 1024;
    return statusValue("RssAnon") * kBytesPerKiB;
}

// The log text goes out during the call, so that its post hangs too; the uploader is back without
// its timer afterwards.
class UploadingLog {
  public:
    UploadingLog() {
        LogUploader::setIntervalForTesting(kUploadIntervalMs);
        destroyLogUploader();  // the next line starts it with the interval above
    }
    ~UploadingLog() {
        stopUploads();
        destroyLogUploader();
    }
    UploadingLog(const UploadingLog&) = delete;
    UploadingLog& operator=(const UploadingLog&) = delete;
};

// Leaves and releases the process-wide engine, with the log set up again as at the start. The
// simulation forgets the calls it recorded, which would otherwise grow with every call.
void endCall() {
    getRtcEngineInstance()->leaveRoom();
    releaseRtcEngineInstance();
    installQuietLog();
    sim::control::reset();
}

void BM_LeaveAndReleaseServicesHanging(benchmark::State& state) {
    const UploadingLog uploading;
    for (auto _ : state) {
        sim::control::reset();
        // Each call's log-text collector is a new one; the uploader keeps the first address it used.
        LogUploader::forgetSplitAddressForTesting();
        Services services;
        services.hang();
        JoinWatch watch;
        if (!joinCall(services, watch, roomName())) {
            state.SkipWithError("the room was not joined");
            releaseRtcEngineInstance();
            return;
        }
        // Leave only once services hold requests that will never be answered (inspection is asked
        // for by the application only, and the telemetry posts at a cadence of its own).
        services.time.waitForConnections(1);
        services.logText.waitForConnections(1);
        const auto start = Clock::now();
        getRtcEngineInstance()->leaveRoom();
        releaseRtcEngineInstance();
        const std::chrono::duration<double> took = Clock::now() - start;
        state.SetIterationTime(took.count());
        installQuietLog();
    }
}
BENCHMARK(BM_LeaveAndReleaseServicesHanging)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// One call against services of its own: a loopback server keeps the threads of its connections
// until it stops, which would count as the engine's memory. `whileJoined` runs once the call has
// settled; false when the room was not joined or the call never settled.
bool oneCall(const std::function<void()>& whileJoined = {}) {
    Services services;
    JoinWatch watch;
    bool joined = joinCall(services, watch, roomName());
    if (whileJoined) {
        joined = joined && watch.waitForSettledCall();
        whileJoined();
    }
    endCall();
    return joined;
}

void BM_IdleJoinedEngineMemory(benchmark::State& state) {
    for (auto _ : state) {
        sim::control::reset();
        const double before = residentBytes();
        double idle = before;
        const bool joined = oneCall([&] { idle = residentBytes(); });
        const double afterFirst = residentBytes();
        const double threadsAfterFirst = statusValue("Threads");
        const std::size_t bufferedFirst = LogUploader::getInstance()->bufferedBytes();
        const int calls = brief() ? kBriefCalls : kCalls;
        int joinedCalls = joined ? 1 : 0;
        for (int call = 1; call < calls; ++call) {
            joinedCalls += oneCall() ? 1 : 0;
        }
        const double afterAll = residentBytes();
        const double bufferGrowth = static_cast<double>(LogUploader::getInstance()->bufferedBytes()) -
                                    static_cast<double>(bufferedFirst);
        state.counters["joined"] = joinedCalls == calls ? 1 : 0;
        state.counters["idle_MiB"] = (idle - before) / kBytesPerMiB;
        state.counters["growth_MiB"] = (afterAll - afterFirst - bufferGrowth) / kBytesPerMiB;
        state.counters["buffer_growth_MiB"] = bufferGrowth / kBytesPerMiB;
        state.counters["calls"] = calls;
        state.counters["threads_added"] = statusValue("Threads") - threadsAfterFirst;
    }
}
BENCHMARK(BM_IdleJoinedEngineMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane::bench
