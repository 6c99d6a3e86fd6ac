// The mute operations of the adapter of engine type 7 as the telemetry collector sees them: the
// mute kinds, the publish and play records with the vendor's answer, and the remote users' flags.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adapters/ttt/ttt_engine.h"
#include "diagnostics/telemetry/reporter_fixture.h"
#include "sim/control.h"

namespace corvane::test {
namespace {

using Engine = rtc::TTTEngine;

// These numbers are what ofPri() picks records by. MuteCase::record holds one of the first four,
// while kDurationEvent is looked up for each case, because every mute operation in the table also
// sends one such record.
constexpr int kStartPublish = 322;
constexpr int kStopPublish = 323;
constexpr int kStartPlay = 324;
constexpr int kStopPlay = 325;
constexpr int kDurationEvent = 373;
// The type inside a kDurationEvent record is compared as text, as are the mute kinds. The type of
// a publish or play record is compared as an integer.
constexpr const char* kMuteEventType = "3";

class TTTMuteRecords : public ReporterTest {
  protected:
    // The base fixture goes first, because the engine is handed its reporter. The simulator is
    // reset before the engine exists, so no forced answer or call from an earlier test reaches it.
    // The closing collect() throws away what was recorded so far, which lets each test count its
    // own records exactly.
    void SetUp() override {
        ReporterTest::SetUp();
        sim::control::reset();
        m_engine = std::make_unique<Engine>();
        m_engine->useReporterForTesting(m_reporter.get());
        ASSERT_EQ(m_engine->initWithEngineInfo("join", "app-1", "room-1", 1234, 7), 0);
        start();
        collect();
    }
    void TearDown() override {
        // The engine holds a plain pointer to the reporter, so it has to be gone before the base
        // fixture takes the reporter down.
        m_engine.reset();
        ReporterTest::TearDown();
    }

    std::unique_ptr<Engine> m_engine;
};

// A mute operation, the kind it reports, and the publish or play record it sends.
struct MuteCase {
    const char* name;
    std::function<void(Engine&)> act;
    const char* kind;
    long long senderId;  // the mute record's user, or -1
    int record;          // 0: none
    const char* msg;
    // 1 in the rows that act on audio and 2 in those that act on video. Like msg, it is compared
    // just for rows that name a record.
    int type;
};

TEST_F(TTTMuteRecords, EveryMuteReportsItsKindAndItsPublishOrPlayRecord) {
    // All rows run in turn on one engine. The kinds count up in groups of four: 1 to 4 for all
    // remote users, 5 to 8 for the local user, 9 to 12 for one remote user. Within a group the
    // mutes precede the unmutes, and video precedes audio, so muting user 43's audio is kind 10.
    const std::vector<MuteCase> cases = {
        {"all remote video", [](Engine& e) { e.muteAllRemoteVideo(true); }, "1", -1, 0, "", 0},
        {"all remote audio", [](Engine& e) { e.muteAllRemoteAudio(true); }, "2", -1, 0, "", 0},
        {"all remote video back", [](Engine& e) { e.muteAllRemoteVideo(false); }, "3", -1, 0, "", 0},
        {"all remote audio back", [](Engine& e) { e.muteAllRemoteAudio(false); }, "4", -1, 0, "", 0},
        {"local video", [](Engine& e) { e.muteLocalVideo(true); }, "5", -1, kStopPublish, "Success", 2},
        {"local audio", [](Engine& e) { e.muteLocalAudio(true); }, "6", -1, kStopPublish, "Success", 1},
        {"local video back", [](Engine& e) { e.muteLocalVideo(false); }, "7", -1, kStartPublish, "Success",
         2},
        {"local audio back", [](Engine& e) { e.muteLocalAudio(false); }, "8", -1, kStartPublish, "Success",
         1},
        {"user's video", [](Engine& e) { e.muteRemoteVideo(42, true); }, "9", 42, kStopPlay,
         "MuteRemoteVideo_Success", 2},
        {"user's audio", [](Engine& e) { e.muteRemoteAudio(43, true); }, "10", 43, kStopPlay,
         "MuteRemoteAudio_Success", 1},
        {"user's video back", [](Engine& e) { e.muteRemoteVideo(44, false); }, "11", 44, kStartPlay,
         "UnMuteRemoteVideo_Success", 2},
        {"user's audio back", [](Engine& e) { e.muteRemoteAudio(45, false); }, "12", 45, kStartPlay,
         "UnMuteRemoteAudio_Success", 1},
    };
    for (const MuteCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(*m_engine);
        // Collecting after each act keeps the rows apart. If records of earlier rows were still
        // included, the size checks for exactly one would fail from the second row on.
        const std::vector<Json> records = collect();
        const std::vector<Json> mutes = ofPri(records, kDurationEvent);
        ASSERT_EQ(mutes.size(), 1U);
        EXPECT_EQ(mutes[0].at("pridata").at("type"), kMuteEventType);
        EXPECT_EQ(mutes[0].at("pridata").at("subtype"), c.kind);
        const Json& detail = mutes[0].at("pridata").at("privdata");
        // A missing senderId is read as -1, so the rows with -1 pass when the mute record names no
        // user, and the rows for users 42 to 45 must carry exactly that number.
        EXPECT_EQ(detail.contains("senderId") ? detail.at("senderId").get<long long>() : -1, c.senderId);
        // The four whole-room rows have no publish or play record to compare, so they end after
        // the mute record.
        if (c.record == 0) {
            continue;
        }
        const std::vector<Json> shown = ofPri(records, c.record);
        ASSERT_EQ(shown.size(), 1U);
        EXPECT_EQ(shown[0].at("pridata").at("code"), 0);
        EXPECT_EQ(shown[0].at("pridata").at("msg"), c.msg);
        EXPECT_EQ(shown[0].at("pridata").at("type"), c.type);
    }
}

TEST_F(TTTMuteRecords, ARefusedRemoteMuteIsReportedAsAFailureAndStillKept) {
    sim::control::force("muteRemoteAudioStream", -5);
    m_engine->muteRemoteAudio(5, true);
    const std::vector<Json> records = collect();
    const std::vector<Json> plays = ofPri(records, kStopPlay);
    ASSERT_EQ(plays.size(), 1U);
    // The vendor's -5 is not passed on as such: the record holds 1 for a refusal, where the
    // accepted cases above hold 0.
    EXPECT_EQ(plays[0].at("pridata").at("code"), 1);
    EXPECT_EQ(plays[0].at("pridata").at("msg"), "MuteRemoteAudio_Failer");
    EXPECT_EQ(plays[0].at("pridata").at("senderId"), 5);
    const auto streams = m_engine->remoteStreams();
    // User 5 was unknown until now. The refused mute still creates the entry, with its audio bit
    // clear, so the adapter keeps what was asked for and not what the vendor did.
    ASSERT_EQ(streams.count(5), 1U);
    EXPECT_FALSE(streams.at(5).test(static_cast<std::size_t>(rtc::RemoteStream::Audio)));
    EXPECT_EQ(ofPri(records, kDurationEvent).at(0).at("pridata").at("subtype"), "10");

    // A refused local mute is still reported as published or not, as it was asked.
    sim::control::force("muteLocalVideoStream", -5);
    m_engine->muteLocalVideo(true);
    EXPECT_EQ(ofPri(collect(), kStopPublish).at(0).at("pridata").at("msg"), "Success");
}

TEST_F(TTTMuteRecords, MuteAllChangesOnlyTheUsersAlreadyKnown) {
    m_engine->muteAllRemoteVideo(true);
    // With no user known, a whole-room mute has nothing to change, and it must not create an
    // entry.
    EXPECT_TRUE(m_engine->remoteStreams().empty());
    // User 77 becomes known with video on. The next two calls then set the audio bit, which was
    // never set by hand, and clear the video bit, so both flags checked below can come just from
    // the whole-room calls.
    m_engine->setRemoteStream(77, rtc::RemoteStream::Video, true);
    m_engine->muteAllRemoteAudio(false);
    m_engine->muteAllRemoteVideo(true);
    const auto streams = m_engine->remoteStreams();
    ASSERT_EQ(streams.size(), 1U);
    EXPECT_TRUE(streams.at(77).test(static_cast<std::size_t>(rtc::RemoteStream::Audio)));
    EXPECT_FALSE(streams.at(77).test(static_cast<std::size_t>(rtc::RemoteStream::Video)));
}

}  // namespace
}  // namespace corvane::test
