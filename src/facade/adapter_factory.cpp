// The library's own choice of adapter by engine type, unless a test has installed a factory.
#include "facade/adapter_factory.h"

#include <mutex>

#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/ttt/ttt_engine.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "base/base_rtc_engine.h"

namespace corvane::facade {
namespace {

struct AdapterRow {
    int engineType;
    // A plain function pointer, so that the table below can be constexpr.
    std::unique_ptr<rtc::BaseRtcEngine> (*make)();
};

template <typename Adapter>
std::unique_ptr<rtc::BaseRtcEngine> makeAdapter() {
    return std::make_unique<Adapter>();
}

// Types 1, 7 and 8 match `kServedEngineTypes` in engine_types.h; keep the two in step. The retired
// type 3 has no row and so yields null.
constexpr AdapterRow kAdapters[] = {
    {.engineType = 1, .make = &makeAdapter<rtc::AgoraRtcEngine>},
    {.engineType = 7, .make = &makeAdapter<rtc::TTTEngine>},
    {.engineType = 8, .make = &makeAdapter<rtc::VolcRtcEngine>},
};

std::mutex g_factoryMutex;  // guards g_factory
AdapterFactory g_factory;

std::unique_ptr<rtc::BaseRtcEngine> libraryAdapterOfType(int engineType) {
    for (const AdapterRow& row : kAdapters) {
        if (row.engineType == engineType) {
            return row.make();
        }
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<rtc::BaseRtcEngine> createAdapterOfType(int engineType) {
    AdapterFactory factory;
    {
        // Copied under the lock but called outside it, so a factory may install another one
        // without deadlocking on this mutex.
        std::lock_guard lock(g_factoryMutex);
        factory = g_factory;
    }
    return factory ? factory(engineType) : libraryAdapterOfType(engineType);
}

// A creation that has already copied the previous factory still finishes with it; later ones see
// the replacement.
void setAdapterFactoryForTesting(AdapterFactory factory) {
    std::lock_guard lock(g_factoryMutex);
    g_factory = std::move(factory);
}

}  // namespace corvane::facade
