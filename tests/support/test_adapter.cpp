#include "support/test_adapter.h"

#include <atomic>

#include "facade/adapter_factory.h"

namespace corvane::test {
namespace {

std::atomic<int> g_live{0};
std::mutex g_lastMutex;  // guards g_lastCalls
std::vector<std::string> g_lastCalls;
std::function<void()> g_stopPlayHook;
constexpr int kTokenRefused = 7;
// Any non-null channel; the facade only passes it on.
rtc::IRTCChannel* const kChannel = reinterpret_cast<rtc::IRTCChannel*>(std::uintptr_t{0x1000});

}  // namespace

int TestAdapter::liveCount() { return g_live.load(); }

TestAdapter::TestAdapter(int engineType) : m_type(engineType) { ++g_live; }

TestAdapter::~TestAdapter() {
    stopReportThread();
    {
        std::lock_guard lock(g_lastMutex);
        g_lastCalls = calls();
    }
    --g_live;
}

std::vector<std::string> TestAdapter::callsOfLastDestroyed() {
    std::lock_guard lock(g_lastMutex);
    return g_lastCalls;
}

void TestAdapter::onStopPlay(std::function<void()> hook) { g_stopPlayHook = std::move(hook); }

void TestAdapter::reportStopPlay() {
    record("reportStopPlay");
    if (g_stopPlayHook) {
        g_stopPlayHook();
    }
    BaseRtcEngine::reportStopPlay();
}

std::vector<std::string> TestAdapter::calls() const {
    std::lock_guard lock(m_callsMutex);
    return m_calls;
}

void TestAdapter::record(std::string call) {
    std::lock_guard lock(m_callsMutex);
    m_calls.push_back(std::move(call));
}

int TestAdapter::initWithToken(const char* token, rtc::InitResultCallback callback) {
    record("initWithToken");
    const int result = handleToken(token) ? m_answer : kTokenRefused;
    if (callback != nullptr) {
        callback(result);
    }
    return result;
}

int TestAdapter::init(const rtc::RTCEngineParam* param) {
    record("init");
    setIdentity(param->appId != nullptr ? param->appId : "", param->roomId != nullptr ? param->roomId : "",
                static_cast<std::uint32_t>(param->uid));
    return m_answer;
}

rtc::IRTCChannel* TestAdapter::initChannelToken(const char* token, rtc::InitResultCallback callback) {
    record(callback == nullptr ? "initChannelToken" : "initChannelToken with a callback");
    return handleChannelToken(token) ? kChannel : nullptr;
}

int TestAdapter::initWithEngineInfo(const char* /*token*/, const char* appId, const char* roomId,
                                    unsigned int userId, int /*engineType*/) {
    record("initWithEngineInfo");
    setIdentity(appId != nullptr ? appId : "", roomId != nullptr ? roomId : "", userId);
    return m_answer;
}

rtc::IRTCChannel* TestAdapter::initWithChannelInfo(const char* /*token*/, const char* /*appId*/,
                                                   const char* /*channelId*/, unsigned int /*userId*/,
                                                   int /*engineType*/) {
    record("initWithChannelInfo");
    return kChannel;
}

bool TestAdapter::joinRoom() {
    record("joinRoom");
    return true;
}

TestAdapterFactory::TestAdapterFactory() {
    facade::setAdapterFactoryForTesting([](int engineType) -> std::unique_ptr<rtc::BaseRtcEngine> {
        return std::make_unique<TestAdapter>(engineType);
    });
}

TestAdapterFactory::~TestAdapterFactory() { facade::setAdapterFactoryForTesting({}); }

}  // namespace corvane::test
