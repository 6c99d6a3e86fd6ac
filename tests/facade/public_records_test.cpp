// Defaults of the public records that the application builds itself or receives zeroed.
#include <gtest/gtest.h>

#include "corvane/corvane.h"

namespace {

TEST(PublicRecords, ALiveTranscodingDefaultsToAPortraitMonoPush) {
    const rtc::LiveTranscoding transcoding;
    EXPECT_EQ(transcoding.width, 360);
    EXPECT_EQ(transcoding.height, 640);
    EXPECT_EQ(transcoding.videoBitrate, 400);
    EXPECT_EQ(transcoding.videoFramerate, 15);
    EXPECT_EQ(transcoding.videoGop, 30);
    EXPECT_EQ(transcoding.videoExtra, 0);
    EXPECT_TRUE(transcoding.users.empty());
    EXPECT_EQ(transcoding.firstImage, nullptr);
    EXPECT_EQ(transcoding.secondImage, nullptr);
    EXPECT_EQ(transcoding.audioSampleRate, 48000);
    EXPECT_EQ(transcoding.audioBitrate, 48);
    EXPECT_EQ(transcoding.audioChannels, 1);
}

TEST(PublicRecords, ATranscodingUserIsOpaqueAndOtherwiseZero) {
    const rtc::TranscodingUser user;
    EXPECT_EQ(user.alpha, 1.0);
    EXPECT_EQ(user.uid, 0U);
    EXPECT_EQ(user.x + user.y + user.width + user.height + user.zOrder + user.audioChannel, 0);
}

TEST(PublicRecords, AnEncodedFrameDescriptionStartsAsCodecTwo) {
    const rtc::EncodedVideoFrameInfo info;
    EXPECT_EQ(info.codecType, 2);
    EXPECT_EQ(info.frameType + info.width + info.height, 0);
    EXPECT_EQ(info.buffer, nullptr);
    EXPECT_EQ(info.length, 0U);
    EXPECT_EQ(info.timestamp, 0);
}

// The statistics records are handed to the application zeroed and filled field by field.
TEST(PublicRecords, StatisticsStartAtZero) {
    const rtc::RTCStats stats;
    EXPECT_EQ(stats.rxAudioKBitRate + stats.txVideoKBitRate + stats.lastmileDelay, 0);
    EXPECT_EQ(stats.cpuAppUsage, 0.0);
    EXPECT_EQ(stats.gatewayRtt, 0);
    const rtc::RemoteVideoStats video;
    EXPECT_EQ(video.uid, 0U);
    EXPECT_EQ(video.decoderOutputFrameRate, 0);
    const rtc::RemoteAudioStats audio;
    EXPECT_EQ(audio.rttMs, 0);
    EXPECT_EQ(audio.decodeExtra, 0U);
    const rtc::LocalAudioStats local;
    EXPECT_EQ(local.capturedSamples, 0);
    EXPECT_EQ(local.reserved5, 0U);
}

}  // namespace
