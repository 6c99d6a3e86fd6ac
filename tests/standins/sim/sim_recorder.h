#pragma once
// A minimal face for the simulation's tests: it keeps every event and frame an engine delivers,
// with the thread each arrived on, and lets a test wait for a condition on them.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/control.h"
#include "sim/engine.h"

namespace simtest {

struct Received {
    sim::Event event;
    std::thread::id thread;
};

struct Picture {
    std::string room;
    sim::UserId user = 0;
    sim::VideoShape shape;
    std::uint64_t fingerprint = 0;
    std::thread::id thread;
};

class Recorder : public sim::MediaSink {
  public:
    // Registers this recorder for the kinds and as the engine's frame sink.
    void attach(sim::Engine& engine, const std::vector<std::string_view>& kinds);

    void onVideo(const sim::MediaSource& source, const sim::VideoRef& frame) override;
    void onAudio(const sim::MediaSource& source, const sim::AudioRef& frame) override;

    std::vector<Received> events();
    std::vector<Received> events(std::string_view kind);
    std::vector<Picture> pictures(std::string_view room, sim::UserId user);
    int audioFrames(std::string_view room, sim::UserId user);
    std::vector<sim::AudioRef> lastAudio();

    // Waits until `done` holds for the events; false after a generous deadline, which only a fault reaches.
    bool waitFor(const std::function<bool(const std::vector<Received>&)>& done);
    bool waitForKind(std::string_view kind, std::size_t count = 1);
    bool waitForPictures(std::string_view room, sim::UserId user, std::size_t count);

    // Frames the sink keeps instead of dropping, to show a leak.
    bool keepFrames = false;

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_.
    std::vector<Received> events_;
    std::vector<Picture> pictures_;
    std::map<std::pair<std::string, sim::UserId>, int> audio_;
    std::vector<sim::AudioRef> lastAudio_;
    std::vector<sim::VideoRef> kept_;
};

// Runs the engine's clock by `steps` of 10 ms and waits until all it caused has been delivered.
void advance(const sim::Engine& engine, int steps);

}  // namespace simtest
