#include "support/log_fixture.h"

#include <mutex>

#include "diagnostics/log/log_config.h"
#include "diagnostics/log/log_uploader.h"
#include "platform/data_folder_override.h"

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
    platform::overrideApplicationDataFolder(m_data.str());
    forgetRecordedLines();
}

void LogTest::TearDown() {
    corvane::log::registerLogFunction(nullptr, 1);
    platform::overrideApplicationDataFolder(std::nullopt);
    LogUploader::setIntervalForTesting(LogUploader::kIntervalMs);
}

}  // namespace corvane::test
