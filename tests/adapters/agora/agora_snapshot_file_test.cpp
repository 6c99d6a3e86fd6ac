/*
 * Checks that a snapshot file is read byte for byte and left on disk, and that an empty file, a
 * missing one or a null path gives null. The fixture writes the input to the temporary directory
 * and removes it afterwards.
 */
#include "adapters/agora/agora_snapshot_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace rtc {
namespace {

class SnapshotFile : public ::testing::Test {
  protected:
    void TearDown() override { std::filesystem::remove(m_path); }

    std::string write(const std::string& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before the path is returned.
        std::ofstream(m_path, std::ios::binary) << bytes;
        return m_path.string();
    }

    std::filesystem::path m_path =
        std::filesystem::temp_directory_path() /
        ("snapshot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jpg");
};

TEST_F(SnapshotFile, ReadsTheWholeFileAndLeavesItInPlace) {
    // The length is explicit because the third byte is zero and would otherwise end the string.
    const std::string bytes("\xff\xd8\x00jpeg\xff\xd9", 9);
    const auto image = readSnapshotFile(write(bytes).c_str());
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->size, 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image->data.get()), 9), bytes);
    EXPECT_TRUE(std::filesystem::exists(m_path));
}

TEST_F(SnapshotFile, AnEmptyMissingOrAbsentFileGivesNothingToQueue) {
    EXPECT_EQ(readSnapshotFile(write("").c_str()), nullptr);
    EXPECT_EQ(readSnapshotFile((m_path.string() + ".missing").c_str()), nullptr);
    EXPECT_EQ(readSnapshotFile(nullptr), nullptr);
}

}  // namespace
}  // namespace rtc
