#include <windows.h>

#include <atomic>

#include "platform/platform.h"

namespace corvane::platform {

namespace {

// Any object of this module names the module to GetModuleHandleExW.
const char kModuleAnchor = 0;

}  // namespace

void pinModule() noexcept {
    static std::atomic<bool> pinned{false};
    if (pinned.exchange(true)) {
        return;
    }
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&kModuleAnchor), &module);
}

}  // namespace corvane::platform
