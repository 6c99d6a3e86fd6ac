/*
 * Carries media frames from the simulated engine to the application's sinks, processors and
 * observers, and keeps the room links, the snapshot queue and the record of first frames. Once
 * start() has made the object the engine's media sink, frames enter through onVideo and onAudio,
 * where an empty room in the source marks local media. Two locks divide the state: mutex covers
 * rooms, snapshots and seen streams, sinkMutex the sink maps. Neither is held here while
 * application code is called.
 */
#include "core.h"

#include "events.h"
#include "frames.h"
#include "sim/control.h"

namespace bytertc::engine {

Core::Core(IRTCVideoEventHandler* eventHandler) { handler.set(eventHandler); }

Core::~Core() { release(); }

// Separate from the constructor because shared_from_this() cannot work until a shared_ptr owns the
// object. The event kinds come before the sink, as the very first frame already raises an event.
void Core::start() {
    registerEvents(*this);
    engine.setMediaSink(this);
}

// The flag goes up first, so a call() arriving later gets kDestroyed unless a result is forced.
// The destructor runs this again, so engine.release() has to stand a second call.
void Core::release() {
    released_ = true;
    engine.release();
}

void Core::addRoom(const std::string& room, std::shared_ptr<RoomLink> link) {
    std::lock_guard lock(mutex);
    rooms_[room] = std::move(link);
}

void Core::removeRoom(const std::string& room, const std::shared_ptr<RoomLink>& link) {
    std::lock_guard lock(mutex);
    auto found = rooms_.find(room);
    // A second room object for the same id replaces the link of the first, so the first one's
    // removal must leave the newer link in place.
    if (found != rooms_.end() && found->second == link) rooms_.erase(found);
    // The next frames from this room count as first frames again. Local media is kept under an
    // empty room name and stays seen.
    std::erase_if(seen_, [&](const auto& key) { return std::get<1>(key) == room; });
}

// The shared pointer keeps the link alive for the caller even if removeRoom runs right after the
// lock is dropped.
std::shared_ptr<RoomLink> Core::roomLink(std::string_view room) const {
    std::lock_guard lock(mutex);
    auto found = rooms_.find(room);
    return found == rooms_.end() ? nullptr : found->second;
}

std::string Core::firstRoom() const {
    auto joined = engine.rooms();
    return joined.empty() ? std::string() : joined.front();
}

// The id is given under the same lock as the push, so queue order and id order agree. Ids start at
// 1 and overwrite any taskId in the argument.
long long Core::queueSnapshot(PendingSnapshot snapshot) {
    std::lock_guard lock(mutex);
    snapshot.taskId = nextTask_++;
    snapshots_.push_back(std::move(snapshot));
    return snapshots_.back().taskId;
}

std::optional<PendingSnapshot> Core::takeSnapshot() {
    std::lock_guard lock(mutex);
    if (snapshots_.empty()) return std::nullopt;
    auto next = std::move(snapshots_.front());
    snapshots_.pop_front();
    return next;
}

// Reaches only snapshots still queued; one already handed out by takeSnapshot is unaffected, and
// an unknown id does nothing.
void Core::dropSnapshot(long long taskId) {
    std::lock_guard lock(mutex);
    std::erase_if(snapshots_, [&](const auto& pending) { return pending.taskId == taskId; });
}

void Core::onVideo(const sim::MediaSource& source, const sim::VideoRef& frame) {
    noteFirstFrame(source, true, frame);
    if (source.room.empty())
        deliverLocalVideo(frame);
    else
        deliverRemoteVideo(source, frame);
}

// The frame lives on this stack, so processor and sink may use it only during their calls. A null
// result from the processor keeps the captured picture; a new frame replaces it and is released
// after the sink has seen it.
void Core::deliverLocalVideo(const sim::VideoRef& frame) {
    VideoFrame lent(frame, frame->timestampMs() * kMicrosPerMilli, false);
    IVideoFrame* shown = &lent;
    processor.with([&](IVideoProcessor& target) {
        if (auto* processed = target.processVideoFrame(&lent)) shown = processed;
    });
    if (SinkSlot* sink = findLocalSink(kStreamIndexMain))
        sink->with([&](IVideoSink& target) { target.onFrame(shown); });
    // A new frame from the processor passed to the engine.
    if (shown != &lent) shown->release();
}

void Core::deliverRemoteVideo(const sim::MediaSource& source, const sim::VideoRef& frame) {
    VideoFrame lent(frame, frame->timestampMs() * kMicrosPerMilli, false);
    // Sinks are keyed by room and decimal user text: user 7 in room "a" is looked up as {"a",
    // "7"}. The stream index plays no part.
    if (SinkSlot* sink = findRemoteSink(std::string(source.room), std::to_string(source.user)))
        sink->with([&](IVideoSink& target) { target.onFrame(&lent); });
}

// The reference stays good after the lock is dropped, because the slot sits on the heap and later
// insertions do not move it.
Core::SinkSlot& Core::localSink(int index) {
    std::lock_guard lock(sinkMutex);
    auto& slot = localSinks[index];
    if (!slot) slot = std::make_unique<SinkSlot>();
    return *slot;
}

Core::SinkSlot& Core::remoteSink(const std::string& room, const std::string& user) {
    std::lock_guard lock(sinkMutex);
    auto& slot = remoteSinks[{room, user}];
    if (!slot) slot = std::make_unique<SinkSlot>();
    return *slot;
}

// Unlike localSink, creates nothing, so frames of a stream without a sink leave the map unchanged.
Core::SinkSlot* Core::findLocalSink(int index) {
    std::lock_guard lock(sinkMutex);
    auto slot = localSinks.find(index);
    return slot != localSinks.end() ? slot->second.get() : nullptr;
}

Core::SinkSlot* Core::findRemoteSink(const std::string& room, const std::string& user) {
    std::lock_guard lock(sinkMutex);
    auto slot = remoteSinks.find({room, user});
    return slot != remoteSinks.end() ? slot->second.get() : nullptr;
}

namespace {
constexpr std::int64_t kMillisPerFrame = 10;

// Source 3 (remote user) tests bit 8, so a mask of 9 selects sources 0 and 3.
bool has(const std::atomic<unsigned>& sources, AudioFrameSource source) {
    return (sources.load() & (1u << source)) != 0;
}
}  // namespace

void Core::onAudio(const sim::MediaSource& source, const sim::AudioRef& frame) {
    noteFirstFrame(source, false, {});
    const auto& shape = frame->shape();
    AudioFrame lent(frame, shape.sampleRate, shape.channels, frame->timestampMs() * kMicrosPerMilli, false);
    if (source.room.empty()) {
        // The processor goes first and the observer gets the same frame object, so the observer
        // sees what the processor changed in it.
        if (has(processedSources, kAudioFrameSourceRecord))
            audioProcessor.with(
                [&](IAudioFrameProcessor& target) { target.onProcessRecordAudioFrame(lent); });
        if (has(observedSources, kAudioFrameSourceRecord))
            audioObserver.with([&](IAudioFrameObserver& target) { target.onRecordAudioFrame(lent); });
        deliverLoopback(frame);
        return;
    }
    const auto user = std::to_string(source.user);
    const std::string room(source.room);
    // The key only borrows its texts, so both strings must be locals that outlive the callbacks
    // below.
    RemoteStreamKey key{.room_id = room.c_str(), .user_id = user.c_str(), .stream_index = kStreamIndexMain};
    if (has(processedSources, kAudioFrameSourceRemoteUser))
        audioProcessor.with(
            [&](IAudioFrameProcessor& target) { target.onProcessRemoteUserAudioFrame(key, lent); });
    if (has(processedSources, kAudioFrameSourcePlayback))
        audioProcessor.with([&](IAudioFrameProcessor& target) { target.onProcessPlayBackAudioFrame(lent); });
    // Nothing is summed: playback and mixed callbacks get each remote user's frame by itself, so
    // two users cause two calls each.
    audioObserver.with([&](IAudioFrameObserver& target) {
        if (has(observedSources, kAudioFrameSourceRemoteUser)) target.onRemoteUserAudioFrame(key, lent);
        if (has(observedSources, kAudioFrameSourcePlayback)) target.onPlaybackAudioFrame(lent);
        if (has(observedSources, kAudioFrameSourceMixed)) target.onMixedAudioFrame(lent);
    });
}

// What the speakers play is the echo user's tone, captured at the recording's rate with the
// loopback's own channel count.
void Core::deliverLoopback(const sim::AudioRef& recorded) {
    if (!loopback || !has(observedSources, kAudioFrameSourceRecordScreen)) return;
    const sim::AudioShape shape{.sampleRate = recorded->shape().sampleRate,
                                .channels = loopbackChannels.load()};
    if (!shape.valid()) return;
    // The tone's position follows the recording's clock: a frame stamped 250 ms asks for tone
    // frame 25.
    auto played = sim::control::tone(shape, sim::kEchoUser, recorded->timestampMs() / kMillisPerFrame);
    if (!played) return;
    AudioFrame lent(played, shape.sampleRate, shape.channels, recorded->timestampMs() * kMicrosPerMilli,
                    false);
    audioObserver.with([&](IAudioFrameObserver& target) { target.onRecordScreenAudioFrame(lent); });
}

// The first picture and the first audio of every stream are told as events of their own, from the
// event thread.
void Core::noteFirstFrame(const sim::MediaSource& source, bool video, const sim::VideoRef& frame) {
    {
        std::lock_guard lock(mutex);
        // Testing and inserting in one step lets only one of several threads raise the event.
        // Audio and video of a user are separate entries.
        if (!seen_.emplace(video, std::string(source.room), source.user).second) return;
    }
    const bool local = source.room.empty();
    sim::Event event{.kind = std::string(firstFrameKind(local, video)),
                     .room = std::string(source.room),
                     .user = source.user};
    if (frame) event.args.set("width", frame->shape().width).set("height", frame->shape().height);
    sim::control::raise(engine.id(), std::move(event));
}

}  // namespace bytertc::engine
