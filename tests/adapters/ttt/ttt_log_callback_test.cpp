// The vendor's own log lines: they go to the log file as the vendor wrote them and never to the
// application's log callback.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "adapters/ttt/ttt_engine.h"
#include "sim/control.h"
#include "support/log_capture.h"
#include "support/log_fixture.h"

namespace corvane::test {
namespace {

constexpr auto kPatience = std::chrono::seconds(5);
constexpr auto kPollGap = std::chrono::milliseconds(5);

class TTTVendorLog : public LogTest {
  protected:
    void SetUp() override {
        LogTest::SetUp();
        m_log.emplace();
        sim::control::reset();
        m_engine = std::make_unique<rtc::TTTEngine>();
    }
    void TearDown() override {
        m_engine.reset();
        m_log.reset();
        LogTest::TearDown();
    }

    // Everything the log files of the default folder hold.
    std::string logFileText() const {
        std::string text;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(defaultLogFolder(), error)) {
            std::ifstream file(entry.path());
            std::ostringstream content;
            content << file.rdbuf();
            text += content.str();
        }
        return text;
    }

    bool waitForFileText(const std::string& fragment) const {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (logFileText().find(fragment) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(kPollGap);
        }
        return true;
    }

    static void raiseLine(int level, const std::string& text) {
        ASSERT_TRUE(
            sim::control::raise(sim::control::engines().back().id,
                                {.kind = "log", .args = sim::Args().set("level", level).set("text", text)}));
    }

    std::optional<LogCapture> m_log;
    std::unique_ptr<rtc::TTTEngine> m_engine;
};

TEST_F(TTTVendorLog, AVendorLineOfAnUnknownLevelReachesTheLogFileUnchangedButNotTheApplication) {
    raiseLine(7, "vendor line of level seven");
    ASSERT_TRUE(waitForFileText("vendor line of level seven"));
    const std::string file = logFileText();
    const std::size_t at = file.find("vendor line of level seven");
    EXPECT_TRUE(at == 0 || file[at - 1] == '\n') << "no time or level of ours in front of it";
    for (const std::string& text : LogCapture::texts()) {
        EXPECT_EQ(text.find("vendor line"), std::string::npos) << text;
    }
}

TEST_F(TTTVendorLog, TheLogFilterKeepsLowerVendorLinesOutOfTheLogFile) {
    ASSERT_EQ(m_engine->setLogFilter(3), 0);
    raiseLine(2, "vendor line below the filter");
    raiseLine(3, "vendor line at the filter");
    // The vendor's lines come in order on one thread: once the last is written, all were judged.
    ASSERT_TRUE(waitForFileText("vendor line at the filter"));
    EXPECT_EQ(logFileText().find("vendor line below the filter"), std::string::npos);
}

}  // namespace
}  // namespace corvane::test
