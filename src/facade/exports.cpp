// The exported entry points: the process-wide facade and the log registration.
#include <atomic>
#include <new>

#include "common/log.h"
#include "corvane/engine.h"
#include "facade/engine_instance.h"

namespace corvane::facade {
namespace {

std::atomic<rtc::RTCEngine*> g_engine{nullptr};

}  // namespace

rtc::RTCEngine* engineInstance() noexcept {
    rtc::RTCEngine* current = g_engine.load(std::memory_order_acquire);
    if (current != nullptr) {
        return current;
    }
    auto* fresh = new (std::nothrow) rtc::RTCEngine();
    if (fresh == nullptr) {
        return nullptr;
    }
    if (g_engine.compare_exchange_strong(current, fresh, std::memory_order_acq_rel,
                                         std::memory_order_acquire)) {
        return fresh;
    }
    delete fresh;  // another first call won; nothing has reached this one
    return current;
}

}  // namespace corvane::facade

rtc::IRTCEngine* getRtcEngineInstance() { return corvane::facade::engineInstance(); }

void releaseRtcEngineInstance() {
    LOG_INFO << "releaseRtcEngineInstance";
    rtc::RTCEngine* current = corvane::facade::g_engine.load(std::memory_order_acquire);
    // The pointer stays set while the facade goes: the adapter's threads may still look it up.
    delete current;
    corvane::facade::g_engine.compare_exchange_strong(current, nullptr, std::memory_order_acq_rel);
}

void registerLogFunc(rtc::LogFunc logFunc, rtc::RTCLOGTYPE level) {
    if (rtc::RTCEngine* engine = corvane::facade::engineInstance()) {
        engine->registerLogFunc(logFunc, level);
    }
}
