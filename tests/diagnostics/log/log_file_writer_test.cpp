/*
 * Runs the log file writer against real folders: which file it resumes, when it starts a new one,
 * which old files it deletes and how it reacts to a changed path. Tests lay out files with stamps
 * from 2020, write through the shared writer and then compare folder contents. Files the writer
 * creates itself carry the current year, which is how the helpers tell them from the prepared
 * ones. The later tests destroy the writer, also while threads are writing, and check the
 * low-level write function by itself.
 */
#include "diagnostics/log/log_file_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <regex>
#include <set>
#include <thread>

#include "platform/platform.h"
#include "support/log_fixture.h"

namespace {

namespace fs = std::filesystem;
using corvane::test::readTextFile;
using corvane::test::writeFile;

// `name` inside `folder`, joined as the writer joins them.
std::string inFolder(const std::string& folder, const std::string& name) {
    return folder + corvane::platform::pathSeparator() + name;
}

class LogFile : public corvane::test::LogTest {
  protected:
    // Fetches the instance on every call instead of keeping a reference, so a test can carry on
    // after destroyLogFileWriter.
    LogFileWriter& writer() { return *LogFileWriter::getInstance(); }

    static std::set<std::string> namesIn(const std::string& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    // The files that the writer made in `folder` itself: those with this year's time stamp.
    static std::vector<std::string> currentFilesIn(const std::string& folder, const std::string& prefix) {
        std::vector<std::string> paths;
        // The first four characters of the stamp are the year, so files named by oldName do not
        // match. The prefix goes into the expression unescaped and must hold no special
        // characters.
        const std::regex fresh(prefix + "-" + makeFileTimeStamp().substr(0, 4) +
                               R"(-\d\d-\d\d-\d\d-\d\d-\d\d\.log)");
        // The folder has to exist, because directory_iterator throws otherwise. The order of the
        // entries is unspecified.
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (std::regex_match(entry.path().filename().string(), fresh)) {
                paths.push_back(entry.path().string());
            }
        }
        return paths;
    }
    // An old file of the writer's pattern: the n-th second of 2020.
    static std::string oldName(const std::string& prefix, int n) {
        char name[64];
        // For "corertclog" and 7 this gives "corertclog-2020-01-01-00-00-07.log". The two-digit
        // field keeps name order equal to number order, and n must stay below 60 to look like a
        // second.
        std::snprintf(name, sizeof name, "%s-2020-01-01-00-00-%02d.log", prefix.c_str(), n);
        return name;
    }
    void makeDefaultFolder() { fs::create_directories(defaultLogFolder()); }
    std::string inDefault(const std::string& name) const { return inFolder(defaultLogFolder(), name); }
};

TEST_F(LogFile, WritesEveryLineThroughToANewFileOfTheDefaultFolder) {
    writer().write("first\n");
    writer().write(std::string_view("second\n"));

    const std::vector<std::string> files = currentFilesIn(defaultLogFolder(), "corertclog");
    ASSERT_EQ(files.size(), 1U);
    EXPECT_EQ(readTextFile(files[0]), "first\nsecond\n");  // read while the writer keeps the file open
}

TEST_F(LogFile, ResumesTheNewestFileOfItsOwnPattern) {
    makeDefaultFolder();
    writeFile(inDefault(oldName("corertclog", 1)), "one\n");
    writeFile(inDefault(oldName("corertclog", 2)), "two\n");
    // Each of these differs from the writer's pattern in some way: no stamp, another prefix or
    // missing seconds. The two from 2030 would look newest if the check were loose.
    const std::vector<std::string> foreign = {"notes.txt", "corertclog-notes.log",
                                              "other-2030-01-01-00-00-00.log",
                                              "corertclog-2030-01-01-00-00.log"};
    for (const std::string& name : foreign) {
        writeFile(inDefault(name), "mine\n");
    }
    writer().write("three\n");

    EXPECT_EQ(readTextFile(inDefault(oldName("corertclog", 2))), "two\nthree\n");
    EXPECT_EQ(readTextFile(inDefault(oldName("corertclog", 1))), "one\n");
    for (const std::string& name : foreign) {
        EXPECT_EQ(readTextFile(inDefault(name)), "mine\n") << name;
    }
}

TEST_F(LogFile, RotationKeepsSixFilesAndDeletesOnlyItsOwn) {
    makeDefaultFolder();
    writeFile(inDefault("12345_win_2019-01-01-00-00-00.zip"), "archive");  // a leftover log archive
    // The files are created in the order of their numbers, so creation time and name agree on
    // which is oldest; files created in the same clock tick are settled by name.
    for (int n = 1; n <= 8; ++n) {
        writeFile(inDefault(oldName("corertclog", n)), "x\n");
    }
    const std::vector<std::string> foreign = {"notes.txt", "holiday.zip", "other-2019-01-01-00-00-00.log"};
    for (const std::string& name : foreign) {
        writeFile(inDefault(name), "mine");
    }
    writer().setLogFileSize(0);  // the resumed file is already past the limit
    writer().write("line\n");

    std::set<std::string> expected(foreign.begin(), foreign.end());
    // The archive and eight logs make nine owned files. The archive and logs 1 to 3 go, which
    // leaves five, and the new file is the sixth.
    for (int n = 4; n <= 8; ++n) {
        expected.insert(oldName("corertclog", n));
    }
    const std::vector<std::string> current = currentFilesIn(defaultLogFolder(), "corertclog");
    ASSERT_EQ(current.size(), 1U);
    expected.insert(fs::path(current[0]).filename().string());
    // Comparing the whole set also catches a foreign file that was deleted or an unexpected one
    // that was left behind.
    EXPECT_EQ(namesIn(defaultLogFolder()), expected);
    EXPECT_EQ(readTextFile(current[0]), "line\n");
}

TEST_F(LogFile, AHeldFileIsPassedOverUntilReleased) {
    makeDefaultFolder();
    const std::string archive = inDefault("12345_win_2019-01-01-00-00-00.zip");
    writeFile(archive, "archive");  // the oldest file of the folder
    // With the archive this makes six owned files, so one has to go before a new file can be
    // added.
    for (int n = 1; n <= 5; ++n) {
        writeFile(inDefault(oldName("corertclog", n)), "x\n");
    }
    writer().holdFile(archive);
    writer().setLogFileSize(0);
    writer().write("line\n");

    std::set<std::string> names = namesIn(defaultLogFolder());
    EXPECT_TRUE(names.count(fs::path(archive).filename().string()));
    EXPECT_FALSE(names.count(oldName("corertclog", 1)));  // the next oldest made room instead
    EXPECT_TRUE(names.count(oldName("corertclog", 2)));

    writer().releaseFile(archive);
    // This file raises the owned count to seven. With the hold gone, the archive is again the
    // oldest candidate when the next write passes the limit.
    writeFile(inDefault(oldName("corertclog", 6)), "x\n");
    writer().write("another line past the limit\n");
    EXPECT_FALSE(fs::exists(archive));
}

TEST_F(LogFile, ArchivesCountOnlyInTheDefaultFolder) {
    const std::string folder = m_data / "custom";
    fs::create_directories(folder);
    writeFile(inFolder(folder, "7_win_2019-01-01-00-00-00.zip"), "archive");
    for (int n = 1; n <= 6; ++n) {
        writeFile(inFolder(folder, oldName("app", n)), "x\n");
    }
    // Moving to the folder is enough to start a new file here; no size limit is set. If the
    // archive counted, it would be deleted along with the first log.
    ASSERT_EQ(writer().setLogFile(inFolder(folder, "app.log")), 0);
    writer().write("line\n");

    const std::set<std::string> names = namesIn(folder);
    EXPECT_TRUE(names.count("7_win_2019-01-01-00-00-00.zip"));
    EXPECT_FALSE(names.count(oldName("app", 1)));
    EXPECT_TRUE(names.count(oldName("app", 2)));
    EXPECT_EQ(names.size(), 7U);  // five old logs, the new one and the archive
}

TEST_F(LogFile, SetLogFileRefusesPathsItCannotUse) {
    writeFile(m_data / "plain", "x");
    struct Case {
        std::string path;
        int result;
        std::string prefix;
    };
    // The cases share one writer and their order matters: the last one changes the prefix to
    // "app", so the cases that expect "corertclog" must come before it. Its folder cannot be made
    // because "plain" is a file.
    const Case cases[] = {
        {"", -1, "corertclog"},
        {"app.log", -1, "corertclog"},
        {m_data / "logs/app.txt", -1, "corertclog"},
        {m_data / "plain/sub/app.log", -1, "app"},  // the prefix is taken although the folder is not
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writer().setLogFile(c.path), c.result) << c.path;
        std::string prefix;
        std::string folder;
        writer().getFolderAndPrefix(prefix, folder);
        EXPECT_EQ(prefix, c.prefix) << c.path;
        // A refused path leaves the folder as it was, even in the case that takes the new prefix.
        EXPECT_EQ(folder, defaultLogFolder()) << c.path;
    }
}

TEST_F(LogFile, SetLogFileMovesToANewFolderAndPrefix) {
    writer().write("before\n");
    ASSERT_EQ(writer().setLogFile(m_data / "logs/app.log"), 0);
    writer().write("after\n");

    const std::vector<std::string> files = currentFilesIn(m_data / "logs", "app");
    ASSERT_EQ(files.size(), 1U);
    // Only the second line may be here, since the first went to the file in the default folder.
    EXPECT_EQ(readTextFile(files[0]), "after\n");
    std::string prefix;
    std::string folder;
    writer().getFolderAndPrefix(prefix, folder);
    EXPECT_EQ(prefix, "app");
    EXPECT_EQ(folder, m_data / "logs");

    // A ".log" before the last separator leaves the whole file name as the prefix.
    ASSERT_EQ(writer().setLogFile(m_data / "a.log.d/name"), 0);
    writer().getFolderAndPrefix(prefix, folder);
    EXPECT_EQ(prefix, "name");
    EXPECT_EQ(folder, m_data / "a.log.d");
}

TEST_F(LogFile, SetLogFileInTheSameFolderChangesOnlyThePrefix) {
    writer().write("one\n");
    // The folder stays the same, so the open file is kept and the second line joins the first
    // under the old prefix.
    ASSERT_EQ(writer().setLogFile(inFolder(defaultLogFolder(), "renamed.log")), 0);
    writer().write("two\n");

    const std::vector<std::string> files = currentFilesIn(defaultLogFolder(), "corertclog");
    ASSERT_EQ(files.size(), 1U);
    EXPECT_EQ(readTextFile(files[0]), "one\ntwo\n");
}

TEST_F(LogFile, SetLogFileWithTheSameFolderActivatesAnInactiveWriter) {
    // A plain file where the folder belongs makes creating the folder fail, which leaves the
    // writer without a file.
    writeFile(m_data / "Kestova", "not a folder");
    writer().write("lost\n");  // no log folder can be made
    const std::string path = inFolder(defaultLogFolder(), "corertclog.log");
    EXPECT_EQ(writer().setLogFile(path), -1);

    fs::remove(m_data / "Kestova");
    fs::create_directories(m_data / "Kestova");
    // Folder and prefix are the same as before, yet the call must not be skipped as unchanged: the
    // writer still has no open file.
    EXPECT_EQ(writer().setLogFile(path), 0);
    writer().write("kept\n");

    const std::vector<std::string> files = currentFilesIn(defaultLogFolder(), "corertclog");
    ASSERT_EQ(files.size(), 1U);
    // The line written while no file was open is dropped, not held back for later.
    EXPECT_EQ(readTextFile(files[0]), "kept\n");
}

TEST_F(LogFile, StartsANewFileOncePastTheSizeLimit) {
    struct Case {
        int sizeKb;
        bool rotates;
    };
    // The prepared file has 2048 bytes: past 1 KB (1024), below 4 KB (4096). 4194304 KB is 2^32
    // bytes and 8388608 KB is 2^33, and both would become 0 in 32 bits and rotate at once. A
    // negative size does not rotate either.
    const Case cases[] = {
        {1, true},        {4, false},          {0, true},
        {4194304, false},  // 4 GiB: saturates rather than wrapping to 0
        {8388608, false}, {2147483647, false}, {-1, false},
    };
    for (const Case& c : cases) {
        // The writer goes first, so that each case starts without an open file or a limit from the
        // case before and picks up the prepared file afresh.
        destroyLogFileWriter();
        fs::remove_all(defaultLogFolder());
        makeDefaultFolder();
        const std::string old = inDefault(oldName("corertclog", 1));
        writeFile(old, std::string(2047, 'x') + "\n");
        writer().setLogFileSize(c.sizeKb);
        writer().write("line\n");

        // A rotation shows as one file with this year's stamp. Without one, the five bytes of
        // "line\n" are appended to the old file: 2048 + 5 = 2053.
        EXPECT_EQ(currentFilesIn(defaultLogFolder(), "corertclog").size(), c.rotates ? 1U : 0U) << c.sizeKb;
        EXPECT_EQ(readTextFile(old).size(), c.rotates ? 2048U : 2053U) << c.sizeKb;
    }
}

TEST_F(LogFile, DestroyingReturnsToTheDefaults) {
    ASSERT_EQ(writer().setLogFile(m_data / "logs/app.log"), 0);
    writer().setLogFileSize(0);
    destroyLogFileWriter();
    writer().write("one\n");
    writer().write("two\n");

    const std::vector<std::string> files = currentFilesIn(defaultLogFolder(), "corertclog");
    ASSERT_EQ(files.size(), 1U);
    // Both lines in one default file show that the custom folder and the zero size limit are gone;
    // that limit would have called for a new file at the second line.
    EXPECT_EQ(readTextFile(files[0]), "one\ntwo\n");
}

TEST_F(LogFile, WritersSurviveDestructionUnderThem) {
    constexpr int kThreads = 4;
    constexpr int kLines = 300;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &finished] {
            for (int i = 0; i < kLines; ++i) {
                // The instance is fetched for every line, so a destruction can fall before,
                // between or during the fetch and the write.
                LogFileWriter::getInstance()->write("thread " + std::to_string(t) + " line " +
                                                    std::to_string(i) + "\n");
            }
            ++finished;
        });
    }
    // Keeps destroying the writer until all four threads have written their last line, because
    // each raises the counter only after its loop.
    while (finished.load() < kThreads) {
        destroyLogFileWriter();
        std::this_thread::yield();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::string text;
    for (const std::string& file : currentFilesIn(defaultLogFolder(), "corertclog")) {
        text += readTextFile(file);
    }
    const std::regex whole(R"(thread \d line \d+)");
    std::size_t lines = 0;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        EXPECT_TRUE(std::regex_match(text.substr(start, end - start), whole))
            << text.substr(start, end - start);
        ++lines;
    }
    // 4 threads with 300 lines each give 1200. Together with the pattern check this shows that no
    // line was lost, doubled or torn; the order of lines and files does not matter.
    EXPECT_EQ(lines, static_cast<std::size_t>(kThreads * kLines));
}

TEST(TsLogImpl, ReportsAShortWrite) {
    char message[512] = {};
    // A null file gives false, as does the null text further down.
    EXPECT_FALSE(TsLogImpl("x", 1, nullptr, message, sizeof message));
    // The running program's own file exists on any Linux system with /proc mounted. The stream is
    // opened for reading only, so the write must fail.
    std::FILE* readOnly = std::fopen("/proc/self/exe", "r");
    ASSERT_NE(readOnly, nullptr);
    EXPECT_FALSE(TsLogImpl(nullptr, 1, readOnly, message, sizeof message));
    EXPECT_FALSE(TsLogImpl("hello", 5, readOnly, message, sizeof message));
    std::fclose(readOnly);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The error number after it is left open.
    EXPECT_EQ(std::string(message).rfind("-----> TsLogImpl: write 5 return 0, errno = ", 0), 0U) << message;
    EXPECT_EQ(std::string(message).back(), '\n');
}

}  // namespace
