#pragma once
// The facade's choice of adapter by engine type. Tests install a factory of their own.

#include <functional>
#include <memory>

namespace rtc {
class BaseRtcEngine;
}

namespace corvane::facade {

using AdapterFactory = std::function<std::unique_ptr<rtc::BaseRtcEngine>(int engineType)>;

// A new adapter for `engineType`; null for a type that this library serves with none.
std::unique_ptr<rtc::BaseRtcEngine> createAdapterOfType(int engineType);

// Replaces the choice for the rest of the process; an empty factory restores the library's own.
void setAdapterFactoryForTesting(AdapterFactory factory);

}  // namespace corvane::facade
