// Whether LeakSanitizer still finds a leak under the options that the sanitizer tests are given:
// exits with 0 once it has reported the block below as leaked, with 1 when it has not. The block
// is hidden from the check, then found again and freed, so that the check at exit has nothing left.
#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr std::uintptr_t kMask = 0x5a5a5a5aU;
volatile std::uintptr_t g_hidden = 0;  // the block's address, in a form the check does not follow

}  // namespace

int main() {
    g_hidden = reinterpret_cast<std::uintptr_t>(new int[16]) ^ kMask;
    const bool reported = __lsan_do_recoverable_leak_check() != 0;
    delete[] reinterpret_cast<int*>(g_hidden ^ kMask);
    std::puts(reported ? "the leak was reported" : "the leak went unreported");
    return reported ? 0 : 1;
}
