#include <dlfcn.h>

#include <mutex>

#include "platform/platform.h"

namespace corvane::platform {

// Marks the loaded library as never to be unloaded: a later dlclose leaves it in place.
void pinModule() noexcept {
    static std::once_flag once;
    try {
        std::call_once(once, [] {
            Dl_info info{};
            if (::dladdr(reinterpret_cast<void*>(&pinModule), &info) != 0 && info.dli_fname != nullptr) {
                ::dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
        });
    } catch (...) {
        // Without a pin the library stays loaded as long as the host keeps it.
    }
}

}  // namespace corvane::platform
