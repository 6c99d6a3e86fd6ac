// Remote media, connection and message events of the type-8 adapter: those of the main room reach
// the application with the events that follow them; those of any other room, and all of them
// while there is no main room, reach the channels as signals, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "adapters/volc/volc_event_recorder.h"
#include "adapters/volc/volc_fixture.h"
#include "adapters/volc/volc_signal_probe.h"
#include "base/stream_message.h"
#include "diagnostics/telemetry/reporter_fixture.h"

namespace corvane::test {
namespace {

using Texts = std::vector<std::string>;

// Vendor callbacks are called on the adapter directly, and what reaches the application's handler
// and the channels' signals is compared as ordered text. VolcEventRecorder is the handler and
// VolcSignalProbe listens to the signals, so a test can show that an event came out on one side
// and not on the other. The side depends on the room id and on whether a main room exists: one
// fixture has joined it, the other has not. Both fixtures drop the probe before the rest is torn
// down, as it is built on the engine. The last test instead raises its event through the
// simulation, to have a handler call back into the adapter on the vendor's thread.
constexpr const char* kOtherRoom = "side-room";
constexpr int kDurationRecord = 373;

bytertc::RemoteStreamKey keyOf(const char* room, const char* user = "77") {
    return {.room_id = room, .user_id = user, .stream_index = bytertc::kStreamIndexMain};
}

// Lays a message out as tag, time and payload. With an empty payload the timestamp message is 24
// bytes long: 16 of tag and 8 of time.
std::vector<std::uint8_t> tagged(const rtc::message::Tag& tag, std::uint64_t timeMs,
                                 const std::string& payload) {
    std::vector<std::uint8_t> bytes(tag.begin(), tag.end());
    // The time goes out highest byte first, so 5 becomes seven zero bytes and then 0x05.
    for (int shift = 56; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(timeMs >> shift));
    }
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

// The main room exists, joined with the vendor's join forced to succeed, so that no peer of the
// simulation adds events of its own.
class VolcMainRoomEvents : public VolcTest {
  protected:
    void SetUp() override {
        VolcTest::SetUp();
        // Has to be in place before joinRoom, which would otherwise bring the simulated peers into
        // play.
        sim::control::force("joinRoom", 0);
        ASSERT_TRUE(m_engine->joinRoom());
        // Handler and probe are attached only after the join, so events of the join itself are not
        // delivered to them on registration order alone.
        m_engine->registerEventHandler(&m_recorder);
        m_probe = std::make_unique<VolcSignalProbe>(*m_engine);
    }
    void TearDown() override {
        // The probe was built from *m_engine and is dropped while the engine is still there.
        m_probe.reset();
        VolcTest::TearDown();
    }

    // Leaves out other kinds of callback, so the exact comparisons in the tests depend on these
    // five only; size changes and connection events are not among them.
    Texts remoteEvents() const {
        return m_recorder.only({"onRemoteAudioStateChanged", "onRemoteVideoStateChanged",
                                "onFirstRemoteAudioFrame", "onFirstRemoteVideoFrame",
                                "onVideoBufferingStateChanged"});
    }

    VolcEventRecorder m_recorder;
    std::unique_ptr<VolcSignalProbe> m_probe;
};

TEST_F(VolcMainRoomEvents, DecodingAudioIsToldOnceWithItsFirstFrame) {
    m_engine->onRemoteAudioStateChanged(keyOf(kRoomId), 2, 0);
    EXPECT_EQ(remoteEvents(),
              (Texts{"onRemoteAudioStateChanged(77, 2, 0, 0)", "onFirstRemoteAudioFrame(77)"}));
    m_recorder.clear();
    // Reason 6 is passed on and then followed by a replayed start: state 1, state 2 with reason 0,
    // and the first frame once more. With reason 0, as above, the first frame follows directly.
    m_engine->onRemoteAudioStateChanged(keyOf(kRoomId), 2, 6);
    EXPECT_EQ(remoteEvents(),
              (Texts{"onRemoteAudioStateChanged(77, 2, 6, 0)", "onRemoteAudioStateChanged(77, 1, 0, 0)",
                     "onRemoteAudioStateChanged(77, 2, 0, 0)", "onFirstRemoteAudioFrame(77)"}));
    // Events of the main room must not be signalled too, or they would be told twice.
    EXPECT_EQ(m_probe->emitted(), Texts{});
}

TEST_F(VolcMainRoomEvents, VideoDecodingAfterAnUnmuteRestartsWithAFirstFrameOfTheNominalSize) {
    // Reason 4 gives video the same replayed start. The callback carries no size, so the 640 x 360
    // of the first frame is supplied by the adapter.
    m_engine->onRemoteVideoStateChanged(keyOf(kRoomId), 2, 4);
    EXPECT_EQ(remoteEvents(),
              (Texts{"onRemoteVideoStateChanged(77, 2, 4, 0)", "onRemoteVideoStateChanged(77, 1, 0, 0)",
                     "onRemoteVideoStateChanged(77, 2, 0, 0)", "onFirstRemoteVideoFrame(77, 640, 360)"}));
}

TEST_F(VolcMainRoomEvents, AFrozenVideoIsToldAsBufferingUntilItDecodesAgain) {
    // State 3 is told as buffering 0 alone, while state 4 is passed on as it is. State 2 is passed
    // on first and then ends the buffering with 1, and no first frame is told.
    m_engine->onRemoteVideoStateChanged(keyOf(kRoomId), 3, 1);
    m_engine->onRemoteVideoStateChanged(keyOf(kRoomId), 4, 1);
    m_engine->onRemoteVideoStateChanged(keyOf(kRoomId), 2, 2);
    EXPECT_EQ(remoteEvents(),
              (Texts{"onVideoBufferingStateChanged(77, 0)", "onRemoteVideoStateChanged(77, 4, 1, 0)",
                     "onRemoteVideoStateChanged(77, 2, 2, 0)", "onVideoBufferingStateChanged(77, 1)"}));
}

TEST_F(VolcMainRoomEvents, EventsOfAnotherRoomGoOnlyToTheChannels) {
    m_engine->onRemoteVideoStateChanged(keyOf(kOtherRoom), 2, 0);
    // For the main room, reason 4 on video would add a restart; here each callback gives exactly
    // one signal with its values unchanged.
    m_engine->onRemoteAudioStateChanged(keyOf(kOtherRoom), 2, 4);
    m_engine->onFirstRemoteAudioFrame(keyOf(kOtherRoom));
    m_engine->onRemoteVideoSizeChanged(keyOf(kOtherRoom), {.width = 320, .height = 180, .rotation = 90});
    EXPECT_EQ(remoteEvents(), Texts{});
    // The channel's slot makes the first frame and the restart itself: none comes from here.
    EXPECT_EQ(m_probe->emitted(),
              (Texts{"videoState(side-room, 77, 2, 0, 0)", "audioState(side-room, 77, 2, 4, 0)",
                     "firstAudio(side-room, 77, 0)", "videoSize(side-room, 77, 320, 180, 90)"}));
}

TEST_F(VolcMainRoomEvents, TheConnectionIsToldToTheApplicationAndEveryChannel) {
    m_engine->onConnectionStateChanged(bytertc::kConnectionStateReconnected);
    m_engine->onConnectionStateChanged(bytertc::kConnectionStateLost);
    m_engine->onConnectionStateChanged(bytertc::kConnectionStateFailed);
    // Three vendor states lead to two events, 3 and 5, on both sides. The callback names no room,
    // so both the application and the channels are told; the application's second argument is an
    // empty text where the signal has -1.
    EXPECT_EQ(m_recorder.only({"onConnectionStateChanged"}),
              (Texts{"onConnectionStateChanged(3, )", "onConnectionStateChanged(5, )"}));
    EXPECT_EQ(m_probe->only("connection"), (Texts{"connection(3, -1)", "connection(5, -1)"}));
}

TEST_F(VolcMainRoomEvents, SeiTimestampsAndStreamMessagesOfTheMainRoomReachTheApplication) {
    // Eight different bytes show up a wrong byte order: read highest first, they make
    // 72623859790382856.
    const std::vector<std::uint8_t> sei = tagged(rtc::message::kSeiTimestampTag, 0x0102030405060708ull, "");
    m_engine->onSEIMessageReceived(keyOf(kRoomId), sei.data(), static_cast<int>(sei.size()));
    std::vector<std::uint8_t> longSei = sei;
    // One byte more than tag and time, 25 in all, and the message no longer counts as a timestamp.
    longSei.push_back(0);
    m_engine->onSEIMessageReceived(keyOf(kRoomId), longSei.data(), static_cast<int>(longSei.size()));
    const std::vector<std::uint8_t> stream = tagged(rtc::message::kStreamMessageTag, 5, "hello");
    m_engine->onSEIMessageReceived(keyOf(kRoomId), stream.data(), static_cast<int>(stream.size()));
    // A payload of 1001 characters is dropped whole, not cut short.
    const std::vector<std::uint8_t> tooLong =
        tagged(rtc::message::kStreamMessageTag, 5, std::string(1001, 'x'));
    m_engine->onSEIMessageReceived(keyOf(kRoomId), tooLong.data(), static_cast<int>(tooLong.size()));
    // Messages of another room are signalled undecoded, with their length of 24 bytes, and the
    // application hears nothing.
    m_engine->onSEIMessageReceived(keyOf(kOtherRoom), sei.data(), static_cast<int>(sei.size()));
    EXPECT_EQ(m_recorder.only({"onSeiTimestampArrived", "onStreamMessage"}),
              (Texts{"onSeiTimestampArrived(77, 72623859790382856)", "onStreamMessage(77, hello)"}));
    EXPECT_EQ(m_probe->only("sei"), (Texts{"sei(side-room, 77, 24)"}));
}

TEST_F(VolcMainRoomEvents, BinaryMessagesCountOnlyWithTheWholeRtcTag) {
    const std::vector<std::uint8_t> message = tagged(rtc::message::kRtcMessageTag, 9, "ping");
    m_engine->onRoomBinaryMessageReceived("77", static_cast<int>(message.size()), message.data());
    std::vector<std::uint8_t> foreign = message;
    // Index 12 still lies within the 16 tag bytes, ahead of the time, so this spoils the tag and
    // nothing else.
    foreign[12] ^= 0xff;  // beyond the 8 bytes that other messages compare
    m_engine->onRoomBinaryMessageReceived("77", static_cast<int>(foreign.size()), foreign.data());
    // A null user and a length of 0 are each ignored, although the bytes passed along are a valid
    // message.
    m_engine->onRoomBinaryMessageReceived(nullptr, static_cast<int>(message.size()), message.data());
    m_engine->onRoomBinaryMessageReceived("77", 0, message.data());
    EXPECT_EQ(m_recorder.only({"onRTCMessage"}), (Texts{"onRTCMessage(77, ping, 9)"}));
}

TEST_F(VolcMainRoomEvents, AStreamTypeChosenBeforeTheStreamIsAppliedWhenItArrives) {
    // Returns 0 although no stream of user 77 is known yet: the choice is kept for later. The
    // invalid value after it is refused and must not replace what was kept.
    EXPECT_EQ(m_engine->setRemoteVideoStreamType(77, rtc::REMOTE_VIDEO_STREAM_LOW), 0);
    EXPECT_EQ(m_engine->setRemoteVideoStreamType(77, static_cast<rtc::REMOTE_VIDEO_STREAM_TYPE>(2)), -1);
    EXPECT_TRUE(vendorCalls("setRemoteVideoConfig").empty());
    // The low type is expected to take the smaller of these, 640 x 360 at 15 frames.
    const bytertc::VideoSolutionDescription profiles[] = {{.width = 640, .height = 360, .fps = 15},
                                                          {.width = 1280, .height = 720, .fps = 30}};
    m_engine->onStreamAdd({.user_id = "77",
                           .has_video = true,
                           .has_audio = true,
                           .video_descriptions = profiles,
                           .video_description_count = 2});
    // The choice may be applied after onStreamAdd has returned, so the test waits for its log line
    // before it reads the vendor calls.
    ASSERT_TRUE(LogCapture::waitFor([](const std::vector<LogLine>& lines) {
        return std::ranges::any_of(
            lines, [](const LogLine& line) { return line.message == "uid = 77 streamType = 1 ret = 0"; });
    }));
    const std::vector<sim::control::Call> calls = vendorCalls("setRemoteVideoConfig");
    // Exactly one call: the valid choice was applied once and the refused one not at all.
    ASSERT_EQ(calls.size(), 1u);
    for (const char* part : {"uid=77", "width=640", "height=360", "fps=15"}) {
        EXPECT_NE(calls[0].args.find(part), std::string::npos) << calls[0].args;
    }
    // A stream without video changes nothing.
    m_engine->onStreamAdd({.user_id = "78", .has_video = false, .has_audio = true});
    // For a user whose stream has no video the choice is still accepted with 0.
    EXPECT_EQ(m_engine->setRemoteVideoStreamType(78, rtc::REMOTE_VIDEO_STREAM_HIGH), 0);
}

// Without a main room every engine-wide event of a room, even of the main room's id, is a channel's.
class VolcRoomlessEvents : public ReporterTest {
  protected:
    void SetUp() override {
        ReporterTest::SetUp();
        m_engine = std::make_unique<rtc::VolcRtcEngine>();
        // The reporter is handed over as a raw pointer that the base fixture keeps, so the engine
        // has to end before the base's TearDown.
        m_engine->useReporterForTesting(m_reporter.get());
        // Sets the main room's id and the user without joining, which is what lets the tests tell
        // a known id from an existing room.
        m_engine->setIdentity("app-m", "main-room", 1234);
        m_engine->registerEventHandler(&m_recorder);
        m_probe = std::make_unique<VolcSignalProbe>(*m_engine);
        start();
    }
    void TearDown() override {
        // Probe, engine and base go in the reverse of the order in which they were set up, since
        // each uses the next.
        m_probe.reset();
        m_engine.reset();
        ReporterTest::TearDown();
    }

    VolcEventRecorder m_recorder;
    std::unique_ptr<rtc::VolcRtcEngine> m_engine;
    std::unique_ptr<VolcSignalProbe> m_probe;
};

TEST_F(VolcRoomlessEvents, TheMainRoomsIdBeforeTheJoinIsAChannelsEvent) {
    // The room id matches the one given to setIdentity, but the event still goes to the channels
    // because nothing was joined.
    m_engine->onRemoteVideoStateChanged(keyOf("main-room"), 2, 0);
    m_engine->onFirstRemoteVideoFrameDecoded(keyOf("main-room"), {.width = 8, .height = 6});
    // A local size comes without a room or user: the signal has an empty room, and 1234 is the
    // user from setIdentity.
    m_engine->onLocalVideoSizeChanged(bytertc::kStreamIndexMain,
                                      {.width = 640, .height = 360, .rotation = 0});
    EXPECT_EQ(m_recorder.events(), Texts{});
    EXPECT_EQ(m_probe->emitted(),
              (Texts{"videoState(main-room, 77, 2, 0, 0)", "firstVideo(main-room, 77, 8, 6, 0)",
                     "videoSize(, 1234, 640, 360, 0)"}));
}

TEST_F(VolcRoomlessEvents, AnotherRoomsDecodingIsStillRecordedHereOnce) {
    m_engine->onRemoteVideoStateChanged(keyOf(kOtherRoom), 2, 0);
    m_engine->onRemoteVideoStateChanged(keyOf(kOtherRoom), 2, 4);  // not restarted for another room
    m_engine->onRemoteVideoStateChanged(keyOf(kOtherRoom), 2, 6);
    std::vector<std::string> rooms;
    // Of the duration records, only those of type 2 and subtype 1 are counted. Three callbacks
    // give two of them, as the one with reason 4 adds none.
    for (const Json& record : ofPri(collect(), kDurationRecord)) {
        if (record["pridata"]["type"] == "2" && record["pridata"]["subtype"] == "1") {
            rooms.push_back(record["pridata"]["roomStr"]);
        }
    }
    EXPECT_EQ(rooms, (std::vector<std::string>{kOtherRoom, kOtherRoom}));
    // Recording does not affect delivery: all three callbacks are signalled, including the one
    // without a record.
    EXPECT_EQ(m_probe->emitted().size(), 3u);
}

TEST_F(VolcRoomlessEvents, AudioLevelsAndProbeResultsReachTheApplicationForAnyRoom) {
    const bytertc::RemoteAudioPropertiesInfo remotes[] = {
        {.stream_key = keyOf(kOtherRoom),
         .audio_properties_info = {.linear_volume = 1, .nonlinear_volume = 90, .vad = 1}},
    };
    // The event becomes onAudioVolume(77, 90, 0): neither the linear volume of 1 nor the vad of 1
    // appears in it.
    m_engine->onRemoteAudioPropertiesReport(remotes, 1, 90);
    const bytertc::LocalAudioPropertiesInfo screenOnly[] = {
        {.stream_index = bytertc::kStreamIndexScreen, .audio_properties_info = {.nonlinear_volume = 50}}};
    // A report holding just the screen stream tells the application nothing.
    m_engine->onLocalAudioPropertiesReport(screenOnly, 1);
    const bytertc::LocalAudioPropertiesInfo locals[] = {
        {.stream_index = bytertc::kStreamIndexScreen, .audio_properties_info = {.nonlinear_volume = 50}},
        {.stream_index = bytertc::kStreamIndexMain,
         .audio_properties_info = {.nonlinear_volume = 70, .vad = -1}}};
    // The main stream is second in this array, so it has to be looked up by its stream index and
    // not taken from the front. The local user is told as 0, and a vad of -1 as 0.
    m_engine->onLocalAudioPropertiesReport(locals, 2);
    // A null array must be ignored even though the count says 3.
    m_engine->onLocalAudioPropertiesReport(nullptr, 3);
    m_engine->onNetworkDetectionResult(0, 2, 20, 0.0, 500, 1);
    m_engine->onActiveSpeaker(kOtherRoom, "77");
    EXPECT_EQ(m_recorder.events(), (Texts{"onAudioVolume(77, 90, 0)", "onAudioVolume(0, 70, 0)",
                                          "onLastMileQuality(2)", "onActiveSpeaker(77)"}));
}

// Calls into the adapter from inside its own callbacks.
class LeavingHandler : public VolcEventRecorder {
  public:
    explicit LeavingHandler(rtc::VolcRtcEngine& engine) : m_engine(engine) {}
    // Records the error and then calls the adapter again from within the callback. If the adapter
    // held a lock that these calls need while it ran the handler, the thread would hang here.
    void onError(rtc::RTC_RET_CODE code, const char* message) override {
        VolcEventRecorder::onError(code, message);
        m_left = m_engine.leaveRoom();
        m_engine.enableAutoTimestamp(false, 1.0f);
    }
    // Written on the vendor's thread and read by the test's own, hence atomic.
    std::atomic<bool> m_left{false};

  private:
    rtc::VolcRtcEngine& m_engine;
};

TEST_F(VolcMainRoomEvents, TheApplicationMayLeaveFromInsideARoomErrorOnTheVendorsThread) {
    LeavingHandler handler(*m_engine);
    m_engine->registerEventHandler(&handler);
    // Raised through the simulation and not called directly, so that the handler really runs on
    // the vendor's thread.
    ASSERT_TRUE(sim::control::raise(simEngine(), sim::Event{.kind = "onRoomStateChanged",
                                                            .room = kRoomId,
                                                            .user = kUserId,
                                                            .args = sim::Args().set("state", -1000)}));
    // The handler must have finished before its events and m_left are read.
    sim::control::settle(simEngine());
    // The handler is a local object, so the engine is pointed back to the recorder before it goes
    // out of scope.
    m_engine->registerEventHandler(&m_recorder);
    EXPECT_EQ(handler.only({"onError"}), (Texts{"onError(7, invalid token)"}));
    EXPECT_TRUE(handler.m_left);
    // The room is gone: the main room's id is a channel's again.
    m_engine->onRemoteAudioStateChanged(keyOf(kRoomId), 1, 0);
    // The same callback would have gone to the application while the main room existed; room 4711
    // now reaches the signals.
    EXPECT_EQ(m_probe->only("audioState"), (Texts{"audioState(4711, 77, 1, 0, 0)"}));
}

}  // namespace
}  // namespace corvane::test
