/*
 * Points HOME and XDG_DATA_HOME at scratch folders, then checks which data folder the platform
 * layer answers and that it exists on disk. The variables belong to the whole process, so each
 * guard restores the old value when its block ends, before the next block sets its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/platform.h"
#include "support/scratch_folder.h"

namespace {

namespace platform = corvane::platform;
using corvane::test::ScratchFolder;

// Sets an environment variable for the life of the object.
class EnvironmentValue {
  public:
    EnvironmentValue(const char* name, const char* value) : m_name(name) {
        // The old value is copied before the change, since setenv may overwrite the storage getenv
        // points to.
        if (const char* old = std::getenv(name)) {
            m_saved = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvironmentValue() { m_saved ? ::setenv(m_name, m_saved->c_str(), 1) : ::unsetenv(m_name); }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

  private:
    const char* m_name;
    // Empty means the variable was not set, which differs from set to an empty text.
    std::optional<std::string> m_saved;
};

TEST(PlatformFiles, TheDataFolderFollowsTheBaseDirectoryConvention) {
    const ScratchFolder scratch;
    const std::string home = scratch / "home";
    const EnvironmentValue homeValue("HOME", home.c_str());
    {
        const std::string data = scratch / "data";
        const EnvironmentValue dataValue("XDG_DATA_HOME", data.c_str());
        EXPECT_EQ(platform::applicationDataFolder(), data);
        EXPECT_TRUE(std::filesystem::is_directory(data));
    }
    {
        // A relative path is ignored and the folder under HOME taken instead.
        const EnvironmentValue relative("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(platform::applicationDataFolder(), home + "/.local/share");
        EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share"));
    }
    {
        const EnvironmentValue unset("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(platform::applicationDataFolder(), home + "/.local/share");
    }
}

TEST(PlatformFiles, TheDataFolderIsAbsentWhenItCannotBeMade) {
    const ScratchFolder scratch;
    corvane::test::writeFile(scratch / "file", "x");
    // No folder can be made beneath a regular file; the answer is then nothing, not the HOME
    // folder.
    const std::string beneathAFile = scratch / "file/data";
    const EnvironmentValue dataValue("XDG_DATA_HOME", beneathAFile.c_str());
    EXPECT_EQ(platform::applicationDataFolder(), std::nullopt);
}

}  // namespace
