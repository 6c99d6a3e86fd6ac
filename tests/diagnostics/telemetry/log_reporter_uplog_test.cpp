#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "diagnostics/log/log_file_writer.h"
#include "diagnostics/telemetry/reporter_fixture.h"

namespace {

using corvane::test::LoopbackServer;
using corvane::test::Reply;

class UpLogTest : public corvane::test::ReporterTest {
  protected:
    // The reporter, started with `authUrl` as its log-upload address, and one log file to archive.
    void startWith(const std::string& authUrl, bool enabled = true) {
        start(enabled);
        m_reporter->setBaseInfo(1, "ps-1", 7, 99, "engine-x", "3.26.0.515", authUrl,
                                m_collector.url("/stream.gif"), "app-1", 7, false);
        sync();
        std::string prefix;
        std::string folder;
        LogFileWriter::getInstance()->getFolderAndPrefix(prefix, folder);
        std::ofstream(folder + "/corertclog-2024-03-05-14-07-09.log") << "a log line\n";
    }

    std::optional<LoopbackServer> m_auth{std::in_place};
};

TEST_F(UpLogTest, TheUploadAsksForCredentialsOnTheWorkerAndClearsItsMarkWhenDone) {
    startWith(m_auth->url("/live-auth/api/logauth"));
    m_auth->respondWith(Reply::hang());
    m_reporter->upLog({.uid = 12345, .appId = "app-1", .roomStr = "room-1", .extra1 = {}, .extra2 = {}});
    ASSERT_TRUE(m_auth->waitForRequests(1));
    EXPECT_TRUE(m_reporter->upLogRunning());
    const auto request = nlohmann::json::parse(m_auth->requests()[0].body);
    EXPECT_EQ(request["userid"], 12345);
    EXPECT_EQ(request["roomStr"], "room-1");
    EXPECT_EQ(m_auth->requests()[0].headerCount("Authorization"), 0U);

    m_auth.reset();  // the remaining tries are refused at once
    sync();
    EXPECT_FALSE(m_reporter->upLogRunning());
    EXPECT_EQ(messagesOf("fullHttpPost").size(), 1U) << "all three tries failed";
}

TEST_F(UpLogTest, WithTelemetryDisabledNothingIsAskedAndTheMarkStaysClear) {
    startWith(m_auth->url("/live-auth/api/logauth"), false);
    m_reporter->upLog({.uid = 1, .appId = "a", .roomStr = "r", .extra1 = {}, .extra2 = {}});
    sync();
    EXPECT_FALSE(m_reporter->upLogRunning());
    EXPECT_EQ(m_auth->requests().size(), 0U);
}

}  // namespace
