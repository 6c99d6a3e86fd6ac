#pragma once
// rtc::BaseRtcEngine, the common base of the vendor adapters. It holds what they share: the identity
// and addresses read from the tokens, the application's event handler and frame observers with the
// mutexes that guard them, the device managers, the remote users' stream flags, the two time points,
// the outgoing stream-message buffer, the worker pool, relay information and content inspection.
//
// The class spreads over files by subject: base_rtc_engine.cpp (state and shared operations),
// base_rtc_engine_events.cpp (common event handlers), base_rtc_engine_records.cpp (the handlers
// that end in event records), base_rtc_engine_messages.cpp (in-band
// messages and the time points), base_rtc_engine_tokens.cpp (tokens and relay information),
// base_rtc_engine_inspect.cpp and base_rtc_engine_report.cpp (content inspection).
//
// Threads: the application calls on its own threads, vendor events arrive on the vendor's threads.
// The handler and observer mutexes are recursive, so that an operation that raises an event may be
// called from inside a callback; they are the only locks held across the application's code.

#include <atomic>
#include <bitset>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <string>
#include <thread>
#include <utility>

#include "base/content_inspect.h"
#include "base/stream_message.h"
#include "base/time_sync.h"
#include "base/token_reader.h"
#include "common/log.h"
#include "corvane/engine.h"
#include "corvane/events.h"
#include "diagnostics/telemetry/report_records.h"

class PeriodicTimer;

namespace corvane::http {
class HttpCancel;
}

namespace rtc {

class ThreadPool;
class ServerTimeRequest;

namespace logReport {
class LogReporter;
}

// Where an adapter's main room stands, in m_joinState. Only some adapters mark a join.
enum class JoinState : int { NeverJoined = 0, Left = 2, Joined = 8 };

// Bits of a remote user's entry in m_remoteUserStreams.
enum class RemoteStream : std::size_t { Audio = 0, Video = 1 };

// One entry of a vendor's speaker report, in the layout the adapters hand over.
struct SpeakerVolume {
    std::uint32_t uid;  // 0: the local user
    std::uint32_t volume;
    std::uint32_t vad;
    std::uint32_t unused;
};

class BaseRtcEngine : public IRTCEngine {
  public:
    static constexpr const char* kVersion = "3.26.0.515";

    BaseRtcEngine();
    ~BaseRtcEngine() override;
    BaseRtcEngine(const BaseRtcEngine&) = delete;
    BaseRtcEngine& operator=(const BaseRtcEngine&) = delete;

    // ---- shared interface operations ----
    IVideoDeviceManager* getVideoDeviceManager() override { return m_videoDeviceManager; }
    IPlayoutManager* getPlayoutManager() override { return m_playoutManager; }
    IMicManager* getMicManager() override { return m_micManager; }
    // The library's own version; writes 1 to `build` when given.
    const char* getVersion(int* build) override;
    // The vendor engine's version once the adapter's initialisation stored it.
    const char* getSdkVersion() override { return m_vendorSdkVersion.c_str(); }
    void registerLogFunc(LogFunc logFunc, RTCLOGTYPE level) override;
    void registerEventHandler(IRTCEngineEventHandler* handler) override;
    bool getCurSeiTimestamp(unsigned long long& timestamp) override;
    bool setServerTimestamp(unsigned long long serverTime) override;

    // A "StopPlay_Success" record for every remote user still known. The facade calls it just
    // before it deletes the adapter.
    virtual void reportStopPlay();
    // The system's millisecond tick count since boot, wrapping at 32 bits.
    static std::uint32_t getTickCount();

    // The guarded handler call: runs `call` with the application's handler, when one is registered,
    // under the handler mutex.
    template <typename Call>
    void notify(Call&& call) {
        std::lock_guard lock(m_eventHandlerMutex);
        if (m_eventHandler != nullptr) {
            call(*m_eventHandler);
        }
    }
    // The same for a worker that someone may be waiting for while the application holds the handler
    // mutex in another callback (a timer stopped from inside a callback): it gives the call up as soon
    // as `abandoned` turns true, rather than wait for the handler. True when the call was made or no
    // handler is registered.
    template <typename Abandoned, typename Call>
    bool notifyUnless(Abandoned&& abandoned, Call&& call) {
        std::unique_lock lock(m_eventHandlerMutex, std::defer_lock);
        while (!lock.try_lock()) {
            if (abandoned()) {
                return false;
            }
            std::this_thread::sleep_for(kAbandonedCheckEvery);
        }
        if (m_eventHandler != nullptr) {
            call(*m_eventHandler);
        }
        return true;
    }

    // ---- identity, safe to read from any thread ----
    std::string roomId() const;
    std::string channelId() const;
    std::uint32_t myUserId() const;
    std::string appId() const;
    std::string callId() const;
    void setCallId(std::string callId);
    // Identity from an adapter's init paths, which take it from their arguments.
    void setIdentity(std::string appId, std::string roomId, std::uint32_t userId);
    // Any other member that an adapter takes from its arguments (the plan of a parameter record, a
    // channel's room and join token, a join token handed in later), changed in one step.
    void updateTokenState(const std::function<void(token::TokenState&)>& change);
    // A copy of all that the tokens stored.
    token::TokenState tokenState() const;

    // ---- common event handlers, called from the adapters' event sinks ----
    void onJoinChannelSuccess(const char* channel, unsigned uid, int elapsed);
    void onRejoinChannelSuccess(const char* channel, unsigned uid, int elapsed);
    void onLeaveChannel(const RTCStats& stats);
    void onUserJoined(unsigned uid, int elapsed);
    void onUserOffline(unsigned uid);
    void onAudioVolumeIndication(const SpeakerVolume* speakers, unsigned count, int totalVolume);
    void onActiveSpeaker(unsigned uid);
    void onAudioDeviceStateChanged(const char* deviceId, int deviceType, int deviceState);
    void onVideoDeviceStateChanged(const char* deviceId, int deviceType, int deviceState);
    void onNetworkQuality(unsigned uid, int txQuality, int rxQuality);
    void onRtcStats(const RTCStats& stats);
    void onFirstLocalVideoFrame(int width, int height, int elapsed);
    void onFirstRemoteVideoFrame(unsigned uid, int width, int height, int elapsed);
    void onFirstLocalAudioFrame(int elapsed);
    void onFirstRemoteAudioFrame(std::string roomId, unsigned uid, int elapsed);
    void onFirstRemoteVideoDecoded(std::string roomId, std::uint64_t uid);
    void onUserMuteAudio(unsigned uid, bool muted);
    void onLastmileQuality(int quality);
    void onRtmpStreamingStateChanged(const char* url, int state, int errCode);
    void onLocalVideoStats(LocalVideoStats stats);
    void reportConnectionState(int state, int reason);
    void reportMuteOperation(std::string roomId, int kind, std::int64_t value);
    // Sets or clears one stream flag of a remote user, creating its entry.
    void setRemoteStream(unsigned uid, RemoteStream stream, bool received);
    // The same flag for every remote user known now, for the mute-all operations.
    void setAllRemoteStreams(RemoteStream stream, bool received);
    std::map<unsigned, std::bitset<16>> remoteStreams() const;

    // Hooks for the adapters; the base calls the first two.
    virtual void userJoinedHook(unsigned /*uid*/, const std::string& /*roomId*/) {}
    virtual void userOfflineHook(unsigned /*uid*/) {}
    virtual void remoteVideoHook(unsigned /*uid*/, bool /*flag*/) {}
    virtual void leaveRoomHook(const std::string& /*roomId*/) {}
    virtual void muteAllRemoteHook(bool /*mute*/, const std::string& /*roomId*/) {}

    // ---- in-band messages and the two time points ----
    // The adapters route a received message by its tag (message::kindOf) to one of these three.
    // An SEI timestamp: tells the application, then keeps it as the SEI time point.
    void onSeiTimestampMessage(unsigned uid, const char* data, int length);
    void onStreamMessage(unsigned uid, int streamId, const char* data, int length);
    void onRTCMessage(unsigned uid, int streamId, const char* data, int length);
    // Fills the outgoing stream-message buffer and hands its bytes to `send`, which passes them to
    // the vendor; one message at a time, so that two sends at once never mix their bytes. A refusal
    // (message::kStreamMessageTooLong, message::kNoPayload) without calling `send`, else what `send`
    // answers.
    using StreamMessageSend = std::function<int(const char* bytes, std::size_t size)>;
    int sendBuiltStreamMessage(const char* payload, unsigned length, std::uint64_t timeMs,
                               const StreamMessageSend& send);
    // The time service's clock now, while one is known.
    std::optional<std::uint64_t> serverTimeNow() const;
    TimeSync& serverTimeSync() noexcept { return *m_serverTimeSync; }
    // Queues the one request for the time service's clock; the constructor calls it.
    void getServerTimestamp();

    // ---- tokens and relay information ----
    bool handleToken(const char* token);
    using IRTCEngine::parseToken;  // the facade's token peek, which adapters implement
    bool parseToken();
    bool handleChannelToken(const char* token);
    bool parseChannelToken();
    // Read a token text and store what it gives; their lines name the parse.
    bool parseToken(const std::string& text);
    bool parseChannelToken(const std::string& text);
    bool parseTokenAll(const char* token, std::string& roomId, std::int64_t& userId, std::string& realToken);
    void addRelayInfo(const std::string& srcRoom, const std::string& dstRoom, const std::uint64_t& userId);
    void removeRelayInfo(const std::string& srcRoom);
    std::map<std::string, std::map<std::string, std::uint64_t>> relayInfo() const;

    // ---- content inspection ----
    // The switch of the adapters' enableContentInspect. Enabling stores the configuration, runs
    // `snapshotTask` every interval (at least a second, the first run at once) and starts the
    // report thread; disabling stops both. -1 for an enabling with no module or a negative count.
    // Its lines name the caller, the adapter's enableContentInspect.
    int switchContentInspect(bool enable, int intervalSeconds, const char* extInfo, const int* modules,
                             int count, std::function<void()> snapshotTask,
                             corvane::log::Site site = LOG_SITE());
    // A snapshot producer's JPEG image; the oldest is dropped when the queue is full.
    void pushReportImage(std::shared_ptr<ByteArrayParam> image);
    // Stops the snapshot timer and the report thread, ends a request in flight and empties both
    // queues. Any thread but the report thread.
    void stopReportThread();
    // The report thread's loop; 0 once stopped, or once it failed (logged).
    int DoReport();
    bool reportThreadRunning() const;

    // Test seam: records go to `reporter` in place of the process-wide one.
    void useReporterForTesting(logReport::LogReporter* reporter) noexcept { m_testReporter = reporter; }

  protected:
    // Written by the adapters; see the members' notes.
    // A leave may come from inside the join's own callback.
    std::atomic<JoinState> m_joinState{JoinState::NeverJoined};
    LogFunc m_logFunc = nullptr;
    IVideoDeviceManager* m_videoDeviceManager = nullptr;  // owned by the adapter
    IPlayoutManager* m_playoutManager = nullptr;          // owned by the adapter
    IMicManager* m_micManager = nullptr;                  // owned by the adapter
    IScreenCaptureSourceList* m_screenCaptureSourceList = nullptr;

    std::recursive_mutex m_videoFrameObserverMutex;  // guards m_videoFrameObserver
    std::recursive_mutex m_audioFrameObserverMutex;  // guards m_audioFrameObserver
    IAudioFrameObserver* m_audioFrameObserver = nullptr;
    IVideoFrameObserver* m_videoFrameObserver = nullptr;

    std::string m_streamId;  // stream id of the records; nothing assigns it
    // The configured targets; atomic, since the statistics events read them on a vendor thread.
    std::atomic<int> m_videoBitrate{350};  // NOLINT(readability-magic-numbers): kbit/s, named by the member
    std::atomic<int> m_videoFps{15};       // NOLINT(readability-magic-numbers): named by the member
    std::atomic<std::int64_t> m_joinStartTimeMs{0};  // the event sinks read it on the vendor's threads
    std::int64_t m_leaveStartTimeMs = 0;
    std::string m_logFilePath;
    int m_logFileSize = 0;
    int m_logFilter = 1;
    std::string m_vendorSdkVersion = kVersion;
    int m_vendorSdkBuild = 1;
    std::atomic<int> m_initCostMs{-1};  // ms the vendor's initialisation took; -1 reported or none
    std::map<unsigned, std::string> m_userRoomIds;  // guarded by an adapter's own mutex

    // The reporter that records go to: the test seam's, or the process-wide one.
    logReport::LogReporter& reporter() const;

  private:
    void storeTokens(token::TokenState state);
    void reportDeviceState(int deviceType, int deviceState);
    logReport::EventReportInfo eventRecord(int type, int subtype, std::string roomStr,
                                           std::string reason) const;
    void clearReportQueues();
    bool startReportThread(corvane::log::Site site);  // false when no thread could be started
    // One authorisation request, sent without any lock held.
    std::optional<inspect::Grant> RequestReportURL(const inspect::Request& request);
    std::optional<inspect::Request> nextGrantRequest();
    void upload(const inspect::UploadKey& key, const ByteArrayParam& image,
                corvane::log::Site site = LOG_SITE());

    std::atomic<logReport::LogReporter*> m_testReporter{nullptr};

    // How often notifyUnless looks whether its call was given up while it waits for the handler.
    static constexpr std::chrono::milliseconds kAbandonedCheckEvery{1};
    std::recursive_mutex m_eventHandlerMutex;  // guards m_eventHandler and every call through it
    IRTCEngineEventHandler* m_eventHandler = nullptr;

    mutable std::mutex m_identityMutex;  // guards m_tokens and m_callId
    token::TokenState m_tokens;
    std::string m_callId;

    mutable std::mutex m_remoteUserMutex;  // guards m_remoteUserStreams
    std::map<unsigned, std::bitset<16>> m_remoteUserStreams;

    TimeSync m_seiTimeSync;
    std::shared_ptr<TimeSync> m_serverTimeSync;
    std::mutex m_streamMessageMutex;  // guards m_streamMessageBuffer from its filling until it is sent
    message::StreamMessageBuffer m_streamMessageBuffer;

    mutable std::mutex m_relayMutex;  // guards m_relayInfo
    std::map<std::string, std::map<std::string, std::uint64_t>> m_relayInfo;

    // Content inspection. m_reportMutex guards the queues, the configuration and the relay
    // generation; it is taken before m_relayMutex and never held across the network.
    mutable std::mutex m_reportMutex;
    std::condition_variable m_reportCond;
    std::queue<inspect::UploadKey> m_reportKeyQueue;
    std::queue<std::shared_ptr<ByteArrayParam>> m_reportImageQueue;
    inspect::Settings m_inspectSettings;
    std::uint64_t m_relayGeneration = 0;  // raised by every relay change
    std::atomic<bool> m_reportRunning{false};
    ReportParam m_reportParam;  // report thread only
    std::unique_ptr<std::thread> m_reportThread;
    std::unique_ptr<PeriodicTimer> m_snapshotTimer;
    std::shared_ptr<corvane::http::HttpCancel> m_reportCancel;  // of the report thread's requests

    // Declared last: the request goes before the pool that runs it.
    std::shared_ptr<ThreadPool> m_threadPool;
    std::unique_ptr<ServerTimeRequest> m_serverTimeRequest;
};

}  // namespace rtc
