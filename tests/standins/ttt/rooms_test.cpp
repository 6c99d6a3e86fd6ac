/*
 * Checks what an engine does with a room beyond plain media: stream messages, periodic reports,
 * pushes, relays and transcoding, together with snapshots and screen capture, which work without a
 * join. Most tests use the fixture, make a call, check its immediate result and then wait in the
 * log for the callback that follows. What reached the room or was passed to the library is read
 * from the simulation's own records. The last test builds its engine by hand, because its handler
 * must call back into the engine from inside the join event.
 */
#include <chrono>
#include <future>
#include <string>

#include "ttt_recorder.h"

namespace {

using ttttest::EngineTest;
namespace control = sim::control;

// One step stands for 10 ms of media time, so advance(100) is one second.
constexpr int kStepsPerSecond = 100;

TEST_F(EngineTest, AStreamMessageComesBackFromTheEchoUserOnItsStream) {
    join("room", 5);
    // Filled in by createDataStream; the echo is expected to carry the same id.
    int stream = 0;
    ASSERT_EQ(engine->createDataStream(&stream, 0, 0), 0);
    const std::string message = "hello room";
    ASSERT_EQ(engine->sendStreamMessage(stream, message.data(), message.size()), 0);
    ASSERT_TRUE(log.waitFor("message"));
    auto echoed = log.named("message")[0];
    EXPECT_EQ(echoed.uid, static_cast<TTTRtc::UserId>(sim::kEchoUser));
    EXPECT_EQ(echoed.first, stream);
    EXPECT_EQ(echoed.bytes, message);
    // The room must hold exactly the bytes sent, without a terminator; at(0) throws if nothing
    // arrived.
    EXPECT_EQ(control::arrivals("room").at(0).bytes,
              std::vector<std::uint8_t>(message.begin(), message.end()));

    // One byte over 1 KiB, refused with a code of its own rather than cut short.
    const std::string tooLong(1025, 'x');
    EXPECT_EQ(engine->sendStreamMessage(stream, tooLong.data(), tooLong.size()), -TTTRtc::ERR_SIZE_TOO_LARGE);
    // An id that createDataStream never handed out.
    EXPECT_EQ(engine->sendStreamMessage(stream + 1, message.data(), message.size()),
              -TTTRtc::ERR_INVALID_ARGUMENT);
}

TEST_F(EngineTest, StatisticsComeOnceASecondAndVolumesOnlyWhenAskedFor) {
    join("room", 5);
    advance(kStepsPerSecond);
    // The count can be read without waitFor because advance returns only after the engine has
    // settled.
    ASSERT_EQ(log.count("stats"), 1u);
    EXPECT_EQ(log.named("stats")[0].first, 1);
    EXPECT_EQ(log.count("volumes"), 0u);

    ASSERT_EQ(engine->enableAudioVolumeIndication(500), 0);
    advance(kStepsPerSecond);
    EXPECT_EQ(log.count("stats"), 2u);
    ASSERT_EQ(log.count("volumes"), 1u);
    // The recorder joins the speakers' ids into bytes, so this looks for the echo user among them.
    EXPECT_NE(log.named("volumes")[0].bytes.find(std::to_string(sim::kEchoUser)), std::string::npos);
}

TEST_F(EngineTest, PushesAndRelaysReportSuccessAndReachTheRoom) {
    // Refused because no room is joined yet; the same address is accepted after the join below.
    EXPECT_EQ(engine->addPublishStreamUrl("rtmp://push/a", false, 0), -TTTRtc::ERR_NOT_IN_CHANNEL);
    join("room", 5);
    ASSERT_EQ(engine->addPublishStreamUrl("rtmp://push/a", true, 0), 0);
    ASSERT_TRUE(log.waitFor("push"));
    EXPECT_EQ(log.named("push")[0].channel, "rtmp://push/a");
    EXPECT_EQ(log.named("push")[0].first, TTTRtc::RTMP_STREAM_STATE_RUNNING);

    TTTRtc::ChannelMediaInfo source{.channelName = "room"};
    TTTRtc::ChannelMediaInfo targets[] = {{.channelName = "b", .uid = 11}, {.channelName = "c", .uid = 12}};
    // The configuration only points at source and targets, so both must stay alive through the
    // call.
    TTTRtc::ChannelMediaRelayConfiguration relay{.srcInfo = &source, .destInfos = targets, .destCount = 2};
    ASSERT_EQ(engine->startChannelMediaRelay(relay), 0);
    ASSERT_TRUE(log.waitFor("relay"));
    EXPECT_EQ(log.named("relay")[0].first, TTTRtc::RELAY_STATE_RUNNING);
    // The recorded arguments list each destination as channel/uid, parted by semicolons.
    EXPECT_TRUE(called("startChannelMediaRelay", "destinations=b/11;c/12"));

    TTTRtc::ChannelMediaInfo unnamed[] = {{.channelName = nullptr}};
    relay.destInfos = unnamed;
    // The count has to shrink together with the array: unnamed has one element, and a count still
    // at 2 would read past it.
    relay.destCount = 1;
    EXPECT_EQ(engine->updateChannelMediaRelay(relay), -TTTRtc::ERR_INVALID_ARGUMENT);

    TTTRtc::TranscodingUser users[] = {{.uid = 5}, {.uid = 9000}};
    TTTRtc::LiveTranscoding layout;
    layout.userCount = 2;
    layout.transcodingUsers = users;
    EXPECT_EQ(engine->setLiveTranscoding(&layout, ""), 0);
    EXPECT_TRUE(called("setLiveTranscoding", "users=5;9000"));
    // The count is still 2, so the layout now promises users it doesn't have.
    layout.transcodingUsers = nullptr;
    EXPECT_EQ(engine->setLiveTranscoding(&layout, ""), -TTTRtc::ERR_INVALID_ARGUMENT);
}

TEST_F(EngineTest, ASnapshotIsAJpegPictureOfTheCamera) {
    ASSERT_EQ(engine->takePreEncodeSnapshot(), 0);
    ASSERT_TRUE(log.waitFor("snapshot"));
    const auto picture = log.named("snapshot")[0].bytes;
    // Guards the indexing below, which reads the first two and the last two bytes.
    ASSERT_GT(picture.size(), 4u);
    // A JPEG opens with FF D8 and closes with FF D9. The casts matter because a plain char may be
    // signed, and 0xFF would then compare as -1.
    EXPECT_EQ(static_cast<unsigned char>(picture[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(picture[1]), 0xD8);
    EXPECT_EQ(static_cast<unsigned char>(picture[picture.size() - 2]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(picture.back()), 0xD9);
}

TEST_F(EngineTest, TheMachineOffersTheScreenOnlyWhenAskedAndCapturesKnownSources) {
    const TTTRtc::Size thumb{.width = 160, .height = 90};
    const TTTRtc::Size icon{.width = 32, .height = 32};
    const auto all = engine->getScreenCaptureSources(thumb, icon, true);
    const auto windows = engine->getScreenCaptureSources(thumb, icon, false);
    // The extra entry is the screen, expected in front of the windows.
    ASSERT_EQ(all.size(), windows.size() + 1);
    EXPECT_EQ(all[0].type, TTTRtc::SOURCE_TYPE_SCREEN);
    EXPECT_TRUE(all[0].primaryMonitor);
    EXPECT_EQ(windows[0].type, TTTRtc::SOURCE_TYPE_WINDOW);
    EXPECT_EQ(windows[0].thumbImage.width, 160u);

    const TTTRtc::Rectangle region{};
    const TTTRtc::ScreenCaptureParameters params;
    EXPECT_EQ(engine->startScreenCaptureByDisplayId(static_cast<unsigned>(all[0].sourceId), region, params),
              0);
    EXPECT_EQ(engine->startScreenCaptureByDisplayId(999, region, params), -TTTRtc::ERR_INVALID_ARGUMENT);
    // A window is captured by its handle, so the numeric source id goes through a pointer-sized
    // integer first; a display takes the id as a number.
    auto* window = reinterpret_cast<TTTRtc::view_t>(static_cast<std::intptr_t>(windows[0].sourceId));
    EXPECT_EQ(engine->startScreenCaptureByWindowId(window, region, params), 0);
    EXPECT_EQ(engine->stopScreenCapture(), 0);
}

}  // namespace

// Leaves from inside its join callback and hands on what the leave answered.
class LeavingOnJoin : public TTTRtc::IRtcEngineEventHandler {
  public:
    // Must be set before the join, since the callback uses it unchecked.
    TTTRtc::IRtcEngine* engine = nullptr;
    // A promise takes one value and throws on a second, so every join needs a fresh one.
    std::promise<int> left;

    void onJoinChannelSuccess(const char*, TTTRtc::UserId, const char*, int) override {
        // Runs on the thread that delivers the callback; the promise carries the result over to
        // the test's thread.
        left.set_value(engine->leaveChannel());
    }
};

// The join's callback may come before joinChannel has returned: the room must be the engine's by then.
TEST(EngineRooms, TheRoomCanBeLeftFromItsJoinCallback) {
    constexpr int kJoins = 20;
    constexpr auto kWait = std::chrono::seconds(10);
    // No fixture does this here, so the test clears the simulation before and after itself.
    control::reset();
    LeavingOnJoin handler;
    handler.engine = TTTRtc::IRtcEngine::createInstance();
    ASSERT_NE(handler.engine, nullptr);
    TTTRtc::RtcEngineContext context;
    context.eventHandler = &handler;
    ASSERT_EQ(handler.engine->initialize(&context), 0);
    for (int join = 0; join < kJoins; ++join) {
        // Promise and future have to be in place before joinChannel, as the callback may fire
        // while that call is still running.
        handler.left = {};
        std::future<int> left = handler.left.get_future();
        ASSERT_EQ(handler.engine->joinChannel("token", ("room-" + std::to_string(join)).c_str(), "{}", 5), 0);
        // The wait is bounded, so a leave that blocks or a callback that never comes fails the
        // test with its round number instead of hanging it.
        ASSERT_EQ(left.wait_for(kWait), std::future_status::ready) << join;
        EXPECT_EQ(left.get(), 0) << "join " << join;
    }
    // Released while handler is still in scope, as the engine holds a pointer to it.
    handler.engine->release(false);
    control::reset();
}
