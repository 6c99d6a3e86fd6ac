/*
 * Stores what an engine delivers on its own thread so that a test thread can wait for it and
 * inspect it. Event handlers and onVideo append under mutex_ and then signal changed_, on which
 * the wait methods sleep. The readers return copies made under the same lock, so results stay
 * valid while more arrives. Audio is only counted, with the newest frames kept, and wakes no
 * waiter.
 */
#include "sim_recorder.h"

#include <algorithm>

namespace simtest {

namespace {
constexpr auto kDeadline = std::chrono::seconds(10);
}

void Recorder::attach(sim::Engine& engine, const std::vector<std::string_view>& kinds) {
    for (auto kind : kinds) {
        // Captures this, so the recorder must outlive every delivery from the engine.
        engine.on(kind, [this](const sim::Event& event) {
            {
                std::lock_guard lock(mutex_);
                events_.push_back({.event = event, .thread = std::this_thread::get_id()});
            }
            // Signalled after the lock is dropped, so a woken waiter can take the mutex at once.
            changed_.notify_all();
        });
    }
    engine.setMediaSink(this);
}

void Recorder::onVideo(const sim::MediaSource& source, const sim::VideoRef& frame) {
    {
        std::lock_guard lock(mutex_);
        pictures_.push_back({.room = std::string(source.room),
                             .user = source.user,
                             .shape = frame->shape(),
                             .fingerprint = sim::fingerprint(frame->view()),
                             .thread = std::this_thread::get_id()});
        if (keepFrames) kept_.push_back(frame);
    }
    changed_.notify_all();
}

void Recorder::onAudio(const sim::MediaSource& source, const sim::AudioRef& frame) {
    std::lock_guard lock(mutex_);
    ++audio_[{std::string(source.room), source.user}];
    // Trimming before the push keeps at most two frames: with A and B held, C removes A and leaves
    // B and C.
    if (lastAudio_.size() > 1) lastAudio_.erase(lastAudio_.begin());
    lastAudio_.push_back(frame);
}

std::vector<Received> Recorder::events() {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<Received> Recorder::events(std::string_view kind) {
    // events() takes and frees the lock itself; holding mutex_ here as well would deadlock, since
    // it is not recursive.
    auto all = events();
    std::erase_if(all, [&](const Received& received) { return received.event.kind != kind; });
    return all;
}

std::vector<Picture> Recorder::pictures(std::string_view room, sim::UserId user) {
    std::lock_guard lock(mutex_);
    std::vector<Picture> chosen;
    std::copy_if(pictures_.begin(), pictures_.end(), std::back_inserter(chosen),
                 [&](const Picture& picture) { return picture.room == room && picture.user == user; });
    return chosen;
}

int Recorder::audioFrames(std::string_view room, sim::UserId user) {
    std::lock_guard lock(mutex_);
    auto found = audio_.find({std::string(room), user});
    return found == audio_.end() ? 0 : found->second;
}

std::vector<sim::AudioRef> Recorder::lastAudio() {
    std::lock_guard lock(mutex_);
    return lastAudio_;
}

bool Recorder::waitFor(const std::function<bool(const std::vector<Received>&)>& done) {
    std::unique_lock lock(mutex_);
    // The condition runs with mutex_ held, so it must use the vector it is given and not call the
    // recorder's own readers. It is tested before sleeping, so earlier events count.
    return changed_.wait_for(lock, kDeadline, [&] { return done(events_); });
}

bool Recorder::waitForKind(std::string_view kind, std::size_t count) {
    return waitFor([&](const std::vector<Received>& events) {
        // Counts from the recorder's start, not from this call: to await a second event, pass 2.
        return static_cast<std::size_t>(std::count_if(
                   events.begin(), events.end(),
                   [&](const Received& received) { return received.event.kind == kind; })) >= count;
    });
}

bool Recorder::waitForPictures(std::string_view room, sim::UserId user, std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kDeadline, [&] {
        return static_cast<std::size_t>(
                   std::count_if(pictures_.begin(), pictures_.end(), [&](const Picture& picture) {
                       return picture.room == room && picture.user == user;
                   })) >= count;
    });
}

void advance(const sim::Engine& engine, int steps) {
    sim::control::tick(engine.id(), steps);
    sim::control::settle(engine.id());
}

}  // namespace simtest
