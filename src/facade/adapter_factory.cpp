// The library's own choice of adapter: it carries none yet, so every type is refused.
#include "facade/adapter_factory.h"

#include <mutex>

#include "base/base_rtc_engine.h"

namespace corvane::facade {
namespace {

std::mutex g_factoryMutex;  // guards g_factory
AdapterFactory g_factory;

}  // namespace

std::unique_ptr<rtc::BaseRtcEngine> createAdapterOfType(int engineType) {
    AdapterFactory factory;
    {
        std::lock_guard lock(g_factoryMutex);
        factory = g_factory;
    }
    return factory ? factory(engineType) : nullptr;
}

void setAdapterFactoryForTesting(AdapterFactory factory) {
    std::lock_guard lock(g_factoryMutex);
    g_factory = std::move(factory);
}

}  // namespace corvane::facade
