#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "diagnostics/log/log_directory.h"
#include "platform/data_folder_override.h"
#include "support/log_fixture.h"
#include "support/scratch_folder.h"

namespace {

class LogDirectoryFallback : public corvane::test::LogTest {};

// Sets an environment variable for the rest of the scope.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// Neither the application-data folder nor the temporary folder can hold a folder (both are plain
// files): no data folder, until someone else makes one in the temporary folder.
TEST_F(LogDirectoryFallback, FallsBackToTheTemporaryFolderAndIsEmptyWhenNeitherServes) {
    const std::string appData = m_data / "appdata-file";
    const std::string temporary = m_data / "tmp-file";
    corvane::test::writeFile(appData, "");
    corvane::test::writeFile(temporary, "");
    corvane::platform::overrideApplicationDataFolder(appData);
    const ScopedVariable tmpDir("TMPDIR", temporary);
    EXPECT_EQ(getLogDirectory(), "");

    std::filesystem::remove(temporary);
    std::filesystem::create_directories(temporary + "/Kestova");
    EXPECT_EQ(getLogDirectory(), temporary + "/Kestova");
}

}  // namespace
