#pragma once
// The state behind one video engine object, shared with its rooms and with the objects it hands out,
// so that those fail cleanly rather than reach a destroyed engine.

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "bytertc/rtc_video.h"
#include "sim/engine.h"
#include "sim/guarded.h"

namespace bytertc::engine {

inline constexpr std::string_view kFaceName = "volc";

// Results the engine gives for refused calls.
inline constexpr int kFailed = -1;
inline constexpr int kAlreadyJoined = -2;  // a join that is accepted all the same
inline constexpr int kInvalidArgument = -3;
inline constexpr int kDestroyed = -4;

// What reaches one room object: its handler, and its call id once joined.
struct RoomLink {
    sim::Guarded<IRTCRoomEventHandler> handler;
    std::mutex mutex;
    std::string callId;  // guarded by mutex
};

struct PendingSnapshot {
    long long taskId = 0;
    ISnapshotResultCallback* callback = nullptr;
    std::string room{};  // empty for the local camera
    std::string user{};
};

class Core : public sim::MediaSink, public std::enable_shared_from_this<Core> {
  public:
    explicit Core(IRTCVideoEventHandler* handler);
    ~Core() override;
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // Registers the event kinds and the frame sink; called once the object is shared.
    void start();
    // No callback of the engine or of its rooms runs once this returns.
    void release();
    bool released() const { return released_; }

    // Records the call; a forced result wins, a destroyed engine fails, otherwise `work` runs.
    template <typename Work>
    int call(std::string_view name, const sim::Args& args, Work&& work) {
        if (auto forced = engine.record(name, args)) return *forced;
        if (released_) return kDestroyed;
        return work();
    }
    int accept(std::string_view name, const sim::Args& args = {}) {
        return call(name, args, [] { return 0; });
    }

    void addRoom(const std::string& room, std::shared_ptr<RoomLink> link);
    void removeRoom(const std::string& room, const std::shared_ptr<RoomLink>& link);
    std::shared_ptr<RoomLink> roomLink(std::string_view room) const;
    // The room the engine's own pushes and SEI go to: the first it joined.
    std::string firstRoom() const;

    long long queueSnapshot(PendingSnapshot snapshot);
    std::optional<PendingSnapshot> takeSnapshot();
    void dropSnapshot(long long taskId);

    void onVideo(const sim::MediaSource& source, const sim::VideoRef& frame) override;
    void onAudio(const sim::MediaSource& source, const sim::AudioRef& frame) override;

    sim::Engine engine{kFaceName};
    sim::Guarded<IRTCVideoEventHandler> handler;
    sim::Guarded<IVideoProcessor> processor;
    sim::Guarded<IAudioFrameObserver> audioObserver;
    sim::Guarded<IAudioFrameProcessor> audioProcessor;
    // Audio sources the observer and the processor are given, one bit per AudioFrameSource.
    std::atomic<unsigned> observedSources{0};
    std::atomic<unsigned> processedSources{0};
    sim::Guarded<ILocalEncodedVideoFrameObserver> encodedObserver;
    std::atomic<int> propertiesIntervalMs{0};
    std::atomic<bool> propertiesVad{false};
    // The link probe: which directions, with the bit rates asked for; results come once a second.
    std::atomic<bool> probeUplink{false};
    std::atomic<bool> probeDownlink{false};
    std::atomic<int> probeUplinkKbps{0};
    std::atomic<int> probeDownlinkKbps{0};
    // Loopback capture, handed to the observer as screen audio alongside each recorded frame.
    std::atomic<bool> loopback{false};
    std::atomic<int> loopbackChannels{1};

    // The sink of each local stream and remote user, made on its first registration and kept for
    // the engine's life: a replaced sink is not called again, and none is called under sinkMutex.
    using SinkSlot = sim::Guarded<IVideoSink>;
    SinkSlot& localSink(int index);
    SinkSlot& remoteSink(const std::string& room, const std::string& user);
    // The slot, when a sink was ever registered there.
    SinkSlot* findLocalSink(int index);
    SinkSlot* findRemoteSink(const std::string& room, const std::string& user);
    std::mutex sinkMutex;                                 // guards the two maps
    std::map<int, std::unique_ptr<SinkSlot>> localSinks;  // by StreamIndex
    std::map<std::pair<std::string, std::string>, std::unique_ptr<SinkSlot>> remoteSinks;  // by room and user

    // Push tasks by task id and address, for the push events; guarded by mutex.
    mutable std::mutex mutex;
    std::map<std::string, std::pair<std::string, ITranscoderObserver*>> pushes;

  private:
    void deliverLocalVideo(const sim::VideoRef& frame);
    void deliverRemoteVideo(const sim::MediaSource& source, const sim::VideoRef& frame);
    void deliverLoopback(const sim::AudioRef& recorded);
    void noteFirstFrame(const sim::MediaSource& source, bool video, const sim::VideoRef& frame);

    std::atomic<bool> released_{false};
    // Guarded by mutex: the room objects by room id, the rooms in join order, the snapshots asked
    // for, and the streams whose first frame has been seen.
    std::map<std::string, std::shared_ptr<RoomLink>, std::less<>> rooms_;
    std::deque<PendingSnapshot> snapshots_;
    long long nextTask_ = 1;
    std::set<std::tuple<bool, std::string, sim::UserId>> seen_;
};

inline std::string textOf(const char* value) { return value ? value : ""; }

}  // namespace bytertc::engine
