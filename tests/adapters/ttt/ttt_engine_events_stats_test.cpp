// The vendor engine's statistics and volumes as the application and the log see them. The vendor
// records are handed to the adapter's event sink directly, with the fields a test names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "adapters/ttt/ttt_engine_event_handler.h"
#include "adapters/ttt/ttt_events_fixture.h"

namespace corvane::test {
namespace {

TTTRtc::AudioVolumeInfo speaker(unsigned uid, unsigned volume, unsigned vad, const char* channel = "") {
    TTTRtc::AudioVolumeInfo info;
    info.uid = uid;
    info.volume = volume;
    info.vad = vad;
    std::strncpy(info.channelId, channel, sizeof(info.channelId) - 1);
    return info;
}

class TTTStatsEvents : public TTTEvents {
  protected:
    void SetUp() override {
        TTTEvents::SetUp();
        m_sink = std::make_unique<rtc::CTTTEngineEventHandler>(*m_engine);
    }
    void TearDown() override {
        m_sink.reset();
        TTTEvents::TearDown();
    }

    std::unique_ptr<rtc::CTTTEngineEventHandler> m_sink;
};

TEST_F(TTTStatsEvents, EachSpeakerGivesTwoVolumeCallsAndOnlyTheLocalOneCarriesTheStoredVoiceActivity) {
    m_sink->onLocalVoiceActivity(1, 2, 5);
    const TTTRtc::AudioVolumeInfo speakers[] = {speaker(7, 20, 1), speaker(0, 10, 1), speaker(8, 30, 0)};
    m_sink->onAudioVolumeIndication(speakers, 3, 30);
    m_sink->onAudioVolumeIndication(nullptr, 3, 30);
    m_sink->onAudioVolumeIndication(speakers, 0, 30);
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onAudioVolume 7 20", "onAudioVolume 7 20 0",
                                                        "onAudioVolume 0 10", "onAudioVolume 0 10 5",
                                                        "onAudioVolume 8 30", "onAudioVolume 8 30 0"}));
}

TEST_F(TTTStatsEvents, FrequentMeasurementsAreLoggedAtTheirOwnRates) {
    // The counters are the process's: any 100 volume reports hold 10 logged ones, any 200 quality
    // reports two, any 10 audio statistics two of each kind.
    const TTTRtc::AudioVolumeInfo one[] = {speaker(7, 20, 0, "99")};
    for (int i = 0; i < 100; ++i) {
        m_sink->onAudioVolumeIndication(one, 1, 20);
    }
    for (int i = 0; i < 200; ++i) {
        m_sink->onNetworkQuality(3, 1, 2);
    }
    for (int i = 0; i < 10; ++i) {
        m_sink->onLocalAudioStats({});
        m_sink->onRemoteAudioStats({});
    }
    const std::vector<std::string> volumes = sinkMessagesOf("onAudioVolumeIndication");
    ASSERT_EQ(volumes.size(), 10u);
    EXPECT_EQ(volumes.front(), "INFO index:0, channelId:99, uid:7, volume:20");
    EXPECT_EQ(sinkMessagesOf("onNetworkQuality"),
              (std::vector<std::string>(2, "INFO uid:3, txQuality:1, rxQuality:2")));
    EXPECT_EQ(sinkMessagesOf("onLocalAudioStats").size(), 2u);
    EXPECT_EQ(sinkMessagesOf("onRemoteAudioStats").size(), 2u);
    EXPECT_EQ(m_seen.texts().size(), 2u * 100 + 200 + 2 * 10);
}

TEST_F(TTTStatsEvents, EngineStatisticsCountTheLocalUserAndAreLoggedOnlyForAListeningApplication) {
    TTTRtc::RtcStats stats;
    stats.userCount = 2;
    stats.lastmileDelay = 70;
    stats.rxAudioKBitRate = 48;
    stats.cpuAppUsage = 12.5;
    m_sink->onRtcStats(stats);
    EXPECT_EQ(m_seen.texts(),
              (std::vector<std::string>{"onRTCStats users=3 lastmile=70 rxAudio=48 cpu=12.500000"}));
    ASSERT_EQ(sinkMessagesOf("onRtcStats").size(), 1u);
    EXPECT_EQ(sinkMessagesOf("onRtcStats")[0].rfind("INFO Stats.lastmileDelay:70 Stats.rxBytes: 0", 0), 0u);

    m_engine->registerEventHandler(nullptr);
    m_sink->onRtcStats(stats);
    EXPECT_EQ(sinkMessagesOf("onRtcStats").size(), 1u);
}

TEST_F(TTTStatsEvents, LocalStatisticsReachTheApplicationInItsOwnRecords) {
    TTTRtc::LocalVideoStats video;
    video.sentBitrate = 1;
    video.sentFrameRate = 2;
    video.videoEncodeFps = 3;
    video.videoTargetBps = 4;
    video.videoTargetFps = 5;
    video.frameWidth = 6;
    video.frameHeight = 7;
    video.vRtt = 11;
    m_sink->onLocalVideoStats(video);
    TTTRtc::LocalAudioStats audio;
    audio.cap_samples = 4800;
    audio.bitrate_kbps = 32;
    audio.rtt_ms = 0x100000007;
    audio.fraction_lost = 0.25f;
    audio.encoder_fps_out = 50;
    m_sink->onLocalAudioStats(audio);
    EXPECT_EQ(m_seen.texts(),
              (std::vector<std::string>{
                  "onLocalVideoStats 1 2 3 4 5 6 7 2 0 0 11",
                  "onLocalAudioStats samples=4800 kbps=32 rtt=4294967303 fps=50 loss=0.000000"}));
    EXPECT_EQ(sinkMessagesOf("onLocalVideoStats"),
              (std::vector<std::string>{"INFO sentFrameRate: 2 sentBitrate: 1 roomId: 4711 videoTargetBps: 4 "
                                        "videoTargetFps: 5 frameWidth: 6 frameHeight: 7 videoEncodeFps: 3 "
                                        "fractionLost: 0 vRtt: 11"}));
}

TEST_F(TTTStatsEvents, RemoteStatisticsKeepTheWholeUserIdAndTheirOwnFields) {
    TTTRtc::RemoteVideoStats video;
    video.uid = 0x100000042;
    video.width = 320;
    video.height = 180;
    video.bitrateKbps = 400;
    video.frameRate = 15;
    video.videoDecFps = 14;
    video.videoLost = 0.5f;
    m_sink->onRemoteVideoStats(video);
    TTTRtc::RemoteAudioStats audio;
    audio.uid = 9000;
    audio.audioBps = 48;
    audio.aRtt = 30;
    audio.audioDecFps = 100;
    audio.audioDecFpsOut = 99;
    m_sink->onRemoteAudioStats(audio);
    EXPECT_EQ(m_seen.texts(),
              (std::vector<std::string>{
                  "onRemoteVideoStats 4294967362 320x180 kbps=400 fps=15 decFps=14 loss=0.000000",
                  "onRemoteAudioStats 9000 kbps=48 rtt=0 decFps=100 decExtra=99"}));
}

}  // namespace
}  // namespace corvane::test
