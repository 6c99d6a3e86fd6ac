// rtc::RTCEngine: making, handing over to and tearing down the one adapter.
#include <exception>

#include "base/base_rtc_engine.h"
#include "common/log.h"
#include "facade/adapter_factory.h"
#include "facade/engine_types.h"
#include "facade/rtc_engine.h"

namespace rtc {

bool RTCEngine::createAdapter(int engineType, corvane::log::Site site) {
    const corvane::facade::EngineTypeRow* row = corvane::facade::servedEngineType(engineType);
    if (row == nullptr) {
        return false;
    }
    releaseAdapter(site);
    std::unique_ptr<BaseRtcEngine> adapter;
    try {
        adapter = corvane::facade::createAdapterOfType(engineType);
    } catch (const std::exception& error) {
        // An adapter starts threads of its own: without them the engine type is not served.
        LOG_AT(site, corvane::log::Level::Error) << "engineImpl not created: " << error.what();
        return false;
    }
    if (adapter == nullptr) {
        return false;
    }
    m_engineImpl.reset(std::move(adapter));
    LOG_AT(site, corvane::log::Level::Info) << row->chosenLine;
    return true;
}

void RTCEngine::releaseAdapter(corvane::log::Site site) {
    IRTCEngine* adapter = m_engineImpl.get();
    if (adapter == nullptr) {
        return;
    }
    LOG_AT(site, corvane::log::Level::Info) << "start release engineImpl";
    adapter->registerEventHandler(nullptr);
    adapter->registerVideoFrameObserver(nullptr);
    adapter->registerAudioFrameObserver(nullptr);
    LOG_AT(site, corvane::log::Level::Info) << "start delete engineImpl";
    if (auto* base = dynamic_cast<BaseRtcEngine*>(adapter)) {
        base->reportStopPlay();
    }
    m_engineImpl.reset(nullptr);
    LOG_AT(site, corvane::log::Level::Info) << "engineImpl deleted!";
}

void RTCEngine::handOver(IRTCEngine& adapter, HandOver form, corvane::log::Site site) {
    const LogConfig& config = corvane::log::logConfig();
    const LogFunc logFunc = config.logFunc.load(std::memory_order_acquire);
    const LogSinkFunc sink = config.sink.load(std::memory_order_acquire);
    const auto level = static_cast<RTCLOGTYPE>(config.level.load(std::memory_order_acquire));
    const bool engineForm = form == HandOver::Engine;
    if (logFunc != nullptr && sink != nullptr) {
        if (engineForm) {
            adapter.registerLogFunc(logFunc, level);
        } else {
            // The channel paths give the sink, which the adapter keeps only as a sign of a function.
            adapter.registerLogFunc(reinterpret_cast<LogFunc>(reinterpret_cast<void (*)()>(sink)), level);
        }
    } else if (engineForm) {
        LOG_AT(site, corvane::log::Level::Warn) << "log function invalid!";
    }
    // Each registration in turn, or the line that names it missing; the channel paths stay silent.
    const auto handOverOne = [&](auto* registered, const char* missingLine, auto registerOn) {
        if (registered != nullptr) {
            registerOn(registered);
        } else if (engineForm) {
            LOG_AT(site, corvane::log::Level::Error) << missingLine;
        }
    };
    handOverOne(m_eventHandler.load(), "eventHandler is null!",
                [&](IRTCEngineEventHandler* handler) { adapter.registerEventHandler(handler); });
    handOverOne(m_videoFrameObserver.load(), "videoFrameObserver is null!",
                [&](IVideoFrameObserver* observer) { adapter.registerVideoFrameObserver(observer); });
    handOverOne(m_audioFrameObserver.load(), "audioFrameObserver is null!",
                [&](IAudioFrameObserver* observer) { adapter.registerAudioFrameObserver(observer); });
}

}  // namespace rtc
