/*
 * Checks where a logged line ends up: standard output alone while no log function is registered,
 * and the function, the log file and the upload buffer once there is one. The tests that register
 * LogCapture's function log through the macros or logMessage, then compare the captured lines with
 * the file text and with the uploader's byte count. The registered minimum level holds lines back
 * from the function only, so the file and the upload buffer still receive them.
 */
#include "diagnostics/log/log_sink.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/log.h"
#include "diagnostics/log/log_config.h"
#include "diagnostics/log/log_file_writer.h"
#include "diagnostics/log/log_uploader.h"
#include "support/log_capture.h"
#include "support/log_fixture.h"

namespace {

using corvane::log::registerLogFunction;
using corvane::test::LogCapture;
using corvane::test::readTextFile;

// A helper that logs for its caller: two statements, each on a line of its own.
constexpr int kFirstHelperLine = __LINE__ + 3;
// The default argument is evaluated anew at each call, in the context of the caller, so the site
// names the function that calls this helper.
void warnTwiceFor(corvane::log::Site site = LOG_SITE()) {
    // clang-format off
    LOG_AT(site, corvane::log::Level::Warn) << "first";
    // Has to stay directly below the first statement: the test expects source lines
    // kFirstHelperLine and kFirstHelperLine + 1.
    LOG_AT(site, corvane::log::Level::Warn) << "second";
    // clang-format on
}

struct Caller {
    static void warns() {
        [] { warnTwiceFor(); }();
    }
};

class LogSink : public corvane::test::LogTest {
  protected:
    // Joins the files in whatever order the directory gives them. The iterator throws when the
    // folder does not exist, so call this only after a line has reached the file.
    std::string fileText() {
        std::string text;
        for (const auto& entry : std::filesystem::directory_iterator(defaultLogFolder())) {
            text += readTextFile(entry.path().string());
        }
        return text;
    }
};

TEST_F(LogSink, WithoutALogFunctionWritesToStandardOutputOnly) {
    testing::internal::CaptureStdout();
    LOG_ERROR << "first";
    LOG_INFO << "second";
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_NE(out.find("|ERROR |line:"), std::string::npos);
    EXPECT_NE(out.find(";  first\n"), std::string::npos);
    EXPECT_NE(out.find(";  second\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(defaultLogFolder()));
    EXPECT_EQ(LogUploader::getInstance()->bufferedBytes(), 0U);
}

TEST_F(LogSink, TheLevelFiltersOnlyTheLogFunction) {
    struct Case {
        int minimum;
        corvane::log::Level level;
        bool toFunction;
    };
    using corvane::log::Level;
    // Minimum 2 holds back Info but passes Warn and Error; minimum 4 holds back even Error.
    const Case cases[] = {
        {2, Level::Info, false}, {2, Level::Warn, true},   {2, Level::Error, true},
        {1, Level::Info, true},  {4, Level::Error, false},
    };
    for (const Case& c : cases) {
        registerLogFunction(LogCapture::function(), c.minimum);
        LogCapture::clear();
        // The file keeps the lines of earlier cases, so each message carries its own minimum and
        // level to be found by.
        const std::string message =
            "case " + std::to_string(c.minimum) + "/" + std::to_string(static_cast<int>(c.level));
        LOG_AT(LOG_SITE(), c.level) << message;

        EXPECT_EQ(LogCapture::texts().size(), c.toFunction ? 1U : 0U) << message;
        EXPECT_NE(fileText().find(message + "\n"), std::string::npos) << message;
        EXPECT_GT(LogUploader::getInstance()->bufferedBytes(), 0U) << message;
        registerLogFunction(nullptr, 1);
    }
}

TEST_F(LogSink, AHelpersLinesNameItsCallerAndCarryTheirOwnSourceLines) {
    registerLogFunction(LogCapture::function(), 1);
    Caller::warns();
    const std::vector<corvane::test::LogLine> lines = LogCapture::lines();
    ASSERT_EQ(lines.size(), 2U);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].method, "{anonymous}::Caller::warns::<lambda()>") << lines[i].text;
        EXPECT_EQ(lines[i].sourceLine, kFirstHelperLine + static_cast<int>(i)) << lines[i].text;
    }
}

TEST_F(LogSink, GivesTheFunctionTheWholeLineWithItsEnd) {
    registerLogFunction(LogCapture::function(), 1);
    const char* nothing = nullptr;
    LOG_WARN << "text " << nothing << " " << true;

    const std::vector<std::string> lines = LogCapture::texts();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_NE(lines[0].find("|WARN |line:"), std::string::npos);
    EXPECT_NE(lines[0].find(";  text (null) 1\n"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].back(), '\n');
    // Equality with the whole file shows that nothing else was written and that the file gets the
    // same bytes as the function.
    EXPECT_EQ(fileText(), lines[0]);
    EXPECT_EQ(LogUploader::getInstance()->bufferedBytes(), lines[0].size());
}

TEST_F(LogSink, DropsEmptyAndNullLines) {
    registerLogFunction(LogCapture::function(), 1);
    logMessage(static_cast<const char*>(nullptr), 3);
    logMessage(std::string(), 3);
    // Arrives exactly as passed, with no level or line prefix added, and is the only one of the
    // three calls to produce a line.
    logMessage("vendor line\n", 1);

    EXPECT_EQ(LogCapture::texts(), std::vector<std::string>{"vendor line\n"});
}

TEST_F(LogSink, PassesLongLinesWhole) {
    registerLogFunction(LogCapture::function(), 1);
    const std::string big(5000, 'x');
    LOG_INFO << big;

    const std::vector<std::string> lines = LogCapture::texts();
    ASSERT_EQ(lines.size(), 1U);
    // The line end directly after all 5000 characters rules out a cut or a split.
    EXPECT_NE(lines[0].find(big + "\n"), std::string::npos);
}

}  // namespace
