// The vendor's statistics records as telemetry samples: which vendor value lands in which field.
#include "adapters/agora/agora_event_stats.h"

#include <gtest/gtest.h>

namespace rtc {
namespace {

// Each vendor field gets a value of its own, so a value that lands in the wrong field shows up at
// once.
TEST(AgoraEventStats, RemoteVideoSampleTakesTheReceiveAndPublishTimesAfterTheDecoderRate) {
    const agora::rtc::RemoteVideoStats stats{.uid = 31,
                                             .delay = 90,
                                             .width = 640,
                                             .height = 360,
                                             .receivedBitrate = 500,
                                             .decoderOutputFrameRate = 14,
                                             .rendererOutputFrameRate = 13,
                                             .packetLossRate = 7,
                                             .frozenMs = 100,
                                             .syncOffsetMs = 20,
                                             .activeMs = 4000,
                                             .publishedMs = 5000};
    // The frame rate is a separate argument. The sample carries that 12.0, while the decoder's 14
    // goes to videoDecFps and the renderer's 13 is not taken.
    const logReport::RemoteVideoReportInfo sample = agora_stats::remoteVideoSample(stats, 12.0);
    EXPECT_EQ(sample.uid, 31U);
    EXPECT_EQ(sample.width, 640);
    EXPECT_EQ(sample.height, 360);
    EXPECT_EQ(sample.bitrateKbps, 500);
    EXPECT_EQ(sample.frameRate, 12.0);
    EXPECT_EQ(sample.videoDecFps, 14);
    // Latency holds the active time of 4000 and avDiff the published time of 5000; the vendor's
    // delay of 90 and sync offset of 20 land in neither.
    EXPECT_EQ(sample.latency, 4000);
    EXPECT_EQ(sample.avDiff, 5000);
    EXPECT_EQ(sample.videoLost, 7);
    // One sum checks that three fields without a vendor value stay 0.
    EXPECT_EQ(sample.vJitter + sample.vDecodeDur + sample.vRtt, 0);

    // The application's record is made from the same statistics, but takes the rendered rate and
    // needs no rate from the caller.
    const RemoteVideoStats forApplication = agora_stats::remoteVideoStats(stats);
    EXPECT_EQ(forApplication.frameRate, 13);  // the renderer's rate
    EXPECT_EQ(forApplication.bitrateKbps, 500);
}

TEST(AgoraEventStats, RemoteAudioSampleSkipsTheQualityAndLeavesTheVolumeEmpty) {
    const agora::rtc::RemoteAudioStats stats{.uid = 31,
                                             .quality = 4,
                                             .networkTransportDelay = 60,
                                             .jitterBufferDelay = 40,
                                             .audioLossRate = 3,
                                             .receivedBitrate = 48,
                                             .mosValue = 4.5,
                                             .jitterMs = 9};
    const logReport::RemoteAudioReportInfo sample = agora_stats::remoteAudioSample(stats);
    EXPECT_EQ(sample.uid, 31U);
    EXPECT_EQ(sample.networkTransportDelay, 60);
    EXPECT_EQ(sample.jitterBufferDelay, 40);
    EXPECT_EQ(sample.audioLossRate, 3);
    EXPECT_EQ(sample.audioBps, 48);
    // The volume has no counterpart in the vendor's record and stays 0.
    EXPECT_EQ(sample.audioVolume, 0.0F);
    // The vendor's jitter of 9 ms arrives in audioDecFps, while aJitter stays 0. The quality of 4
    // shows up in none of the fields checked here.
    EXPECT_EQ(sample.audioDecFps, 9);
    EXPECT_EQ(sample.aJitter + sample.aRtt + sample.aDecodeDur, 0);
}

TEST(AgoraEventStats, LocalAudioSampleCarriesTheSentRateAndTheLoss) {
    const agora::rtc::LocalAudioStats stats{.numChannels = 2,
                                            .sentSampleRate = 48000,
                                            .encodedBitrate = 40,
                                            .sentBitrate = 44,
                                            .txPacketLossRate = 6};
    const logReport::LocalAudioReportInfo sample = agora_stats::localAudioSample(stats);
    // This field takes the sent bitrate, 44, and not the encoded one, 40. The two differ in the
    // input so that a mix-up is noticed.
    EXPECT_EQ(sample.audioEncodeFps, 44);
    EXPECT_EQ(sample.audioLostRate, 6);
    EXPECT_EQ(sample.aRtt, 0);
}

}  // namespace
}  // namespace rtc
