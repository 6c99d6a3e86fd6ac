#include "support/log_fixture.h"

#include <cstdlib>

#include "diagnostics/log/log_config.h"
#include "diagnostics/log/log_uploader.h"
#include "support/log_capture.h"

namespace corvane::test {

void LogTest::SetUp() {
    corvane::log::registerLogFunction(nullptr, 1);
    LogUploader::setIntervalForTesting(0);
    if (const char* saved = std::getenv("XDG_DATA_HOME")) {
        m_savedDataHome = saved;
    }
    ::setenv("XDG_DATA_HOME", m_data.str().c_str(), 1);
    LogCapture::clear();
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
