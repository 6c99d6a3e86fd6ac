/*
 * Exercises what an engine does in a room beyond plain media: data stream messages, statistics,
 * volume reports, stream pushing, relays and snapshots. Each test makes the call, checks its
 * immediate result, then waits for the logged callback that carries the outcome. Effects on a room
 * are confirmed in the simulator's arrivals, and snapshots by reading the written files with
 * libjpeg.
 */
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include <jpeglib.h>

#include "agora_recorder.h"

namespace {

using agoratest::EngineTest;
namespace control = sim::control;

// One step is 10 ms of media time, so 100 steps make one second.
constexpr int kStepsPerSecond = 100;

// The size a JPEG file declares, or 0 x 0 when it is not one.
std::pair<int, int> jpegSize(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return {0, 0};
    unsigned char start[2] = {};
    // The two leading bytes are checked first because libjpeg's standard error handler ends the
    // process on a fatal error, such as a file that is not a JPEG.
    const bool isJpeg = std::fread(start, 1, 2, file) == 2 && start[0] == 0xFF && start[1] == 0xD8;
    // The check consumed two bytes, and the decoder has to see the file from its start.
    std::rewind(file);
    std::pair<int, int> size{0, 0};
    if (isJpeg) {
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        // The error handler must be in place before the decompressor is created, since creation
        // can already report an error.
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        // Reading the header is enough for the size, so no pixels are decoded.
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
            size = {static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
        }
        jpeg_destroy_decompress(&info);
    }
    // Destroying the decompressor does not close the file, so that is done here on every path that
    // opened it.
    std::fclose(file);
    return size;
}

TEST_F(EngineTest, AMessageOnADataStreamComesBackFromTheEchoUser) {
    int stream = 0;
    ASSERT_EQ(engine->createDataStream(&stream, false, false), 0);
    // A stream may be created before the join, but sending on it has to wait until the engine is
    // in a room.
    EXPECT_EQ(engine->sendStreamMessage(stream, "early", 5), -agora::rtc::ERR_NOT_READY);
    join();
    EXPECT_EQ(engine->sendStreamMessage(stream + 1, "x", 1), -agora::rtc::ERR_NOT_FOUND);
    // The length 5 leaves out the terminating zero, so the bytes that arrive compare equal to
    // "hello".
    ASSERT_EQ(engine->sendStreamMessage(stream, "hello", 5), 0);

    ASSERT_TRUE(log.waitFor("message"));
    auto message = log.named("message").front();
    EXPECT_EQ(message.uid, sim::kEchoUser);
    EXPECT_EQ(message.text, "hello");
    auto arrivals = control::arrivals("room");
    ASSERT_FALSE(arrivals.empty());
    EXPECT_EQ(std::string(arrivals.back().bytes.begin(), arrivals.back().bytes.end()), "hello");
}

TEST_F(EngineTest, StatisticsComeEverySecondAndVolumesOnlyWhileIndicated) {
    join();
    advance(kStepsPerSecond);
    ASSERT_TRUE(log.waitFor("stats"));
    // A full second has passed and brought statistics, so volumes would have been due as well if
    // they were on by default.
    EXPECT_TRUE(log.named("volumes").empty());
    EXPECT_EQ(log.named("stats")[0].second, 2);  // the local user and the echo user

    ASSERT_EQ(engine->enableAudioVolumeIndication(500, 3, true), 0);
    advance(kStepsPerSecond);
    ASSERT_TRUE(log.waitFor("volumes"));
    auto volumes = log.named("volumes")[0];
    EXPECT_EQ(volumes.first, 2);
    // Two speakers are reported, and the text holds an entry ended by a semicolon for each: 0,
    // then 9000.
    EXPECT_EQ(volumes.text, "0;9000;");
}

TEST_F(EngineTest, PushesAndRelaysReportSuccess) {
    join();
    ASSERT_EQ(engine->addPublishStreamUrl("rtmp://cdn/live", false), 0);
    ASSERT_TRUE(log.waitFor("push"));
    EXPECT_EQ(log.named("push")[0].text, "rtmp://cdn/live");
    EXPECT_EQ(log.named("push")[0].first, agora::rtc::RTMP_STREAM_PUBLISH_STATE_RUNNING);

    agora::rtc::ChannelMediaInfo source{.channelName = "room"};
    agora::rtc::ChannelMediaInfo untokened{.channelName = "far"};
    agora::rtc::ChannelMediaInfo target{.channelName = "far", .token = "far-token"};
    agora::rtc::ChannelMediaRelayConfiguration none{.srcInfo = &source};
    // A relay needs at least one destination, and the next call shows that a destination without a
    // token is refused too.
    EXPECT_EQ(engine->startChannelMediaRelay(none), -agora::rtc::ERR_INVALID_ARGUMENT);
    EXPECT_EQ(engine->startChannelMediaRelay({.srcInfo = &source, .destInfos = &untokened, .destCount = 1}),
              -agora::rtc::ERR_INVALID_ARGUMENT);
    ASSERT_EQ(engine->startChannelMediaRelay({.srcInfo = &source, .destInfos = &target, .destCount = 1}), 0);
    ASSERT_TRUE(log.waitFor("relay"));
    EXPECT_EQ(log.named("relay")[0].first, agora::rtc::RELAY_STATE_RUNNING);
    // The relay leaves its mark in the target room, although this engine joined only "room".
    ASSERT_FALSE(control::arrivals("far").empty());
    EXPECT_EQ(control::arrivals("far").back().what, control::Reached::RelayStarted);
}

class AgoraSnapshot : public EngineTest {
  protected:
    void SetUp() override {
        // The engine has to exist first, because its id becomes part of the folder's name.
        EngineTest::SetUp();
        // Test processes run side by side: the folder's name is this process's own.
        folder = std::filesystem::temp_directory_path() /
                 ("agora-snapshot-" + std::to_string(std::random_device{}()) + "-" + std::to_string(simId()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // The engine is shut down before the folder goes, so that no snapshot is still being
        // written into it.
        EngineTest::TearDown();
        std::error_code ignored;  // a file that the system still holds is left behind
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
};

TEST_F(AgoraSnapshot, ASnapshotIsAJpegOfTheCameraOrARemoteUser) {
    join();
    const auto local = (folder / "local.jpg").string();
    const auto remote = (folder / "remote.jpg").string();
    // Channel "0" with user 0 selects the local camera; the next call names a real room and a
    // remote user.
    ASSERT_EQ(engine->takeSnapshot("0", 0, local.c_str()), 0);
    ASSERT_EQ(engine->takeSnapshot("room", sim::kEchoUser, remote.c_str()), 0);
    ASSERT_TRUE(log.waitFor("snapshot", 2));

    auto shots = log.named("snapshot");
    EXPECT_EQ(shots[0].text, local);
    EXPECT_EQ(shots[1].uid, sim::kEchoUser);
    for (const auto& shot : shots) {
        EXPECT_EQ(jpegSize(shot.text), std::make_pair(shot.first, shot.second));
        // Needed because jpegSize gives 0 x 0 for a missing or foreign file, which would match a
        // callback that reported 0 x 0.
        EXPECT_GT(shot.first, 0);
    }
}

TEST_F(AgoraSnapshot, ASnapshotThatCannotBeTakenOrWrittenFails) {
    EXPECT_EQ(engine->takeSnapshot("room", sim::kEchoUser, (folder / "x.jpg").string().c_str()),
              -agora::rtc::ERR_NOT_READY);
    EXPECT_EQ(engine->takeSnapshot("0", 0, ""), -agora::rtc::ERR_INVALID_ARGUMENT);
    const auto unwritable = (folder / "missing" / "x.jpg").string();
    // The path is accepted at once, and the failure to write comes later as a callback, because
    // the folder "missing" was not created.
    ASSERT_EQ(engine->takeSnapshot("0", 0, unwritable.c_str()), 0);
    ASSERT_TRUE(log.waitFor("snapshotFailed"));
    EXPECT_FALSE(std::filesystem::exists(unwritable));
}

}  // namespace
