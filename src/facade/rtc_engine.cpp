// rtc::RTCEngine: state, lifecycle and registration.
#include "facade/rtc_engine.h"

#include <chrono>

#include "base/base_rtc_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {
namespace {

// How long a release waits for the last telemetry batch, which its adapter's teardown forced.
constexpr std::chrono::milliseconds kLastBatchWait{500};

// Adapters receive the library's own sink in place of a log function. They keep it only to know
// that a log function is registered and never call it through this type.
LogFunc sinkAsLogFunc(LogSinkFunc sink) noexcept {
    return reinterpret_cast<LogFunc>(reinterpret_cast<void (*)()>(sink));
}

}  // namespace

RTCEngine::RTCEngine() = default;

RTCEngine::~RTCEngine() {
    // The plan check goes first: it reads the handler registration and the engine type.
    m_planCheck.reset();
    if (m_engineImpl.get() == nullptr) {
        // The configuration outlives the facade, but what this facade registered goes with it; the
        // log destinations stay open until a facade with an adapter closes them.
        if (m_logConfigWritten) {
            corvane::log::resetLogConfiguration();
        }
        return;
    }
    m_engineType = -1;
    releaseAdapter();
    // A host that exits after its release ends the reporter's worker and loses the batch with the
    // leave record; the lines of that post still reach the application's log function.
    logReport::LogReporter::getInstance()->awaitForcedFlushes(kLastBatchWait);
    RTCEngine::registerLogFunc(nullptr, RTC_LOG_INFO);
    m_tokenLoaded = false;
}

void RTCEngine::registerLogFunc(LogFunc logFunc, RTCLOGTYPE level) {
    corvane::log::registerLogFunction(logFunc, level);
    m_logConfigWritten = true;
    if (IRTCEngine* adapter = m_engineImpl.get()) {
        const LogSinkFunc sink = corvane::log::logConfig().sink.load(std::memory_order_acquire);
        adapter->registerLogFunc(sinkAsLogFunc(sink), level);
    }
}

void RTCEngine::handOverRegistrations(IRTCEngine& adapter) {
    const LogConfig& config = corvane::log::logConfig();
    adapter.registerLogFunc(sinkAsLogFunc(config.sink.load(std::memory_order_acquire)),
                            static_cast<RTCLOGTYPE>(config.level.load(std::memory_order_acquire)));
    adapter.registerEventHandler(m_eventHandler.load());
    adapter.registerVideoFrameObserver(m_videoFrameObserver.load());
    adapter.registerAudioFrameObserver(m_audioFrameObserver.load());
}

void RTCEngine::registerEventHandler(IRTCEngineEventHandler* handler) {
    LOG_INFO;
    m_eventHandler = handler;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->registerEventHandler(handler);
    }
}

bool RTCEngine::registerAudioFrameObserver(IAudioFrameObserver* observer) {
    LOG_INFO;
    m_audioFrameObserver = observer;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr && adapter->registerAudioFrameObserver(observer);
}

bool RTCEngine::registerVideoFrameObserver(IVideoFrameObserver* observer) {
    LOG_INFO;
    m_videoFrameObserver = observer;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr && adapter->registerVideoFrameObserver(observer);
}

int RTCEngine::getEngineType() {
    LOG_INFO;
    return m_engineType;
}

// The two relay operations forward without any log line, also without an adapter.
int RTCEngine::startChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) {
    IRTCEngine* adapter = m_engineImpl.get();
    return adapter != nullptr ? adapter->startChannelMediaRelay(srcToken, destTokens, nDstCount) : -1;
}

int RTCEngine::updateChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) {
    IRTCEngine* adapter = m_engineImpl.get();
    return adapter != nullptr ? adapter->updateChannelMediaRelay(srcToken, destTokens, nDstCount) : -1;
}

void RTCEngine::disableAutoControlMicrophone() {
    LOG_INFO;
    adapterOrWarn(LOG_SITE());
}

BaseRtcEngine* RTCEngine::getEngineImpl() const noexcept {
    return dynamic_cast<BaseRtcEngine*>(m_engineImpl.get());
}

const LogConfig* RTCEngine::getLogConfig() const noexcept { return &corvane::log::logConfig(); }

IRTCEngine* RTCEngine::adapterOrWarn(corvane::log::Site site) const noexcept {
    IRTCEngine* adapter = m_engineImpl.get();
    if (adapter == nullptr) {
        LOG_AT(site, corvane::log::Level::Warn) << "not init engine.";
    }
    return adapter;
}

}  // namespace rtc

namespace corvane::facade {

void installAdapterForTesting(rtc::RTCEngine& engine, std::unique_ptr<rtc::IRTCEngine> adapter) {
    if (adapter != nullptr) {
        engine.handOverRegistrations(*adapter);
    }
    engine.m_engineImpl.reset(std::move(adapter));
}

}  // namespace corvane::facade
