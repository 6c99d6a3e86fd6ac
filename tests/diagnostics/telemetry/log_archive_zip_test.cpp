#include "diagnostics/telemetry/log_archive_zip.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>

#include "diagnostics/telemetry/log_archive_inspect.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using corvane::test::readFile;
using corvane::test::ScratchFolder;
using corvane::test::writeFile;
using corvane::test::zipEntries;
using rtc::logReport::getAllFiles;
using rtc::logReport::getFileDosTime;
using rtc::logReport::kAddToArchive;
using rtc::logReport::kCreateArchive;
using rtc::logReport::kNothingToArchive;
using rtc::logReport::kZipFailed;
using rtc::logReport::zipAddFile;

// Text that spans several copy buffers and does not compress to nothing.
std::string largeText() {
    std::string text;
    for (int i = 0; text.size() < 50000; ++i) {
        text += "line " + std::to_string(i * 7919 % 100003) + "\n";
    }
    return text;
}

std::map<std::string, std::string> entryContents(const std::string& zipPath) {
    std::map<std::string, std::string> contents;
    for (const corvane::test::ZipEntry& entry : zipEntries(zipPath)) {
        EXPECT_EQ(entry.method, Z_DEFLATED) << entry.name;
        contents[entry.name] = entry.content;
    }
    return contents;
}

TEST(LogArchiveZip, ArchivesOnlyTheWritersLogFilesUnderTheirBareNamesAndChangesNoFile) {
    ScratchFolder folder;
    const std::string big = largeText();
    writeFile(folder / "app-2024-03-05-14-07-09.log", big);
    writeFile(folder / "app-2024-03-06-09-00-00.log", "second\n");
    const char* foreign[] = {"notes.txt", "app.log", "other-2024-03-05-14-07-09.log",
                             "1_win_2024-01-01-00-00-00.zip"};
    for (const char* name : foreign) {
        writeFile(folder / name, "not ours");
    }
    fs::create_directory(folder / "app-2024-03-07-00-00-00.log");  // a folder of a log file's name
    const std::string zipPath = folder / "7_win_2024-03-08-00-00-00.zip";

    ASSERT_EQ(getAllFiles(folder.str(), "app", zipPath), 0);

    const std::map<std::string, std::string> expected{{"app-2024-03-05-14-07-09.log", big},
                                                      {"app-2024-03-06-09-00-00.log", "second\n"}};
    EXPECT_EQ(entryContents(zipPath), expected);
    for (const auto& [name, content] : expected) {
        EXPECT_EQ(readFile(folder / name), content) << name;
    }
    for (const char* name : foreign) {
        EXPECT_EQ(readFile(folder / name), "not ours") << name;
    }
}

TEST(LogArchiveZip, AFolderWithoutLogFilesGivesAnErrorAndNoArchive) {
    ScratchFolder scratch;
    fs::create_directory(scratch / "empty");
    fs::create_directory(scratch / "foreign");
    writeFile(scratch / "foreign/notes.txt", "not ours");
    for (const char* name : {"missing", "empty", "foreign"}) {
        const std::string zipPath = scratch / "archive.zip";
        EXPECT_EQ(getAllFiles(scratch / name, "app", zipPath), kNothingToArchive) << name;
        EXPECT_FALSE(fs::exists(zipPath)) << name;
    }
}

TEST(LogArchiveZip, AddingAMissingFileLeavesTheArchiveWhole) {
    ScratchFolder folder;
    writeFile(folder / "a.log", "first");
    const std::string zipPath = folder / "archive.zip";
    ASSERT_EQ(zipAddFile(kCreateArchive, (folder / "a.log").c_str(), zipPath.c_str()), 0);

    EXPECT_EQ(zipAddFile(kAddToArchive, (folder / "gone.log").c_str(), zipPath.c_str()), kZipFailed);
    EXPECT_EQ(zipAddFile(kAddToArchive, (folder / "a.log").c_str(), (folder / "none.zip").c_str()),
              kZipFailed);

    writeFile(folder / "b.log", "second");
    ASSERT_EQ(zipAddFile(kAddToArchive, (folder / "b.log").c_str(), zipPath.c_str()), 0);
    EXPECT_EQ(entryContents(zipPath),
              (std::map<std::string, std::string>{{"a.log", "first"}, {"b.log", "second"}}));
}

// A folder opens as a source where the system allows it, and then fails the copy into an archive
// that is already open: the archive is closed whole all the same, and takes the next file. A stream
// left open would write what it still holds once flushed, over the archive's directory.
TEST(LogArchiveZip, AFailedCopyLeavesTheArchiveWhole) {
    ScratchFolder folder;
    writeFile(folder / "a.log", "first");
    fs::create_directory(folder / "unreadable.log");
    const std::string zipPath = folder / "archive.zip";
    ASSERT_EQ(zipAddFile(kCreateArchive, (folder / "a.log").c_str(), zipPath.c_str()), 0);

    EXPECT_EQ(zipAddFile(kAddToArchive, (folder / "unreadable.log").c_str(), zipPath.c_str()), kZipFailed);
    std::fflush(nullptr);

    writeFile(folder / "b.log", "second");
    ASSERT_EQ(zipAddFile(kAddToArchive, (folder / "b.log").c_str(), zipPath.c_str()), 0);
    std::map<std::string, std::string> entries = entryContents(zipPath);
    EXPECT_EQ(entries["a.log"], "first");
    EXPECT_EQ(entries["b.log"], "second");
}

TEST(LogArchiveZip, AnArchiveNameWithoutExtensionGetsZipAndALongPathIsKeptWhole) {
    ScratchFolder scratch;
    fs::path deep = scratch.path();
    while (deep.string().size() < 300) {
        deep /= std::string(60, 'd');
    }
    fs::create_directories(deep);
    const std::string source = (deep / "a.log").string();
    writeFile(source, "deep");
    const std::string zipStem = (deep / "archive").string();

    ASSERT_EQ(zipAddFile(kCreateArchive, source.c_str(), zipStem.c_str()), 0);

    EXPECT_EQ(entryContents(zipStem + ".zip"), (std::map<std::string, std::string>{{"a.log", "deep"}}));
    EXPECT_FALSE(fs::exists(zipStem));
}

TEST(LogArchiveZip, EntriesAreDatedWithTheFilesLastWriteTimeInLocalTime) {
    ScratchFolder folder;
    const std::string source = folder / "a.log";
    writeFile(source, "dated");
    std::tm local{};
    local.tm_year = 2023 - 1900;
    local.tm_mon = 5;  // June
    local.tm_mday = 15;
    local.tm_hour = 13;
    local.tm_min = 45;
    local.tm_sec = 30;
    local.tm_isdst = -1;
    const auto written = std::chrono::system_clock::from_time_t(std::mktime(&local));
    fs::last_write_time(source, std::chrono::file_clock::from_sys(written));
    constexpr std::uint32_t kDosDateTime =
        ((2023u - 1980u) << 25) | (6u << 21) | (15u << 16) | (13u << 11) | (45u << 5) | (30u / 2);

    std::uint32_t dosDateTime = 0;
    EXPECT_EQ(getFileDosTime(source.c_str(), dosDateTime), 1);
    EXPECT_EQ(dosDateTime, kDosDateTime);
    std::uint32_t untouched = 42;
    EXPECT_EQ(getFileDosTime((folder / "gone.log").c_str(), untouched), 0);
    EXPECT_EQ(untouched, 42u);

    const std::string zipPath = folder / "archive.zip";
    ASSERT_EQ(zipAddFile(kCreateArchive, source.c_str(), zipPath.c_str()), 0);
    const auto entries = zipEntries(zipPath);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].dosDate, kDosDateTime);
}

}  // namespace
