// Statistics of the type-8 adapter: the application's RTCStats from the room's and the machine's
// figures, the stream statistics, and the stall records that the remote statistics make while the
// engine is connected.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "adapters/volc/volc_event_recorder.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "diagnostics/telemetry/reporter_fixture.h"

namespace corvane::test {
namespace {

using Texts = std::vector<std::string>;

constexpr int kVideoStallBegan = 345;
constexpr int kVideoStallEnded = 346;
constexpr int kAudioStallBegan = 347;
constexpr int kAudioStallEnded = 348;
constexpr const char* kRoom = "room-s";

bytertc::RemoteStreamStats stalls(const char* uid, int videoMs, int videoCount, int audioMs = 0,
                                  int audioCount = 0) {
    bytertc::RemoteStreamStats stats;
    stats.uid = uid;
    stats.video_stats.stall_duration = videoMs;
    stats.video_stats.stall_count = videoCount;
    stats.audio_stats.stall_duration = audioMs;
    stats.audio_stats.stall_count = audioCount;
    return stats;
}

class VolcStatsEvents : public ReporterTest {
  protected:
    void SetUp() override {
        ReporterTest::SetUp();
        m_engine = std::make_unique<rtc::VolcRtcEngine>();
        m_engine->useReporterForTesting(m_reporter.get());
        m_engine->setIdentity("app-s", kRoom, 1234);
        m_engine->registerEventHandler(&m_events);
        start();
    }
    void TearDown() override {
        m_engine.reset();
        ReporterTest::TearDown();
    }

    // The stall records since the last call, as "pri sender" and the duration of the ends.
    Texts stallRecords() {
        Texts found;
        for (const Json& record : collect()) {
            const int pri = record["pri"].get<int>();
            if (pri < kVideoStallBegan || pri > kAudioStallEnded) {
                continue;
            }
            const Json& data = record["pridata"];
            std::ostringstream text;
            text << pri << " " << data["senderId"].dump();
            if (pri == kVideoStallEnded || pri == kAudioStallEnded) {
                text << " " << data["catonDur"].dump();
            }
            EXPECT_EQ(data["roomStr"], kRoom);
            found.push_back(text.str());
        }
        return found;
    }
    static Texts linesOf(const std::string& method) {
        Texts lines;
        for (const LogLine& line : LogCapture::linesOf("rtc::VolcRtcEngine::" + method)) {
            lines.push_back(line.message);
        }
        return lines;
    }

    VolcEventRecorder m_events;
    std::unique_ptr<rtc::VolcRtcEngine> m_engine;
};

TEST_F(VolcStatsEvents, TheRoomsFiguresReachTheApplicationWithTheNextMachineFigures) {
    bytertc::RoomStats room;
    room.rx_audio_kbitrate = 48;
    room.rxLostrate = 0.05f;
    room.user_count = 3;
    m_engine->onRoomStats(room);
    EXPECT_EQ(m_events.events(), Texts{});
    bytertc::SysStats machine;
    machine.cpu_app_usage = 0.123;
    machine.memory_usage = 150.5;
    m_engine->onSysStats(machine);
    EXPECT_EQ(m_events.events(), (Texts{"onRTCStats(48, 5, 12, 154112, 3)"}));
}

TEST_F(VolcStatsEvents, StreamStatisticsReachTheApplicationFromTheirFields) {
    bytertc::LocalStreamStats local;
    local.audio_stats.send_kbitrate = 32;
    local.audio_stats.rtt = 40;
    local.audio_stats.audio_loss_rate = 0.25f;
    local.video_stats.sent_kbitrate = 500.9f;
    local.video_stats.encoded_frame_width = 640;
    local.video_stats.encoded_frame_height = 360;
    local.video_stats.rtt = 41;
    m_engine->onLocalStreamStats(local);
    bytertc::RemoteStreamStats remote = stalls("77", 0, 0);
    remote.video_stats.width = 320;
    remote.video_stats.height = 180;
    remote.video_stats.decoder_output_frame_rate = 15;
    remote.video_stats.received_kbitrate = 300;
    m_engine->onRemoteStreamStats(remote);
    EXPECT_EQ(m_events.events(),
              (Texts{"onLocalAudioStats(32, 40, 0.25)", "onLocalVideoStats(500, 640, 360, 41)",
                     "onRemoteVideoStats(77, 320, 180, 15, 300)"}));
    EXPECT_EQ(linesOf("onLocalStreamStats").front(), "onLocalStreamStats 1");
}

TEST_F(VolcStatsEvents, AStallRunsFromItsFirstReportWithStallTimeToTheFirstWithout) {
    m_engine->onConnectionStateChanged(bytertc::kConnectionStateConnected);
    m_engine->onRemoteStreamStats(stalls("77", 1700, 2, 300, 1));  // 700 ms video, 100 ms audio
    m_engine->onRemoteStreamStats(stalls("77", 400, 1, 200, 1));   // less than the allowance: it ends
    m_engine->onRemoteStreamStats(stalls("77", 0, 0));
    m_engine->onRemoteStreamStats(stalls("78", 2600, 1));  // at most a second a report
    EXPECT_EQ(stallRecords(), (Texts{"345 77", "347 77", "346 77 700", "348 77 100", "345 78"}));
    const Texts lines = linesOf("onRemoteStreamStats");
    EXPECT_EQ(lines.front(), "VolcEngine roomId: room-s uid 77 video stall begin 700");
    EXPECT_EQ(lines.back(), "VolcEngine roomId: room-s uid 78 video stall begin 1000");
}

TEST_F(VolcStatsEvents, ReportsWhileNotConnectedEndRunningStallsSilently) {
    m_engine->onConnectionStateChanged(bytertc::kConnectionStateConnected);
    m_engine->onRemoteStreamStats(stalls("77", 900, 0, 500, 0));
    m_engine->onRemoteStreamStats(stalls("78", 900, 0));
    m_engine->onConnectionStateChanged(bytertc::kConnectionStateDisconnected);
    LogCapture::clear();
    m_engine->onRemoteStreamStats(stalls("77", 0, 0));
    m_engine->onRemoteStreamStats(stalls("77", 0, 0));
    EXPECT_EQ(linesOf("onRemoteStreamStats"), (Texts{"onRemoteStreamStats, not connected, userId:77",
                                                     "onRemoteStreamStats, clear audio stall cache:1",
                                                     "onRemoteStreamStats, clear video stall cache:2"}));
    m_engine->onConnectionStateChanged(bytertc::kConnectionStateConnected);
    m_engine->onRemoteStreamStats(stalls("77", 0, 0));  // nothing runs any more
    EXPECT_EQ(stallRecords(), (Texts{"345 77", "347 77", "345 78"}));
}

TEST_F(VolcStatsEvents, ASubscriptionChangeForgetsTheUsersStall) {
    m_engine->onConnectionStateChanged(bytertc::kConnectionStateConnected);
    m_engine->onRemoteStreamStats(stalls("77", 900, 0));
    m_engine->onVideoSubscribeStateChanged(kRoom, "77", 0, 1);
    m_engine->onRemoteStreamStats(stalls("77", 0, 0));
    m_engine->onRemoteStreamStats(stalls("77", 600, 0));  // a new stall
    EXPECT_EQ(stallRecords(), (Texts{"345 77", "345 77"}));
}

}  // namespace
}  // namespace corvane::test
