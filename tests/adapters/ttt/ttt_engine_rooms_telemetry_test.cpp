// What the collector and the log-archive service learn of the adapter's main room: refused joins,
// leaves, the senders of a room that was left, and the archive upload that a token asks for.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "adapters/ttt/ttt_engine.h"
#include "diagnostics/log/log_file_writer.h"
#include "diagnostics/telemetry/reporter_fixture.h"
#include "sim/control.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

constexpr int kJoinRecord = 320;
constexpr int kLeaveRecord = 321;
constexpr int kRemoteRecord = 351;
// The leave test lets twice this many ticks pass, 30 in all, so that a heartbeat for a remaining
// sender would have had time to appear.
constexpr int kTicksPerRecord = 15;
constexpr const char* kRoom = "room-t";

class TTTTelemetry : public ReporterTest {
  protected:
    void SetUp() override {
        ReporterTest::SetUp();
        start();
    }

    // Destroying a joined engine still sends a leave record through the reporter, so the engine
    // goes first and the base fixture, which owns the reporter's side, goes last.
    void TearDown() override {
        m_engine.reset();
        m_auth.reset();
        ReporterTest::TearDown();
    }

    // An adapter on the test's reporter, initialised by a token with `extra` in its payload. The
    // token's plain HTTP keeps the collector on loopback.
    void makeEngine(const nlohmann::json& extra = nlohmann::json::object()) {
        // The old engine is destroyed before the simulator is reset, because its destructor still
        // calls the vendor. The new one is created after the reset and so starts with no earlier
        // calls or forced answers.
        m_engine.reset();
        sim::control::reset();
        m_engine = std::make_unique<rtc::TTTEngine>();
        m_engine->useReporterForTesting(m_reporter.get());
        nlohmann::json payload = {{"type", 7},
                                  {"roomStr", kRoom},
                                  {"user", 61},
                                  {"appid", "app-t"},
                                  {"token", "join-t"},
                                  {"engineConfig", {{"pcEnableHttps", R"({"enable":2})"}}},
                                  {"urls", {{"kibana", m_collector.url("/stream.gif")}}}};
        // The second argument makes nested objects merge. A "urls" object in `extra` thus adds to
        // the default one or overrides single entries; without it, the whole object would be
        // replaced.
        payload.update(extra, true);
        ASSERT_EQ(m_engine->initWithToken(makeToken(payload).c_str(), nullptr), 0);
        sync();
    }

    // The records that reached the collector without a flush of the test's own.
    std::vector<Json> receivedSoFar() {
        sync();
        std::vector<Json> records;
        const auto requests = m_collector.requests();
        // m_requestsRead is a cursor that lives on between calls, so each request is unpacked once
        // and a later call returns just what came in since. A request body is a zlib-compressed
        // JSON array holding a batch of records.
        for (; m_requestsRead < requests.size(); ++m_requestsRead) {
            const Json batch = Json::parse(inflateZlib(requests[m_requestsRead].body));
            records.insert(records.end(), batch.begin(), batch.end());
        }
        return records;
    }

    std::unique_ptr<LoopbackServer> m_auth;
    std::unique_ptr<rtc::TTTEngine> m_engine;
};

TEST_F(TTTTelemetry, ARefusedJoinIsRecordedWithTheVendorResult) {
    makeEngine();
    sim::control::force("joinChannel", -2);
    ASSERT_FALSE(m_engine->joinRoom());

    const std::vector<Json> joins = ofPri(collect(), kJoinRecord);
    ASSERT_EQ(joins.size(), 1U);
    // A refusal is recorded as code 1, and the vendor's own result appears in the message text.
    EXPECT_EQ(joins[0]["pridata"]["code"], 1);
    EXPECT_EQ(joins[0]["pridata"]["msg"], "Inner error: -2");
    EXPECT_EQ(joins[0]["pridata"]["roomStr"], kRoom);
    EXPECT_EQ(joins[0]["pridata"]["delay"], 0);
}

TEST_F(TTTTelemetry, ALeaveIsRecordedAsTheVendorTookItAndItsSendersAreDropped) {
    makeEngine();
    // The code of a leave record is 0 in both cases. Whether the vendor accepted can be read from
    // the message alone, so -3 shows up as "Leaveroom_Failed".
    const std::vector<std::pair<int, std::string>> cases = {{0, "Leaveroom_Success"},
                                                            {-3, "Leaveroom_Failed"}};
    for (const auto& [vendorResult, message] : cases) {
        SCOPED_TRACE(message);
        m_engine->joinRoom();
        // The echo user's arrival is recorded before the leave, as it would be in a call.
        sim::control::settle(sim::control::engines().back().id);
        // Gives the reporter a sender in this room. Without one, the absence of heartbeats after
        // the leave would prove nothing.
        m_reporter->addRemoteUser(kRoom, 9000, "call");
        sim::control::force("leaveChannel", vendorResult);
        EXPECT_EQ(m_engine->leaveRoom(), vendorResult == 0);

        const std::vector<Json> leaves = ofPri(collect(), kLeaveRecord);
        ASSERT_EQ(leaves.size(), 1U);
        EXPECT_EQ(leaves[0]["pridata"]["code"], 0);
        EXPECT_EQ(leaves[0]["pridata"]["msg"], message);
        EXPECT_EQ(leaves[0]["pridata"]["roomStr"], kRoom);
        ticks(2 * kTicksPerRecord);
        EXPECT_TRUE(ofPri(collect(), kRemoteRecord).empty()) << "no heartbeat on a room that was left";
    }
}

TEST_F(TTTTelemetry, DestructionSendsTheRecordOfItsLeave) {
    makeEngine();
    ASSERT_TRUE(m_engine->joinRoom());
    // Moves the cursor past the requests that have arrived, so the read after the destruction
    // starts with new ones.
    receivedSoFar();

    m_engine.reset();

    // Read without collect(), which would flush by itself. The leave record must have been sent by
    // the destruction alone.
    EXPECT_EQ(ofPri(receivedSoFar(), kLeaveRecord).size(), 1U);
}

class TTTArchiveUpload : public TTTTelemetry {
  protected:
    void SetUp() override {
        TTTTelemetry::SetUp();
        m_auth = std::make_unique<LoopbackServer>();
        // The server takes requests but never answers, so an upload that has begun stays running.
        // The second join in the test below depends on that.
        m_auth->respondWith(Reply::hang());
        std::string prefix;
        std::string folder;
        LogFileWriter::getInstance()->getFolderAndPrefix(prefix, folder);
        // Puts a log file into the log writer's own folder, so there is something to upload. The
        // temporary stream closes at the end of the statement, which writes the text to disk
        // before a test begins.
        std::ofstream(folder + "/corertclog-2024-03-05-14-07-09.log") << "a log line\n";
    }

    nlohmann::json uploadToken(bool userLog) const {
        return {{"isUserLog", userLog},
                {"urls",
                 {{"kibana", m_collector.url("/stream.gif")},
                  {"logUpload", m_auth->url("/live-auth/api/logauth")}}}};
    }
};

TEST_F(TTTArchiveUpload, AJoinStartsTheUploadATokenAsksForAndNoSecondOneWhileItRuns) {
    makeEngine(uploadToken(true));
    ASSERT_TRUE(m_engine->joinRoom());
    ASSERT_TRUE(m_auth->waitForRequests(1));
    // The ids in the request come from the token's payload: its "user" 61 is sent as "userid", and
    // the room and app id keep their values.
    const auto request = nlohmann::json::parse(m_auth->requests()[0].body);
    EXPECT_EQ(request["userid"], 61);
    EXPECT_EQ(request["roomStr"], kRoom);
    EXPECT_EQ(request["appid"], "app-t");
    ASSERT_TRUE(m_reporter->upLogRunning());

    m_engine->leaveRoom();
    ASSERT_TRUE(m_engine->joinRoom());
    // The first upload still hangs, so the rejoin must not ask the server again; the count stays
    // at 1 over two joins.
    EXPECT_EQ(m_auth->requests().size(), 1U);
}

TEST_F(TTTArchiveUpload, ATokenThatAsksForNoUploadGetsNone) {
    makeEngine(uploadToken(false));
    ASSERT_TRUE(m_engine->joinRoom());
    sync();
    // This token differs from the one above just in isUserLog. An upload address by itself is
    // therefore not enough to start an upload.
    EXPECT_FALSE(m_reporter->upLogRunning());
    EXPECT_TRUE(m_auth->requests().empty());
}

}  // namespace
}  // namespace corvane::test
