/*
 * Turns engine, channel and frame callbacks into Seen entries in one shared Log, and supplies the
 * fixture that sets up and releases the engine around a test. A callback builds its entry with
 * here(), fills in the fields that fit the event and adds it; the test thread waits with waitFor()
 * and then reads copies through named() or all(). Names tell the sources apart: the main room's
 * join is "joined", a channel's is "channelJoined". Fields that an event does not fill keep their
 * defaults.
 */
#include "agora_recorder.h"

#include <algorithm>
#include <chrono>

namespace agoratest {

namespace {
constexpr auto kDeadline = std::chrono::seconds(10);

// Must be called on the callback's own thread, since that is the thread id it stores.
Seen here(std::string name) { return {.name = std::move(name), .thread = std::this_thread::get_id()}; }
}  // namespace

// The lock ends before the notification, so a woken waiter does not run straight into a mutex that
// is still held.
void Log::add(Seen seen) {
    {
        std::lock_guard lock(mutex_);
        seen_.push_back(std::move(seen));
    }
    changed_.notify_all();
}

// Returns a copy, which the test can walk without the lock while callbacks go on adding entries.
std::vector<Seen> Log::all() {
    std::lock_guard lock(mutex_);
    return seen_;
}

// Filters a copy, so the log keeps its entries, and the result stays in order of arrival.
std::vector<Seen> Log::named(const std::string& name) {
    auto chosen = all();
    std::erase_if(chosen, [&](const Seen& seen) { return seen.name != name; });
    return chosen;
}

// Counts from the start of the log, not from the call: with two "joined" entries present, a count
// of 2 returns at once, while 3 waits for one more. The count is taken anew at each wake-up, so
// entries of other names and spurious wake-ups do not end the wait.
bool Log::waitFor(const std::string& name, std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kDeadline, [&] {
        return static_cast<std::size_t>(std::count_if(
                   seen_.begin(), seen_.end(), [&](const Seen& seen) { return seen.name == name; })) >= count;
    });
}

void EngineHandler::onJoinChannelSuccess(const char* channel, uid_t uid, int) {
    auto seen = here("joined");
    seen.channel = channel;
    seen.uid = uid;
    log_.add(seen);
}

void EngineHandler::onUserJoined(uid_t uid, int) {
    auto seen = here("userJoined");
    seen.uid = uid;
    log_.add(seen);
}

void EngineHandler::onLeaveChannel(const agora::rtc::RtcStats&) { log_.add(here("left")); }

void EngineHandler::onConnectionStateChanged(int state, int reason) {
    auto seen = here("connection");
    seen.first = state;
    seen.second = reason;
    log_.add(seen);
}

void EngineHandler::onError(int err, const char* msg) {
    auto seen = here("error");
    seen.first = err;
    // Building a string from a null pointer is undefined, so a missing message gets a visible
    // placeholder.
    seen.text = msg ? msg : "(null)";
    log_.add(seen);
}

void EngineHandler::onStreamMessage(uid_t uid, int, const char* data, size_t length) {
    auto seen = here("message");
    seen.uid = uid;
    // Copies by length, so a payload needs no terminating zero and may contain zeros.
    seen.text.assign(data, length);
    log_.add(seen);
}

void EngineHandler::onRtcStats(const agora::rtc::RtcStats& stats) {
    auto seen = here("stats");
    seen.first = static_cast<int>(stats.duration);
    seen.second = static_cast<int>(stats.userCount);
    log_.add(seen);
}

// Speakers 7 and 9 give first = 2 and text "7;9;". With a count of 0 the array is not touched and
// the text stays empty.
void EngineHandler::onAudioVolumeIndication(const agora::rtc::AudioVolumeInfo* speakers, unsigned int count,
                                            int) {
    auto seen = here("volumes");
    seen.first = static_cast<int>(count);
    for (unsigned int index = 0; index < count; ++index)
        seen.text += std::to_string(speakers[index].uid) + ";";
    log_.add(seen);
}

void EngineHandler::onAudioDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) {
    auto seen = here("audioDevice");
    seen.text = deviceId;
    seen.first = deviceType;
    seen.second = deviceState;
    log_.add(seen);
}

void EngineHandler::onSnapshotTaken(const char* channel, uid_t uid, const char* path, int width, int height,
                                    int errCode) {
    // The outcome is in the name, so waiting for "snapshot" is not satisfied by a failed one. The
    // error code itself is not kept.
    auto seen = here(errCode == 0 ? "snapshot" : "snapshotFailed");
    seen.channel = channel;
    seen.uid = uid;
    seen.text = path;
    seen.first = width;
    seen.second = height;
    log_.add(seen);
}

void EngineHandler::onRtmpStreamingStateChanged(const char* url, int state, int errCode) {
    auto seen = here("push");
    seen.text = url;
    seen.first = state;
    seen.second = errCode;
    log_.add(seen);
}

void EngineHandler::onChannelMediaRelayStateChanged(int state, int code) {
    auto seen = here("relay");
    seen.first = state;
    seen.second = code;
    log_.add(seen);
}

void ChannelHandler::onJoinChannelSuccess(agora::rtc::IChannel* channel, uid_t uid, int) {
    auto seen = here("channelJoined");
    // Stored for comparison with the test's own pointer; the entry does not keep the channel
    // alive.
    seen.source = channel;
    seen.uid = uid;
    log_.add(seen);
}

void ChannelHandler::onUserJoined(agora::rtc::IChannel* channel, uid_t uid, int) {
    auto seen = here("channelUserJoined");
    seen.source = channel;
    seen.uid = uid;
    log_.add(seen);
}

void ChannelHandler::onConnectionStateChanged(agora::rtc::IChannel* channel, int state, int reason) {
    auto seen = here("channelConnection");
    seen.source = channel;
    seen.first = state;
    seen.second = reason;
    log_.add(seen);
}

void ChannelHandler::onStreamMessage(agora::rtc::IChannel* channel, uid_t uid, int, const char* data,
                                     size_t length) {
    auto seen = here("channelMessage");
    seen.source = channel;
    seen.uid = uid;
    seen.text.assign(data, length);
    log_.add(seen);
}

void ChannelHandler::onRtcStats(agora::rtc::IChannel* channel, const agora::rtc::RtcStats&) {
    auto seen = here("channelStats");
    seen.source = channel;
    log_.add(seen);
}

bool Observer::onCaptureVideoFrame(agora::media::VideoFrame& frame) {
    auto seen = here("capture");
    seen.first = frame.width;
    seen.second = frame.height;
    log_.add(seen);
    return true;
}

bool Observer::onRenderVideoFrame(unsigned int uid, agora::media::VideoFrame& frame) {
    auto seen = here("render");
    seen.uid = uid;
    seen.first = frame.width;
    seen.second = frame.height;
    log_.add(seen);
    return true;
}

bool Observer::onRecordAudioFrame(agora::media::AudioFrame& frame) {
    auto seen = here("record");
    seen.first = frame.samples;
    seen.second = frame.samplesPerSec;
    log_.add(seen);
    return true;
}

bool Observer::onPlaybackAudioFrameBeforeMixing(unsigned int uid, agora::media::AudioFrame& frame) {
    auto seen = here("remoteAudio");
    seen.uid = uid;
    // Only the sample count is kept; `second` stays 0, unlike in "record", which stores the sample
    // rate there.
    seen.first = frame.samples;
    log_.add(seen);
    return true;
}

// A fatal failure here skips the test body, but googletest still runs TearDown().
void EngineTest::SetUp() {
    sim::control::reset();
    sim::control::setManualClock(true);
    engine = createRtcEngine();
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(engine->initialize({.eventHandler = &handler, .appId = "app"}), 0);
}

void EngineTest::TearDown() {
    // Comes before the fixture's members are destroyed, as the engine was given a pointer to
    // `handler`.
    agora::rtc::IRtcEngine::release(false);
    sim::control::reset();
}

// Takes the last engine listed, or 0 when there is none.
std::uint64_t EngineTest::simId() const {
    auto engines = sim::control::engines();
    return engines.empty() ? 0 : engines.back().id;
}

// Settling after the tick lets a test check the log directly. advance(100) stands for 100 x 10 ms,
// one second of media.
void EngineTest::advance(int steps) const {
    sim::control::tick(simId(), steps);
    sim::control::settle(simId());
}

// Returns once a remote user has been reported, not merely the own join. A failed assertion ends
// this helper only; the calling test goes on.
void EngineTest::join(const char* room, uid_t uid) {
    ASSERT_EQ(engine->joinChannel("token", room, "", uid), 0);
    ASSERT_TRUE(log.waitFor("userJoined"));
}

}  // namespace agoratest
