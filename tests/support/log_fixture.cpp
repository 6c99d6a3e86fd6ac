#include "support/log_fixture.h"

#include <cstdlib>
#include <mutex>

#include "diagnostics/log/log_config.h"
#include "diagnostics/log/log_uploader.h"

namespace corvane::test {
namespace {

struct Recorded {
    std::mutex mutex;
    std::vector<std::string> lines;
};

Recorded& recorded() {
    static Recorded* const instance = new Recorded;
    return *instance;
}

}  // namespace

void recordLine(const char* line) {
    const std::lock_guard lock(recorded().mutex);
    recorded().lines.emplace_back(line);
}

std::vector<std::string> recordedLines() {
    const std::lock_guard lock(recorded().mutex);
    return recorded().lines;
}

void forgetRecordedLines() {
    const std::lock_guard lock(recorded().mutex);
    recorded().lines.clear();
}

void LogTest::SetUp() {
    corvane::log::registerLogFunction(nullptr, 1);
    LogUploader::setIntervalForTesting(0);
    if (const char* saved = std::getenv("XDG_DATA_HOME")) {
        m_savedDataHome = saved;
    }
    ::setenv("XDG_DATA_HOME", m_data.str().c_str(), 1);
    forgetRecordedLines();
}

void LogTest::TearDown() {
    corvane::log::registerLogFunction(nullptr, 1);
    if (m_savedDataHome) {
        ::setenv("XDG_DATA_HOME", m_savedDataHome->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    LogUploader::setIntervalForTesting(LogUploader::kIntervalMs);
}

}  // namespace corvane::test
