#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <chrono>

#include "diagnostics/system/system_info.h"

std::uint64_t getCurrentTimeMs() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::string createUuidString() {
    boost::uuids::random_generator generator;
    return boost::uuids::to_string(generator());
}
