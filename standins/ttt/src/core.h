#pragma once
// The state behind one engine object, shared with its channels and with every interface it hands
// out, so that those fail cleanly instead of reaching a released engine.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "sim/engine.h"
#include "sim/guarded.h"
#include "ttt/ttt_engine.h"

namespace kestova {

using namespace TTTRtc;

class ChannelLink;

inline constexpr std::string_view kFaceName = "kestova";

inline int failure(ERROR_CODE code) { return -static_cast<int>(code); }

class Core : public sim::MediaSink {
  public:
    Core();
    ~Core() override;
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    void release();
    bool released() const { return released_; }
    bool initialized() const { return initialized_; }
    void setInitialized() { initialized_ = true; }

    // Records the call; a forced result wins, a released engine fails, otherwise `work` runs.
    template <typename Work>
    int call(std::string_view name, const sim::Args& args, Work&& work) {
        if (auto forced = engine.record(name, args)) return *forced;
        if (released_) return failure(ERR_NOT_INITIALIZED);
        return work();
    }
    // The same, for a call that also needs a successful initialize.
    template <typename Work>
    int callStarted(std::string_view name, const sim::Args& args, Work&& work) {
        return call(name, args, [&] { return initialized_ ? work() : failure(ERR_NOT_INITIALIZED); });
    }
    int accept(std::string_view name, const sim::Args& args = {}) {
        return call(name, args, [] { return 0; });
    }

    // Writes a line to the log callback; only ever called on the engine's event thread.
    void log(int level, const std::string& text);
    void setLogCallback(LogCallback callback);

    std::string mainRoom() const;
    std::shared_ptr<ChannelLink> channelFor(std::string_view room) const;
    void addChannel(const std::string& room, std::shared_ptr<ChannelLink> link);
    // Drops the channel; late events of its room reach nobody.
    void retireChannel(const std::string& room);
    bool isRetired(std::string_view room) const;

    void onVideo(const sim::MediaSource& source, const sim::VideoRef& frame) override;
    void onAudio(const sim::MediaSource& source, const sim::AudioRef& frame) override;

    sim::Engine engine{kFaceName};
    sim::Guarded<IRtcEngineEventHandler> handler;
    sim::Guarded<IVideoFrameObserver> videoObserver;
    sim::Guarded<IAudioFrameObserver> audioObserver;
    std::atomic<bool> encodedFrames{false};
    std::atomic<bool> externalVideo{false};
    std::atomic<int> volumeIntervalMs{0};

    mutable std::mutex mutex;
    // Guarded by mutex: the main room, its call id and latest data stream, the other data streams,
    // the additional channels, external audio sources, and the device volumes and mutes by name.
    std::string room;
    std::string callId;
    int latestStream = 0;
    std::set<int> streams;
    int nextStream = 1;
    std::set<int> audioSources;
    int nextAudioSource = 1;
    std::map<std::string, std::shared_ptr<ChannelLink>, std::less<>> channels;
    std::set<std::string, std::less<>> retired;
    std::map<std::string, int, std::less<>> levels;

  private:
    // Held across the callback, so that once a replacement returns the old one is not running.
    std::recursive_mutex logMutex_;
    LogCallback logCallback_ = nullptr;  // guarded by logMutex_
    std::atomic<bool> initialized_{false};
    std::atomic<bool> released_{false};
};

}  // namespace kestova
