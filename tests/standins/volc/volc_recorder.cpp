/*
 * Turns engine and room callbacks into entries of one shared Log, and sets up and tears down the
 * engine around each test. A handler method builds an entry with here(), fills in the few values
 * the tests look at and adds it, on the thread that made the callback. The test's thread reads
 * copies through named() or blocks in waitFor(). Time stands still until run() moves the manual
 * clock and waits for the deliveries.
 */
#include "volc_recorder.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace volctest {

namespace {
// Spent in full only by a wait that fails; a wait that succeeds ends as soon as the entry is
// there.
constexpr auto kDeadline = std::chrono::seconds(10);

// Must be called inside the callback, because it notes the current thread as the one the callback
// came on. Null names become empty strings, since a std::string cannot be built from null.
Seen here(std::string name, const char* room = nullptr, const char* user = nullptr) {
    return {.name = std::move(name),
            .room = room ? room : "",
            .user = user ? user : "",
            .thread = std::this_thread::get_id()};
}
}  // namespace

void Log::add(Seen seen) {
    {
        std::lock_guard lock(mutex_);
        seen_.push_back(std::move(seen));
    }
    // Wakes all waiters, as each may wait for another name, and does so after unlocking, so that
    // they can take the mutex at once.
    changed_.notify_all();
}

// Returns copies in order of arrival, which the caller can read without the lock while callbacks
// add more. The result is empty when nothing matches, so check or wait before using front() or
// back().
std::vector<Seen> Log::named(const std::string& name) {
    std::lock_guard lock(mutex_);
    std::vector<Seen> chosen;
    std::copy_if(seen_.begin(), seen_.end(), std::back_inserter(chosen),
                 [&](const Seen& s) { return s.name == name; });
    return chosen;
}

bool Log::waitFor(const std::string& name, std::size_t count) {
    std::unique_lock lock(mutex_);
    // The condition is tested before sleeping, so entries already logged count. Entries are not
    // removed, so to wait for a new one, pass the number seen before plus one.
    return changed_.wait_for(lock, kDeadline, [&] {
        return static_cast<std::size_t>(std::count_if(
                   seen_.begin(), seen_.end(), [&](const Seen& s) { return s.name == name; })) >= count;
    });
}

void EngineHandler::onError(int err) {
    auto seen = here("error");
    seen.first = err;
    log_.add(seen);
}

void EngineHandler::onConnectionStateChanged(bytertc::ConnectionState state) {
    auto seen = here("connection");
    seen.first = state;
    log_.add(seen);
}

void EngineHandler::onVideoDeviceStateChanged(const char* id, int type, int state, int) {
    // The device id is kept in the entry's user field.
    auto seen = here("videoDevice", nullptr, id);
    seen.first = type;
    seen.second = state;
    log_.add(seen);
}

void EngineHandler::onAudioDeviceStateChanged(const char* id, int type, int state, int) {
    auto seen = here("audioDevice", nullptr, id);
    seen.first = type;
    seen.second = state;
    log_.add(seen);
}

void EngineHandler::onSEIMessageReceived(bytertc::RemoteStreamKey key, const std::uint8_t* message,
                                         int length) {
    auto seen = here("sei", key.room_id, key.user_id);
    // Copies the message, so the entry stays valid after the callback returns.
    seen.bytes.assign(message, message + length);
    log_.add(seen);
}

void EngineHandler::onRemoteVideoStateChanged(const bytertc::RemoteStreamKey& key, int state, int reason) {
    auto seen = here("remoteVideoState", key.room_id, key.user_id);
    seen.first = state;
    seen.second = reason;
    log_.add(seen);
}

void EngineHandler::onFirstRemoteVideoFrameDecoded(const bytertc::RemoteStreamKey& key,
                                                   const bytertc::VideoFrameInfo& info) {
    auto seen = here("firstRemoteVideo", key.room_id, key.user_id);
    seen.first = info.width;
    seen.second = info.height;
    log_.add(seen);
}

void EngineHandler::onFirstLocalAudioFrame(bytertc::StreamIndex) { log_.add(here("firstLocalAudio")); }

void EngineHandler::onLocalAudioPropertiesReport(const bytertc::LocalAudioPropertiesInfo* infos, int count) {
    auto seen = here("localVolumes");
    seen.first = count;
    // An empty report has no first element to read; second then stays 0.
    if (count > 0) seen.second = infos[0].audio_properties_info.vad;
    log_.add(seen);
}

void EngineHandler::onRemoteAudioPropertiesReport(const bytertc::RemoteAudioPropertiesInfo* infos, int count,
                                                  int) {
    // Room and user come from the first entry alone, and first tells how many there were. An empty
    // report leaves both names empty.
    auto seen = here("remoteVolumes", count > 0 ? infos[0].stream_key.room_id : nullptr,
                     count > 0 ? infos[0].stream_key.user_id : nullptr);
    seen.first = count;
    log_.add(seen);
}

void EngineHandler::onNetworkDetectionResult(int type, int, int, double, int bitrate, int) {
    auto seen = here("probe");
    seen.first = type;
    seen.second = bitrate;
    log_.add(seen);
}

void EngineHandler::onSysStats(const bytertc::SysStats&) { log_.add(here("sysStats")); }

void RoomHandler::onRoomStateChanged(const char* room, const char* uid, int state, const char* extra) {
    auto seen = here("roomState", room, uid);
    seen.first = state;
    seen.text = extra;
    log_.add(seen);
}

void RoomHandler::onLeaveRoom(const bytertc::RoomStats&) { log_.add(here("leave")); }

void RoomHandler::onUserJoined(const bytertc::UserInfo& user, int) {
    log_.add(here("userJoined", nullptr, user.uid));
}

void RoomHandler::onStreamAdd(const bytertc::StreamInfo& stream) {
    auto seen = here("streamAdd", nullptr, stream.user_id);
    seen.first = stream.video_description_count;
    for (int i = 0; i < stream.video_description_count; ++i) {
        const bytertc::VideoSolutionDescription& d = stream.video_descriptions[i];
        // A single 640 by 360 description at 15 frames a second gives "640x360@15".
        seen.text += std::to_string(d.width) + "x" + std::to_string(d.height) + "@" + std::to_string(d.fps);
    }
    log_.add(seen);
}

void RoomHandler::onUserLeave(const char* uid, int reason) {
    auto seen = here("userLeave", nullptr, uid);
    seen.first = reason;
    log_.add(seen);
}

void RoomHandler::onUserPublishStreamVideo(const char* room, const char* uid, bool publish) {
    auto seen = here("publishVideo", room, uid);
    // Stored as 1 for published and 0 for withdrawn.
    seen.first = publish;
    log_.add(seen);
}

void RoomHandler::onRoomBinaryMessageReceived(const char* uid, int size, const std::uint8_t* message) {
    auto seen = here("binary", nullptr, uid);
    seen.bytes.assign(message, message + size);
    log_.add(seen);
}

void RoomHandler::onRoomStats(const bytertc::RoomStats& stats) {
    auto seen = here("roomStats");
    seen.first = static_cast<int>(stats.user_count);
    log_.add(seen);
}

void RoomHandler::onForwardStreamStateChanged(const bytertc::ForwardStreamStateInfo* infos, int count) {
    auto seen = here("forward", count > 0 ? infos[0].room_id : nullptr);
    // With an empty list -1 is stored, so that it is not mistaken for a state of 0.
    seen.first = count > 0 ? infos[0].state : -1;
    log_.add(seen);
}

void EngineTest::SetUp() {
    sim::control::reset();
    // Set before the engine is created, so that no media flows until a test calls run().
    sim::control::setManualClock(true);
    video = bytertc::createRTCVideo("app", &handler, "{}");
    ASSERT_NE(video, nullptr);
    // The engine just created is the last in the list; its id addresses it in the control calls.
    id_ = sim::control::engines().back().id;
}

void EngineTest::TearDown() {
    // Rooms come from the engine and are destroyed before it. GoogleTest calls TearDown even when
    // SetUp failed, and then this list is empty.
    for (auto* room : rooms) room->destroy();
    bytertc::destroyRTCVideo();
    // Checked after rooms and engine are gone, so that what they held is not counted, and before
    // reset().
    EXPECT_EQ(sim::liveCounts(), sim::LiveCounts{}) << "frames or lists left alive";
    sim::control::reset();
}

bytertc::IRTCRoom* EngineTest::joinedRoom(const std::string& room, const char* uid) {
    auto* created = video->createRTCRoom(room.c_str());
    if (!created) return nullptr;
    rooms.push_back(created);
    // Set before joining, or the report waited for below could be missed.
    created->setRTCRoomEventHandler(&roomHandler);
    // A second room finds one entry here and waits for two, so the first room's report does not
    // satisfy it.
    auto before = log.named("roomState").size();
    EXPECT_EQ(created->joinRoom("token", {.uid = uid, .extra_info = ""}, {}), 0);
    EXPECT_TRUE(log.waitFor("roomState", before + 1));
    return created;
}

void EngineTest::run(int steps) {
    sim::control::tick(engineId(), steps);
    // tick() alone does not wait for the callbacks on the other thread; settle() does, so callers
    // can read results right after run().
    sim::control::settle(engineId());
}

}  // namespace volctest
