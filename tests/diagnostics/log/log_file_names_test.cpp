/*
 * Checks how log files and log archives are told from other files by name alone, and how the owned
 * ones are ordered by age. The name tests run tables of near misses against the two recognisers.
 * The ordering test feeds made-up directory entries to the listing functions, so it needs no files
 * on disk.
 */
#include "diagnostics/log/log_file_names.h"

#include <gtest/gtest.h>

#include <regex>

#include "diagnostics/log/log_file_writer.h"

namespace {

using corvane::log::isLogArchiveName;
using corvane::log::isLogFileName;

TEST(LogFileNames, RecogniseOnlyTheWritersOwnPattern) {
    // Each refused name breaks the pattern in one place, such as missing seconds, a one-digit
    // month or text after the extension. The second accepted name shows that a year may have five
    // digits.
    const std::pair<const char*, bool> logs[] = {
        {"corertclog-2024-03-05-14-07-09.log", true},
        {"corertclog-12024-03-05-14-07-09.log", true},
        {"corertclog-2024-03-05-14-07.log", false},
        {"corertclog-2024-3-05-14-07-09.log", false},
        {"corertclog-2024-03-05-14-07-09.log.txt", false},
        {"corertclog2024-03-05-14-07-09.log", false},
        {"corertclog-notes.log", false},
        {"app-2024-03-05-14-07-09.log", false},
        {"corertclog-2024-03-05-14-07-09.zip", false},
        {"-2024-03-05-14-07-09.log", false},
    };
    for (const auto& [name, owned] : logs) {
        EXPECT_EQ(isLogFileName(name, "corertclog"), owned) << name;
    }
    // The same name is refused above for "corertclog": the text before the dash must equal the
    // prefix, even when that is empty.
    EXPECT_TRUE(isLogFileName("-2024-03-05-14-07-09.log", ""));
}

TEST(LogFileNames, RecogniseLogArchives) {
    // In the accepted names a separator stands between the time stamp and the text before it;
    // "photos2024" has none, and the bare stamp has no text at all.
    const std::pair<const char*, bool> archives[] = {
        {"12345_win_2024-03-05-14-07-09.zip", true},  {"corertclog-2024-03-05-14-07-09.zip", true},
        {"2024-03-05-14-07-09.zip", false},           {"photos2024-03-05-14-07-09.zip", false},
        {"12345_win_2024-03-05-14-07.zip", false},    {"holiday.zip", false},
        {"12345_win_2024-03-05-14-07-09.log", false},
    };
    for (const auto& [name, archive] : archives) {
        EXPECT_EQ(isLogArchiveName(name), archive) << name;
    }
}

TEST(LogFileNames, OrderOwnedFilesByCreationThenName) {
    using corvane::platform::DirectoryEntry;
    // Names and creation times disagree here, so sorting by the wrong one shows. The folder and
    // "mine.txt" have early times but must not be listed.
    const std::vector<DirectoryEntry> entries = {
        {.name = "corertclog-2024-01-01-00-00-02.log", .isDirectory = false, .creationTime = 100},
        {.name = "corertclog-2024-01-01-00-00-01.log", .isDirectory = false, .creationTime = 100},
        {.name = "corertclog-2023-01-01-00-00-00.log", .isDirectory = false, .creationTime = 300},
        {.name = "corertclog-2022-01-01-00-00-00.log", .isDirectory = true, .creationTime = 50},
        {.name = "7_win_2024-01-01-00-00-00.zip", .isDirectory = false, .creationTime = 10},
        {.name = "mine.txt", .isDirectory = false, .creationTime = 1},
    };
    // The times run 10, 100, 100, 300; the tie at 100 is settled by the name, "...01" before
    // "...02".
    EXPECT_EQ(corvane::log::ownedFilesOldestFirst(entries, "corertclog", true),
              (std::vector<std::string>{"7_win_2024-01-01-00-00-00.zip", "corertclog-2024-01-01-00-00-01.log",
                                        "corertclog-2024-01-01-00-00-02.log",
                                        "corertclog-2023-01-01-00-00-00.log"}));
    // Without archives the zip drops out and three logs remain.
    EXPECT_EQ(corvane::log::ownedFilesOldestFirst(entries, "corertclog", false).size(), 3U);
    // Creation time 300 wins, although the name carries the oldest year among the listed logs.
    EXPECT_EQ(corvane::log::newestLogFile(entries, "corertclog"), "corertclog-2023-01-01-00-00-00.log");
    EXPECT_EQ(corvane::log::newestLogFile(entries, "other"), "");
}

TEST(LogFileNames, TheTimeStampIsLocalTimeToTheSecond) {
    // regex_match must cover the whole string, so nothing may precede or follow the stamp.
    EXPECT_TRUE(std::regex_match(makeFileTimeStamp(), std::regex(R"(\d{4}-\d{2}-\d{2}-\d{2}-\d{2}-\d{2})")));
}

}  // namespace
