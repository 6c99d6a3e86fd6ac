/*
 * Exercises the platform layer's file functions against the real file system. Changes are made
 * inside a scratch folder, where entries are created, listed and removed in turn, so each step
 * depends on the one before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/platform.h"
#include "support/scratch_folder.h"

namespace {

namespace platform = corvane::platform;
using corvane::test::ScratchFolder;

TEST(PlatformFiles, TheTemporaryFolderEndsWithASeparator) {
    const std::string folder = platform::temporaryFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), platform::pathSeparator());
    EXPECT_TRUE(platform::pathExists(folder));
}

TEST(PlatformFiles, MakesListsAndRemoves) {
    const ScratchFolder scratch;
    EXPECT_EQ(platform::makeDirectory(scratch / "sub"), 0);
    // The result is an error code, so a caller can tell a folder that already exists from another
    // failure. The next line shows that missing parent folders are not created.
    EXPECT_EQ(platform::makeDirectory(scratch / "sub"), EEXIST);
    EXPECT_NE(platform::makeDirectory(scratch / "missing/sub"), 0);
    corvane::test::writeFile(scratch / "a.log", "a");

    std::vector<platform::DirectoryEntry> entries = platform::listDirectory(scratch.str());
    // Sorted by name because the order of a directory listing is not fixed. The count of two also
    // shows that "." and ".." are left out.
    std::sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) { return x.name < y.name; });
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].name, "a.log");
    EXPECT_FALSE(entries[0].isDirectory);
    EXPECT_GT(entries[0].creationTime, 0);
    EXPECT_EQ(entries[1].name, "sub");
    EXPECT_TRUE(entries[1].isDirectory);

    EXPECT_TRUE(platform::removeFile(scratch / "a.log"));
    EXPECT_FALSE(platform::pathExists(scratch / "a.log"));
    EXPECT_FALSE(platform::removeFile(scratch / "a.log"));
    // A missing folder gives an empty list, so the result alone does not tell it from an empty
    // folder.
    EXPECT_TRUE(platform::listDirectory(scratch / "missing").empty());
}

TEST(PlatformFiles, KnowsTheExecutableFolder) {
    const std::string folder = platform::executableFolder();
    const std::filesystem::path program = std::filesystem::path(folder) / "corvane_tests";
    // The second name covers Windows, where the program carries an extension.
    EXPECT_TRUE(std::filesystem::exists(program) || std::filesystem::exists(program.string() + ".exe"))
        << folder;
}

}  // namespace
