// The mute operations of the adapter of engine type 1 as the telemetry collector sees them, with
// the remote users' stream flags they keep.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "adapters/agora/agora_rtc_engine.h"
#include "diagnostics/telemetry/reporter_fixture.h"
#include "sim/control.h"

namespace corvane::test {
namespace {

using Engine = rtc::AgoraRtcEngine;

constexpr int kDurationEvent = 373;
constexpr unsigned kKnownUser = 77;

class AgoraMuteRecords : public ReporterTest {
  protected:
    void SetUp() override {
        ReporterTest::SetUp();
        sim::control::reset();
        m_engine = std::make_unique<Engine>();
        // The reporter is handed over before the initialisation, so that the engine already has
        // the test's one while it starts.
        m_engine->useReporterForTesting(m_reporter.get());
        ASSERT_EQ(m_engine->initWithEngineInfo("", "app-1", "room-1", 1234, 1), 0);
        start();
        // Takes away whatever starting up has produced, so that the first muteRecords() of a test
        // sees only the test's own mutes.
        collect();
    }
    void TearDown() override {
        // The engine was given a bare pointer to the reporter, so it has to go before the base
        // class tears down.
        m_engine.reset();
        ReporterTest::TearDown();
    }

    // The mute records sent since the last call, as (subtype, sender id or -1).
    std::vector<std::pair<std::string, long long>> muteRecords() {
        // Each call uses up the collected records, so a second call returns only what was sent in
        // between. Records of the same event whose type is not "3" are passed over.
        std::vector<std::pair<std::string, long long>> found;
        for (const Json& record : ofPri(collect(), kDurationEvent)) {
            const Json& pridata = record.at("pridata");
            if (pridata.at("type") != "3") {
                continue;
            }
            const Json& detail = pridata.at("privdata");
            // Mutes that concern no single user carry no senderId, and -1 stands for that absence.
            found.emplace_back(pridata.at("subtype").get<std::string>(),
                               detail.contains("senderId") ? detail.at("senderId").get<long long>() : -1);
        }
        return found;
    }

    std::unique_ptr<Engine> m_engine;
};

struct MuteCase {
    const char* name;
    std::function<void(Engine&)> act;
    const char* subtype;
    long long senderId;
};

// The subtypes run in three groups of four: all remote users 1 to 4, the local user 5 to 8, one
// remote user 9 to 12. Within a group come video muted, audio muted, video back and audio back, so
// undoing a mute adds 2: one user's video is 9 when muted and 11 when back.
TEST_F(AgoraMuteRecords, EveryMuteIsReportedWithItsKind) {
    const std::vector<MuteCase> cases = {
        {"all remote video", [](Engine& e) { e.muteAllRemoteVideo(true); }, "1", -1},
        {"all remote audio", [](Engine& e) { e.muteAllRemoteAudio(true); }, "2", -1},
        {"all remote video back", [](Engine& e) { e.muteAllRemoteVideo(false); }, "3", -1},
        {"all remote audio back", [](Engine& e) { e.muteAllRemoteAudio(false); }, "4", -1},
        {"local video", [](Engine& e) { e.muteLocalVideo(true); }, "5", -1},
        {"local audio", [](Engine& e) { e.muteLocalAudio(true); }, "6", -1},
        {"local video back", [](Engine& e) { e.muteLocalVideo(false); }, "7", -1},
        {"local audio back", [](Engine& e) { e.muteLocalAudio(false); }, "8", -1},
        {"one user's video", [](Engine& e) { e.muteRemoteVideo(42, true); }, "9", 42},
        {"one user's audio", [](Engine& e) { e.muteRemoteAudio(43, true); }, "10", 43},
        {"one user's video back", [](Engine& e) { e.muteRemoteVideo(44, false); }, "11", 44},
        {"one user's audio back", [](Engine& e) { e.muteRemoteAudio(45, false); }, "12", 45},
    };
    for (const MuteCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(*m_engine);
        // Read after every action, so exactly one record belongs to it; a mute reported twice or
        // not at all fails here.
        const auto records = muteRecords();
        ASSERT_EQ(records.size(), 1U);
        EXPECT_EQ(records[0].first, c.subtype);
        EXPECT_EQ(records[0].second, c.senderId);
    }
}

TEST_F(AgoraMuteRecords, RefusedMutesAreStillReportedAndKeptInTheUserTable) {
    // Both vendor calls are made to fail. The report and the user table must follow what the
    // application asked for, not what the vendor answered.
    sim::control::force("muteLocalAudioStream", -1);
    sim::control::force("muteRemoteVideoStream", -1);
    m_engine->muteLocalAudio(true);
    m_engine->muteRemoteVideo(42, true);
    const auto records = muteRecords();
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0].first, "6");
    EXPECT_EQ(records[1].first, "9");

    const auto streams = m_engine->remoteStreams();
    // User 42 was never announced, so the mute itself must have created the entry.
    ASSERT_EQ(streams.count(42), 1U);
    EXPECT_FALSE(streams.at(42).test(static_cast<std::size_t>(rtc::RemoteStream::Video)));
    EXPECT_FALSE(streams.at(42).test(static_cast<std::size_t>(rtc::RemoteStream::Audio)));
}

TEST_F(AgoraMuteRecords, MuteAllSetsTheFlagOfEveryKnownUserOnly) {
    // The user starts with video on and audio not set, so each of the two calls below has a flag
    // to flip. A set flag means the stream is not muted.
    m_engine->setRemoteStream(kKnownUser, rtc::RemoteStream::Video, true);
    m_engine->muteAllRemoteAudio(false);
    m_engine->muteAllRemoteVideo(true);
    const auto streams = m_engine->remoteStreams();
    // Muting everyone changes the users already in the table and must not add any.
    ASSERT_EQ(streams.size(), 1U);
    EXPECT_TRUE(streams.at(kKnownUser).test(static_cast<std::size_t>(rtc::RemoteStream::Audio)));
    EXPECT_FALSE(streams.at(kKnownUser).test(static_cast<std::size_t>(rtc::RemoteStream::Video)));
}

}  // namespace
}  // namespace corvane::test
