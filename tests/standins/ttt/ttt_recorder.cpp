/*
 * Turns the engine's callbacks into entries of one Log and sets up the engine that produces them.
 * A callback builds an entry on the thread it came on and adds it under the log's lock; the test's
 * thread later waits for entries by name or takes copies of them. The fixture connects the two
 * sides: it creates and initialises an engine with the recording handler, moves its media clock
 * and releases it at the end.
 */
#include "ttt_recorder.h"

#include <chrono>

namespace ttttest {

namespace {

// An upper limit only: waitFor returns as soon as its entries are there.
constexpr auto kDeadline = std::chrono::seconds(10);

// Stamps the current thread, so it has to be called inside the callback itself for the thread to
// mean anything. Channel and bytes start empty and are filled in by the callbacks that have text
// or data.
Entry entry(std::string name, TTTRtc::UserId uid = 0, long long first = 0, long long second = 0) {
    return {.name = std::move(name),
            .uid = uid,
            .first = first,
            .second = second,
            .thread = std::this_thread::get_id()};
}

// Building a std::string from a null pointer is undefined, so null becomes an empty string.
std::string text(const char* value) { return value ? value : ""; }

}  // namespace

void Log::add(Entry entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
    // Wakes every waiter, since each may be waiting for another name and must recheck its own
    // condition.
    changed_.notify_all();
}

// Returns copies in order of arrival, so a caller can index the result without the lock while
// callbacks go on adding.
std::vector<Entry> Log::named(const std::string& name) {
    std::lock_guard lock(mutex_);
    std::vector<Entry> found;
    for (const auto& entry : entries_) {
        if (entry.name == name) found.push_back(entry);
    }
    return found;
}

// Counts from the start of the log, not from the moment of the call: entries already there satisfy
// it at once, and to see one more after the first, ask for 2.
bool Log::waitFor(const std::string& name, std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kDeadline, [&] {
        std::size_t found = 0;
        for (const auto& entry : entries_) found += entry.name == name ? 1u : 0u;
        return found >= count;
    });
}

std::size_t Log::size() {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void EngineEvents::onJoinChannelSuccess(const char* channel, TTTRtc::UserId uid, const char* callId,
                                        int elapsed) {
    auto joined = entry("joined", uid, elapsed);
    joined.channel = text(channel);
    joined.bytes = text(callId);
    log_.add(joined);
}

void EngineEvents::onLeaveChannel(const TTTRtc::RtcStats&) { log_.add(entry("left")); }
void EngineEvents::onUserJoined(TTTRtc::UserId uid, int elapsed) {
    log_.add(entry("userJoined", uid, elapsed));
}

void EngineEvents::onError(int err, const char* msg) {
    auto error = entry("error", 0, err);
    // The message text travels in the channel field; the code is in first.
    error.channel = text(msg);
    log_.add(error);
}

void EngineEvents::onConnectionStateChanged(int state, int reason) {
    log_.add(entry("connection", 0, state, reason));
}

void EngineEvents::onUserKicked(TTTRtc::UserId uid, int reason, int kickTime) {
    log_.add(entry("kicked", uid, reason, kickTime));
}

void EngineEvents::onStreamMessage(TTTRtc::UserId uid, int streamId, const char* data, std::size_t length) {
    auto message = entry("message", uid, streamId);
    // Copied by length, so zero bytes inside the message survive and no terminator is needed.
    message.bytes.assign(data, length);
    log_.add(message);
}

void EngineEvents::onRtcStats(const TTTRtc::RtcStats& stats) {
    log_.add(entry("stats", 0, stats.duration, stats.userCount));
}

// Writes the speakers' ids into bytes, each followed by a semicolon: users 5 and 9000 give
// "5;9000;".
void EngineEvents::onAudioVolumeIndication(const TTTRtc::AudioVolumeInfo* speakers, unsigned int count, int) {
    auto volumes = entry("volumes", 0, count);
    for (unsigned index = 0; index < count; ++index)
        volumes.bytes += std::to_string(speakers[index].uid) + ";";
    log_.add(volumes);
}

void EngineEvents::onRtmpStreamingStateChanged(const char* url, int state, int errCode) {
    auto push = entry("push", 0, state, errCode);
    push.channel = text(url);
    log_.add(push);
}

void EngineEvents::onChannelMediaRelayStateChanged(int state, int code) {
    log_.add(entry("relay", 0, state, code));
}

// The reported size is kept even when there is no data, so an entry with empty bytes can still be
// told from a callback that never came.
void EngineEvents::onTakePreEncodeSnapshot(const unsigned char* data, int size) {
    auto snapshot = entry("snapshot", 0, size);
    if (data && size > 0)
        snapshot.bytes.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    log_.add(snapshot);
}

void EngineEvents::onAudioDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) {
    auto device = entry("audioDevice", 0, deviceType, deviceState);
    device.channel = text(deviceId);
    log_.add(device);
}

void ChannelEvents::onJoinChannelSuccess(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int elapsed) {
    auto joined = entry("channelJoined", uid, elapsed);
    // The id is read during the callback and stored as text, so the entry doesn't depend on the
    // channel staying alive.
    joined.channel = channel->channelId();
    log_.add(joined);
}

void ChannelEvents::onUserJoined(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int elapsed) {
    auto joined = entry("channelUserJoined", uid, elapsed);
    joined.channel = channel->channelId();
    log_.add(joined);
}

void ChannelEvents::onRtcStats(TTTRtc::IChannel* channel, const TTTRtc::RtcStats& stats) {
    auto reported = entry("channelStats", 0, stats.duration);
    reported.channel = channel->channelId();
    log_.add(reported);
}

void ChannelEvents::onUserKicked(TTTRtc::UserId uid, int reason, int kickTime) {
    log_.add(entry("channelKicked", uid, reason, kickTime));
}

void ChannelEvents::onRemoteAudioStats(TTTRtc::IChannel*, const TTTRtc::RemoteAudioStreamStats& stats) {
    log_.add(entry("channelRemoteAudio", stats.userID, stats.rtt_ms, stats.decode_fps_out));
}

// Keeps only the size; the pixels are not copied, so a test can't inspect them later.
void Frames::onCaptureVideoFrame(TTTRtc::VideoFrame& frame) {
    log_.add(entry("capture", 0, frame.width, frame.height));
}

void Frames::onRenderVideoFrame(TTTRtc::UserId uid, TTTRtc::VideoFrame& frame) {
    log_.add(entry("render", uid, frame.width, frame.height));
}

void Frames::onRecordAudioFrame(TTTRtc::AudioFrame& frame) {
    log_.add(entry("record", 0, frame.samples, frame.channels));
}

void Frames::onPlaybackAudioFrameBeforeMixing(TTTRtc::UserId uid, TTTRtc::AudioFrame& frame) {
    log_.add(entry("remoteAudio", uid, frame.samples));
}

// The order matters: the simulation is cleared and the clock made manual before the engine exists,
// so it starts without state from an earlier test and no frames run ahead of advance.
void EngineTest::SetUp() {
    sim::control::reset();
    sim::control::setManualClock(true);
    engine = TTTRtc::IRtcEngine::createInstance();
    ASSERT_NE(engine, nullptr);
    // Read straight after the creation, when the engine just made is the last in the list.
    simId_ = sim::control::engines().back().id;
    TTTRtc::RtcEngineContext context;
    context.eventHandler = &events;
    ASSERT_EQ(engine->initialize(&context), 0);
}

void EngineTest::TearDown() {
    // The engine goes before the simulation it runs on is reset.
    release();
    sim::control::reset();
}

void EngineTest::release() {
    // The pointer is cleared before the release, so a test may release early and TearDown then
    // does nothing.
    if (engine) std::exchange(engine, nullptr)->release(false);
}

// Settling after the ticks means the entries they caused can be counted straight away, without
// waitFor.
void EngineTest::advance(int steps) {
    sim::control::tick(simId_, steps);
    sim::control::settle(simId_);
}

// A failed ASSERT leaves only this helper, not the test that called it.
void EngineTest::join(const char* room, TTTRtc::UserId uid) {
    ASSERT_EQ(engine->joinChannel("token", room, "{}", uid), 0);
    ASSERT_TRUE(log.waitFor("joined"));
}

// Matches the name exactly but the arguments by substring, over the recorded calls of all engines.
bool EngineTest::called(const std::string& name, const std::string& fragment) {
    for (const auto& call : sim::control::calls()) {
        if (call.name == name && call.args.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace ttttest
