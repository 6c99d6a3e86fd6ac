#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagnostics/telemetry/reporter_fixture.h"

namespace {

using corvane::test::keysOf;
using rtc::logReport::LocalVideoReportInfo;
using rtc::logReport::RemoteAudioReportInfo;
using rtc::logReport::RemoteVideoReportInfo;

class HeartbeatTest : public corvane::test::ReporterTest {
  protected:
    void SetUp() override {
        ReporterTest::SetUp();
        start();
    }

    // One tick with local video at `fps` frames per second.
    void tickWithVideo(std::uint32_t fps) {
        m_reporter->setLocalVideoStats(LocalVideoReportInfo{.width = 640,
                                                            .height = 360,
                                                            .sentBitrate = 300,
                                                            .sentFrameRate = fps,
                                                            .videoTargetBps = 400,
                                                            .videoTargetFps = 15,
                                                            .videoEncodeFps = 14,
                                                            .roomId = "",
                                                            .fractionLost = 2,
                                                            .vRtt = 30});
        m_reporter->heartbeatTickForTesting();
    }

    static const Json* channelRecord(const std::vector<Json>& records, const std::string& room) {
        for (const Json& record : records) {
            if (record["pridata"]["roomStr"] == room) {
                return &record;
            }
        }
        return nullptr;
    }
};

TEST_F(HeartbeatTest, TheMainRoomRecordCarries15SecondsOfSamples) {
    m_reporter->setHeartbeatEnabled(true);
    m_reporter->setRoomID("main");
    m_reporter->setRoomRole("main", 1);
    m_reporter->setPublishSubscribeVideoStates("main", 1);
    m_reporter->setAudioOutputCount(-1);
    m_reporter->countAudioClip();
    m_reporter->countAudioClip();
    m_reporter->setSessionId("call-1");
    for (std::uint32_t second = 1; second <= 14; ++second) {
        tickWithVideo(second);
    }
    EXPECT_TRUE(ofPri(collect(), 350).empty());
    m_reporter->setExternalVideoFps(25);
    tickWithVideo(15);
    auto records = ofPri(collect(), 350);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0]["role"], 1);
    const Json& p = records[0]["pridata"];
    EXPECT_EQ(p["roomStr"], "main");
    EXPECT_EQ(p["sessionId"], "call-1");
    EXPECT_EQ(p["streamId"], "");
    EXPECT_EQ(p["videoFpsArray"], Json({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(p["isPublishVideoArray"], Json(std::vector<int>(15, 1)));
    EXPECT_EQ(p["isPublishAudioArray"], Json(std::vector<int>(15, 0)));
    EXPECT_EQ(p["videoFps"], 15.0);
    EXPECT_EQ(p["videoWidth"], 640);
    EXPECT_EQ(p["vRtt"], 30);
    EXPECT_EQ(p["videoLostRate"], 2);
    EXPECT_EQ(p["externalVideoFps"], 25);
    EXPECT_EQ(p["audioPermission"], "1");
    EXPECT_EQ(p["videoPermission"], "1");
    EXPECT_EQ(p["audioClip"], 2);
    EXPECT_EQ(p["audioOutputCount"], 18446744073709551615ULL) << "-1 widened to 64 bits";
    EXPECT_TRUE(p["videoTargetBps"].is_number_unsigned());

    ticks(15);
    records = ofPri(collect(), 350);
    ASSERT_EQ(records.size(), 1U);
    const Json& next = records[0]["pridata"];
    EXPECT_EQ(next["audioClip"], 0) << "the clip count starts again";
    EXPECT_EQ(next["vRtt"], 30) << "round trips stand until overwritten";
    EXPECT_EQ(next["videoWidth"], 0) << "the rest lasts one second";
    EXPECT_EQ(next["externalVideoFps"], 0);
    EXPECT_EQ(next["videoFpsArray"], Json(std::vector<int>(15, 0)));
}

TEST_F(HeartbeatTest, PausingTheSwitchDelaysTheMainRoomRecordByThosePauses) {
    m_reporter->setRoomID("main");
    m_reporter->setHeartbeatEnabled(true);
    ticks(10);
    m_reporter->setHeartbeatEnabled(false);
    ticks(3);
    m_reporter->setHeartbeatEnabled(true);
    ticks(4);
    EXPECT_TRUE(ofPri(collect(), 350).empty());
    ticks(1);
    EXPECT_EQ(ofPri(collect(), 350).size(), 1U);
}

TEST_F(HeartbeatTest, LocalMediaInAChannelGoToThatChannelsRecordOnly) {
    m_reporter->setHeartbeatEnabled(true);
    m_reporter->setRoomID("main");
    m_reporter->setClientRole(true, "ch");
    m_reporter->setPublishSubscribeAudioStates("ch", 1);
    m_reporter->addChannel("ch", "s-ch");
    m_reporter->addChannel("other", "s-other");
    for (std::uint32_t second = 1; second <= 15; ++second) {
        tickWithVideo(second);
    }
    const auto records = ofPri(collect(), 350);
    ASSERT_EQ(records.size(), 3U);

    const Json* main = channelRecord(records, "main");
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->at("pridata").contains("videoFps"));
    EXPECT_EQ(main->at("pridata")["isPublishAudioArray"], Json(std::vector<int>(15, 0)));

    const Json* ch = channelRecord(records, "ch");
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->at("pridata")["sessionId"], "s-ch");
    EXPECT_EQ(ch->at("pridata")["videoFpsArray"].size(), 15U);
    EXPECT_EQ(ch->at("pridata")["isPublishAudioArray"], Json(std::vector<int>(15, 1)));
    EXPECT_FALSE(ch->at("pridata").contains("audioClip"));

    const Json* other = channelRecord(records, "other");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(keysOf(other->at("pridata")),
              (std::vector<std::string>{"aRtt", "appMem", "appcpu", "engine", "gatewayRtt", "plan", "roomStr",
                                        "sessionId", "streamId", "uid", "vRtt", "ver"}));
}

TEST_F(HeartbeatTest, TheHeartbeatsLogTheirArraysAndTheRoomsTheyCannotSample) {
    // Each line up to its closing time, which the clock decides.
    const auto withoutTime = [](std::vector<std::string> lines) {
        for (std::string& line : lines) {
            line.erase(line.rfind(" time"));
        }
        return lines;
    };
    m_reporter->setHeartbeatEnabled(true);
    m_reporter->setRoomID("main");
    m_reporter->setRoomRole("other", 2);
    tickWithVideo(3);  // "main" has no room state
    EXPECT_EQ(
        withoutTime(messagesOf("localHeartBeat")),
        (std::vector<std::string>{
            "INFO m_currentRoomStateMap size: 1[roomId:other role:2 isPublishVideo:0 isPublishAudio:0] ",
            "INFO localWorkStateEngineArray_ values1: count:1 roomId:main videoFps:3 videoBps:300 audioBps:0 "
            "volume:0 videoEncodeFps:14 audioEncodeFps:0"}));

    m_reporter->setClientRole(true, "ch");
    m_reporter->setPublishSubscribeAudioStates("ch", 1);
    m_reporter->heartbeatTickForTesting();
    EXPECT_EQ(
        withoutTime(messagesOf("localHeartBeat_Channel")),
        (std::vector<std::string>{
            "INFO localWorkStateChannelArray_ values1: count:2 roomId:ch videoFps:0 videoBps:0 audioBps:0 "
            "volume:0 videoEncodeFps:0 audioEncodeFps:0",
            "INFO localWorkStateChannelArray_ values2:count:2 roomId:ch isPublishVideo:0 isPublishAudio:1"}));
    EXPECT_EQ(messagesOf("localHeartBeat").size(), 2U) << "the main room's array line comes every 10th tick";
}

TEST_F(HeartbeatTest, TheRemoteRecordDescribesEachSenderOfTheRoomInOrder) {
    m_reporter->setRemoteVideoStats("room",
                                    RemoteVideoReportInfo{.uid = 20, .width = 99});  // before it is known
    m_reporter->addRemoteUser("room", 20, "s20");
    m_reporter->addRemoteUser("room", 10, "s10");
    m_reporter->setSubscribeAudiostates("room", 10, 1);
    m_reporter->setSubscribeVideostates("room", 20, 1);
    m_reporter->setAllRemoteAudioMuted("room", 0, true);
    ticks(14);
    EXPECT_TRUE(ofPri(collect(), 351).empty());
    m_reporter->setRemoteVideoStats("room",
                                    RemoteVideoReportInfo{.uid = 20, .width = 640, .frameRate = 12.5});
    m_reporter->setRemoteAudioStats("room", RemoteAudioReportInfo{.uid = 10, .audioBps = 48});
    m_reporter->setAudioVolume("room", 10, 70);
    m_reporter->heartbeatTickForTesting();
    const auto records = ofPri(collect(), 351);
    ASSERT_EQ(records.size(), 1U);
    const Json& p = records[0]["pridata"];
    EXPECT_EQ(p["roomStr"], "room");
    EXPECT_EQ(p["sessionId"], "s10") << "the lowest sender's";
    ASSERT_EQ(p["describe"].size(), 2U);
    const Json& first = p["describe"][0];
    const Json& second = p["describe"][1];
    EXPECT_EQ(first["senderId"], 10U);
    EXPECT_EQ(second["senderId"], 20U);
    EXPECT_EQ(first["isSubscribeAudioArray"], Json(std::vector<int>(15, 0)))
        << "muted audio counts as unsubscribed";
    EXPECT_EQ(second["isSubscribeVideoArray"], Json(std::vector<int>(15, 1)));
    EXPECT_EQ(first["audioBps"], 48U);
    EXPECT_EQ(first["audioVolume"], 70.0);
    EXPECT_EQ(second["videoWidth"], 640U);
    EXPECT_EQ(second["videoFps"], 12.5);
    EXPECT_EQ(second["hbDur"], 1000);
    EXPECT_EQ(second["videoFpsArray"].size(), 15U);
}

TEST_F(HeartbeatTest, SendersComeAndGoWithTheirRoom) {
    m_reporter->setSubscribeVideostates("room", 10, 1);  // kept for the sender's arrival
    m_reporter->addRemoteUser("room", 10, "s");
    ticks(5);
    m_reporter->addRemoteUser("room", 10, "s");  // starts its sample again
    ticks(10);
    auto records = ofPri(collect(), 351);
    ASSERT_EQ(records.size(), 1U) << "the room's cadence goes on";
    EXPECT_EQ(records[0]["pridata"]["describe"][0]["isSubscribeVideoArray"], Json(std::vector<int>(10, 1)))
        << "the seconds since the second arrival";

    m_reporter->removeRemoteUser("room", 10);
    ticks(30);
    EXPECT_TRUE(ofPri(collect(), 351).empty());
}

TEST_F(HeartbeatTest, ALeftChannelLosesItsRecordAndItsSenders) {
    m_reporter->addChannel("ch", "s-ch");
    m_reporter->addChannel("kept", "s-kept");
    m_reporter->addRemoteUser("ch", 4, "s-ch");
    m_reporter->removeChannel("never-added");
    m_reporter->removeChannel("ch");
    ticks(15);
    const auto records = collect();
    const auto local = ofPri(records, 350);
    ASSERT_EQ(local.size(), 1U);
    EXPECT_EQ(local[0]["pridata"]["roomStr"], "kept");
    EXPECT_TRUE(ofPri(records, 351).empty());
}

TEST_F(HeartbeatTest, ASizeOnlyVideoSampleClearsTheOtherLocalVideoValues) {
    m_reporter->setHeartbeatEnabled(true);
    m_reporter->setRoomID("main");
    for (std::uint32_t second = 1; second <= 14; ++second) {
        tickWithVideo(second);
    }
    m_reporter->setLocalVideoStats(LocalVideoReportInfo{.width = 320, .height = 240});
    m_reporter->heartbeatTickForTesting();
    const auto records = ofPri(collect(), 350);
    ASSERT_EQ(records.size(), 1U);
    const Json& p = records[0]["pridata"];
    EXPECT_EQ(p["videoWidth"], 320);
    EXPECT_EQ(p["vRtt"], 0);
    EXPECT_EQ(p["videoFps"], 0.0);
    EXPECT_EQ(p["videoLostRate"], 0);
    EXPECT_EQ(p["videoTargetBps"], 0U);
}

}  // namespace
