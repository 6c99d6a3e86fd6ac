#pragma once
// The state behind one engine object, shared with its channels and with every interface it hands
// out, so that those fail cleanly instead of reaching a released engine.

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "agora/rtc_engine.h"
#include "sim/engine.h"
#include "sim/guarded.h"

namespace agora::face {

class ChannelLink;

inline constexpr std::string_view kFaceName = "agora";

inline int failure(rtc::ERROR_CODE_TYPE code) { return -static_cast<int>(code); }

struct PendingSnapshot {
    std::string channel;
    rtc::uid_t uid = 0;
    std::string path;
};

// A data stream belongs to the main channel (empty owner) or to an additional channel.
struct DataStream {
    std::string owner;
};

class Core : public sim::MediaSink, public std::enable_shared_from_this<Core> {
  public:
    Core();
    ~Core() override;
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // Registers the event kinds and the frame sink; called once the object is shared.
    void start();
    void release();
    bool released() const { return released_; }
    bool initialized() const { return initialized_; }
    void setInitialized() { initialized_ = true; }

    // Records the call; a forced result wins, a released engine fails, otherwise `work` runs.
    template <typename Work>
    int call(std::string_view name, const sim::Args& args, Work&& work) {
        if (auto forced = engine.record(name, args)) return *forced;
        if (released_) return failure(rtc::ERR_NOT_INITIALIZED);
        return work();
    }
    // The same, for a call that also needs a successful initialize.
    template <typename Work>
    int callStarted(std::string_view name, const sim::Args& args, Work&& work) {
        return call(name, args, [&] { return initialized_ ? work() : failure(rtc::ERR_NOT_INITIALIZED); });
    }
    int accept(std::string_view name, const sim::Args& args = {}) {
        return call(name, args, [] { return 0; });
    }

    // The main channel's room, empty when not joined.
    std::string mainRoom() const;
    std::shared_ptr<ChannelLink> channelFor(std::string_view room) const;
    void addChannel(const std::string& room, std::shared_ptr<ChannelLink> link);
    void removeChannel(const std::string& room);
    // Whether events of the room are for a channel that was released.
    bool isRetired(std::string_view room) const;

    int openStream(const std::string& owner);
    // The room a stream of `owner` sends into, or nothing for an unknown stream.
    std::optional<std::string> streamRoom(int id, const std::string& owner) const;
    int firstStreamOf(const std::string& owner) const;

    void onVideo(const sim::MediaSource& source, const sim::VideoRef& frame) override;
    void onAudio(const sim::MediaSource& source, const sim::AudioRef& frame) override;

    sim::Engine engine{kFaceName};
    sim::Guarded<rtc::IRtcEngineEventHandler> handler;
    sim::Guarded<media::IAudioFrameObserver> audioObserver;
    sim::Guarded<media::IVideoFrameObserver> videoObserver;
    sim::Guarded<media::IVideoEncodedFrameObserver> encodedObserver;
    std::atomic<bool> volumeIndication{false};

    mutable std::mutex mutex;
    // Guarded by mutex: the main channel, its call id, the data streams, the additional channels,
    // the snapshots asked for, and the settings the device managers read back.
    std::string room;
    std::string callId;
    std::map<int, DataStream> streams;
    int nextStream = 1;
    std::map<std::string, std::shared_ptr<ChannelLink>, std::less<>> channels;
    // Rooms of released channels: their late events reach nobody.
    std::set<std::string, std::less<>> retired;
    std::deque<PendingSnapshot> snapshots;
    std::map<std::string, int, std::less<>> levels;  // device volumes and mutes by name

  private:
    std::atomic<bool> initialized_{false};
    std::atomic<bool> released_{false};
};

}  // namespace agora::face
