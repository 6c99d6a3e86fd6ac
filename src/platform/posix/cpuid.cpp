#include "platform/platform.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace corvane::platform {

CpuidRegisters cpuid(std::uint32_t leaf) noexcept {
    CpuidRegisters registers;
#if defined(__i386__) || defined(__x86_64__)
    // Checks the highest leaf of the range first and leaves zeros beyond it.
    if (__get_cpuid(leaf, &registers.eax, &registers.ebx, &registers.ecx, &registers.edx) == 0) {
        registers = {};
    }
#else
    (void)leaf;
#endif
    return registers;
}

}  // namespace corvane::platform
