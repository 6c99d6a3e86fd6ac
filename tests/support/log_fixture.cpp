/*
 * Resets process-wide logging state around each test, so that settings and collected lines do not
 * carry over to the next.
 */
#include "support/log_fixture.h"

#include "diagnostics/log/log_config.h"
#include "diagnostics/log/log_uploader.h"
#include "platform/data_folder_override.h"
#include "support/log_capture.h"

namespace corvane::test {

void LogTest::SetUp() {
    corvane::log::registerLogFunction(nullptr, 1);
    LogUploader::setIntervalForTesting(0);
    platform::overrideApplicationDataFolder(m_data.str());
    LogCapture::clear();
}

void LogTest::TearDown() {
    corvane::log::registerLogFunction(nullptr, 1);
    // Done here, while m_data still exists: members are destroyed only after TearDown.
    platform::overrideApplicationDataFolder(std::nullopt);
    LogUploader::setIntervalForTesting(LogUploader::kIntervalMs);
}

}  // namespace corvane::test
