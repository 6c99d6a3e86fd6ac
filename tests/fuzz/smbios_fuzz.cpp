// The machine's firmware tables, as the registry holds them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "diagnostics/system/system_info.h"

// Reads the same tables twice, into 256 characters and then into 4, so that the handling of text
// longer than the caller's buffer is exercised as well.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> tables(data, data + size);
    std::array<char, 256> text{};
    corvane::system::readSmbiosText(tables, text.data(), static_cast<int>(text.size()));
    std::array<char, 4> tiny{};
    corvane::system::readSmbiosText(tables, tiny.data(), static_cast<int>(tiny.size()));
    return 0;
}
