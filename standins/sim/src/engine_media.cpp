// The media clock: every step the microphone and the echo user's tone deliver 10 ms of audio, at
// 15 frames a second the camera and the echo user's pattern deliver a picture, and once a second
// statistics and volumes go out as events.

#include <algorithm>
#include <cstdlib>

#include "engine_state.h"
#include "sim/control.h"
#include "world.h"

namespace sim {

namespace {
constexpr std::int64_t kVideoFps = 15;
constexpr std::int64_t kStepsPerSecond = 100;
constexpr int kFullScale = 32767;
constexpr int kLevelScale = 255;

// Samples are measured as int, where -32768 has the magnitude 32768, which 16 bits could not hold.
int peak(const AudioFrame& frame) {
    int loudest = 0;
    for (std::size_t i = 0; i < frame.sampleCount(); ++i)
        loudest = std::max(loudest, std::abs(int{frame.samples()[i]}));
    return loudest;
}

// Full scale gives 255 and 16384 gives 127; a peak of 32768 still gives 255, as the division
// rounds down.
int level(int peakSample) { return peakSample * kLevelScale / kFullScale; }
}  // namespace

// Multiplying before dividing spreads 15 pictures over 100 steps: steps 0 to 6 give 0, step 7
// gives 105 / 100 = 1 and step 14 gives 2.
std::int64_t videoIndexAt(std::int64_t step) { return step * kVideoFps / kStepsPerSecond; }

void EngineState::deliverVideo(const MediaSource& source, const VideoRef& frame) {
    if (!frame) return;
    sink.pass([](MediaSink* current) { return current; },
              [&](MediaSink* current) { current->onVideo(source, frame); });
}

void EngineState::deliverAudio(const MediaSource& source, const AudioRef& frame) {
    if (!frame) return;
    sink.pass([](MediaSink* current) { return current; },
              [&](MediaSink* current) { current->onAudio(source, frame); });
}

// Copies the room names only when they changed, so that a steady step allocates nothing.
void EngineState::refreshRooms() {
    // The version is read before the rooms are copied. A join in between raises it, so the next
    // step merely copies again; read afterwards, that join could go unnoticed until the next
    // change.
    auto version = roomsVersion.load();
    if (version == cursor.roomsSeen) return;
    cursor.roomsSeen = version;
    cursor.rooms.clear();
    {
        std::lock_guard lock(mutex);
        for (const auto& [name, membership] : rooms) cursor.rooms.push_back(name);
    }
    std::erase_if(cursor.traffic, [&](const auto& entry) {
        return std::find(cursor.rooms.begin(), cursor.rooms.end(), entry.first) == cursor.rooms.end();
    });
    // Rooms that stay keep their byte counts and new ones get an entry. From here on every name in
    // cursor.rooms has one, which the unchecked find() calls rely on.
    for (const auto& name : cursor.rooms) cursor.traffic.try_emplace(name);
}

void EngineState::runStep() {
    const auto step = steps.load();
    refreshRooms();
    // The shapes are copied under the lock, so that making the frames and running the sink happen
    // without it.
    VideoShape camera;
    AudioShape audio;
    {
        std::lock_guard lock(mutex);
        camera = cameraShape;
        audio = audioShape;
    }
    auto mic = control::tone(audio, 0, step);
    auto echo = control::tone(audio, kEchoUser, step);
    cursor.micPeak = peak(*mic);
    cursor.echoPeak = peak(*echo);
    deliverAudio({}, mic);
    for (const auto& room : cursor.rooms) {
        deliverAudio({.room = room, .user = kEchoUser}, echo);
        auto& traffic = cursor.traffic.find(room)->second;
        traffic.txBytes += audio.bytes();
        traffic.rxBytes += audio.bytes();
    }
    const auto index = videoIndexAt(step);
    // A picture goes out when the index moves on. Step 0 needs its own test: -1 * 15 / 100 rounds
    // to 0, so picture 0 would look already delivered.
    if (step == 0 || index != videoIndexAt(step - 1)) {
        auto local = control::pattern(camera, 0, index);
        auto remote = control::pattern(world().echoShape(), kEchoUser, index);
        deliverVideo({}, local);
        for (const auto& room : cursor.rooms) {
            deliverVideo({.room = room, .user = kEchoUser}, remote);
            auto& traffic = cursor.traffic.find(room)->second;
            traffic.txBytes += local->shape().bytes();
            traffic.rxBytes += remote ? remote->shape().bytes() : 0;
        }
    }
    // Counted before the statistics, which read it: after step 99 the count is 100 and the first
    // second is reported.
    steps.store(step + 1);
    if ((step + 1) % kStepsPerSecond == 0) postStats();
}

void EngineState::postStats() {
    const auto now = steps.load();
    post({.kind = std::string(kind::Second)});
    for (const auto& room : cursor.rooms) {
        // The room list dates from the start of the step, so the room may have been left since.
        auto membership = this->membership(room);
        if (!membership) continue;
        const auto& traffic = cursor.traffic.find(room)->second;
        auto users = world().members(room).size() + 1;  // the other engines' users, and the echo user
        Event stats{.kind = std::string(kind::Stats), .room = room, .user = membership->user};
        // Whole seconds: joined at step 250 and now at 1000 gives 750 / 100 = 7.
        stats.args.set("durationSec", (now - membership->joinedStep) / kStepsPerSecond)
            .set("users", static_cast<std::uint64_t>(users))
            .set("txBytes", traffic.txBytes)
            .set("rxBytes", traffic.rxBytes);
        post(std::move(stats));
        post({.kind = std::string(kind::Volumes),
              .room = room,
              .user = membership->user,
              .volumes = {{.user = 0, .level = level(cursor.micPeak)},
                          {.user = kEchoUser, .level = level(cursor.echoPeak)}}});
    }
}

// User 0 means the engine's own camera, and the room is then not looked at; otherwise only the
// echo user of a joined room has a picture. The picture goes out in the Snapshot event, not with
// the return.
bool Engine::snapshot(std::string_view room, UserId user) {
    const bool local = user == 0;
    VideoShape shape = world().echoShape();
    {
        std::lock_guard lock(state_->mutex);
        if (state_->released) return false;
        if (!local && (user != kEchoUser || !state_->rooms.contains(room))) return false;
        if (local) shape = state_->cameraShape;
    }
    // What the source shows now is the picture of the latest step's frame.
    auto latest = std::max<std::int64_t>(state_->steps.load() - 1, 0);
    Event event{.kind = std::string(kind::Snapshot), .room = std::string(room), .user = user};
    // The same index formula as in runStep(): with 8 steps done the latest is step 7, which showed
    // picture 1.
    event.frame = control::pattern(shape, user, videoIndexAt(latest));
    state_->post(std::move(event));
    return true;
}

}  // namespace sim
