// Interim sink: writes every line to standard output until the full sink lands.
#include <cstdio>

#include "common/log_stream.h"

namespace corvane::log {

void deliver(std::string_view line, Level) noexcept {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace corvane::log
