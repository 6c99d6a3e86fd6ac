#pragma once
// The process-wide telemetry reporter. The facade, the engine base and the adapters hand it room and
// stream events, statistics samples and state switches; it turns them into JSON records (base keys,
// the room's "role" and a record-specific "pridata"), batches them, and every 15 heartbeat seconds,
// or when an adapter forces it, posts the batch through its LogSender.
//
// Threads: every record, sample, heartbeat and flush runs on one worker (task::Runloop), so the maps
// and samples below need no lock. No operation waits for the network on its caller's thread: the
// record and sample operations post a task and return (before the first `init` they do nothing);
// setters of strings and maps go through the worker once it exists (before that they store at
// once, under the set-up lock); flags and counters are plain atomic stores. A 1000 ms heartbeat
// timer and a 2000 ms backlog timer post the periodic work. The reporter, its worker and its timers
// live until the process ends.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "common/log_site.h"
#include "common/periodic_timer.h"
#include "diagnostics/telemetry/log_archive.h"
#include "diagnostics/telemetry/log_sender.h"
#include "diagnostics/telemetry/report_records.h"
#include "diagnostics/telemetry/report_state.h"
#include "diagnostics/telemetry/runloop.h"

namespace rtc::logReport {

class LogReporter {
  public:
    using Callback = LogSender::Callback;
    using Json = nlohmann::json;

    // How a reporter drives itself. The process-wide one uses the defaults; a test may make one
    // without timers and tick it by hand.
    struct Options {
        int heartbeatIntervalMs = 1000;  // 0: no timer
        int backlogIntervalMs = 2000;    // 0: no timer; NOLINT(readability-magic-numbers): a default
    };

    // The one reporter of the process, made on first use and never destroyed. Any thread.
    static LogReporter* getInstance();

    explicit LogReporter(Options options);
    // Only for reporters that tests make: stops the timers and the worker.
    ~LogReporter();
    LogReporter(const LogReporter&) = delete;
    LogReporter& operator=(const LogReporter&) = delete;

    // ---- lifecycle and batching ----
    // First call: starts the worker and the timers and gathers the machine's facts; later calls
    // only revive a released reporter.
    void init(const LogReportConfig& config);
    // Drops room and user state and pauses the heartbeats until the next `init`.
    void release();
    void setBaseInfo(int unused, const std::string& psId, std::uint32_t planId, const std::uint64_t& uid,
                     const std::string& engineName, const std::string& sdkVersion,
                     const std::string& logUploadUrl, const std::string& collectorUrl,
                     const std::string& appId, int engineType, bool unusedFlag);
    // Worker only: the base keys of a record of type `pri`.
    void fillBaseRecord(Json& record, const int& pri);
    // Worker only: appends the record to the pending batch.
    void sendToServer(Json& record);
    // Worker only: posts the batch on every 15th unforced call, or now when forced.
    void sendToServer_zip(bool force);

    // ---- heartbeat identifiers ----
    void setSessionId(std::string sessionId);
    void setNetworkQuality(std::uint64_t uid, int txQuality, int rxQuality);

    // ---- room and stream records ----
    void joinRoom(const JoinRoomInfo& info);
    void leaveRoom(const LeaveRoomInfo& info);
    void startPublish(const PublishInfo& info);
    void stopPublish(const PublishInfo& info);
    void startPlay(const StartPlayInfo& info);
    void stopPlay(const StopPlayInfo& info);

    // ---- statistics samples ----
    void setLocalVideoStats(const LocalVideoReportInfo& info);
    void setLocalAudioStats(const LocalAudioReportInfo& info);
    void setAudioPermission(std::int32_t value);
    void setVideoPermission(std::int32_t value);
    void setRemoteVideoStats(const std::string& roomId, const RemoteVideoReportInfo& info);
    void setRemoteAudioStats(const std::string& roomId, const RemoteAudioReportInfo& info);
    void setAudioVolume(const std::string& roomId, std::uint32_t uid, std::int32_t volume);
    void addRemoteUser(const std::string& roomId, std::uint64_t uid, const std::string& sessionId);
    void removeRemoteUser(const std::string& roomId, std::uint64_t uid);

    // ---- connection, quality and stall records ----
    void reportConnectionLost(const std::string& roomStr, const std::string& url, const std::string& reason);
    void reportConnectionRecovered(const std::string& roomStr, const std::string& url);
    void countReconnecting(const std::string& unused);
    void onRemoteJam(const RemoteJamInfo& info);

    // ---- event records ----
    void reportStreamingState(const StreamUrlReportInfo& info);
    void reportError(ErrorInfo info);
    void reportStateEvent(EventReportInfo info);
    void reportDurationEvent(EventReportInfo info);

    // ---- state setters ----
    void setRoomID(const std::string& roomId);
    void setClientRole(bool inChannel, std::string roomId);
    void setRoomRole(std::string roomId, int role);
    void setPublishSubscribeAudioStates(std::string roomId, int state);
    void setPublishSubscribeVideoStates(std::string roomId, int state);
    void setHeartbeatEnabled(bool enabled) noexcept;
    void setBizRole(int role) noexcept;
    void setExternalVideoFps(int fps) noexcept;
    void resetTraceId();
    void countAudioClip() noexcept;
    void setAudioOutputCount(int count) noexcept;
    void setVideoOutputCount(int count) noexcept;
    void setAudioRecordLongElapsedCount(int count) noexcept;
    void setSubscribeAudiostates(std::string roomId, std::uint64_t uid, int state);
    void setSubscribeVideostates(std::string roomId, std::uint64_t uid, int state);
    void setVideoSize(std::string roomId, std::uint64_t uid, int width, int height, int unused);
    void setRtcStats(const RtcStatsReportInfo& info);
    void setRemoteVideoMuted(std::uint64_t uid, bool muted);
    void setAllRemoteAudioMuted(std::string roomId, std::uint64_t uid, bool muted);
    void addChannel(std::string channelId, std::string sessionId);
    void removeChannel(std::string channelId);
    // Sends the pending batch now. Any thread.
    void flush();
    // Waits until every flush forced so far has run, its post answered or given up, for at most
    // `timeout`; true when they have. Answers at once on the worker, where a flush runs inside its
    // call, and when there is no worker. Any thread.
    bool awaitForcedFlushes(std::chrono::milliseconds timeout);

    // ---- generic requests and the log-archive upload ----
    // The callback runs on the worker; it is never called before `init` or without a sender.
    void fullHttpPost(const std::string& authorization, std::string url, int tries, int reserved,
                      const Json& body, Callback callback);
    void fullHttpGet(std::string url, int tries, int reserved, Callback callback);
    void upLog(const UpLogInfo& info);
    // Whether a log-archive upload runs. Any thread.
    bool upLogRunning() const noexcept { return m_upLogRunning.load(); }

    // ---- test seams ----
    // Runs `task` on the worker and waits for it and for everything queued before it.
    void runOnWorkerForTesting(const std::function<void()>& task);
    // One tick of each timer, waited for.
    void heartbeatTickForTesting();
    void backlogTickForTesting();

  private:
    struct LocalBeat;

    // Hands `task` to the worker; dropped before the first `init`.
    void post(task::Runloop::Task task);
    // Hands a statistics sample's store to the worker without waking it: only the heartbeat reads
    // the samples, and its tick, which wakes the worker, runs after every store posted before it.
    void postSample(task::Runloop::Task task);
    // A change of strings or maps that the worker reads: through the worker once it exists, else at
    // once under the set-up lock.
    void applyState(std::function<void()> change);

    void gatherSystemInfo(const LogReportConfig& config);
    void heartbeatTick();
    void backlogTick();

    // The one record builder: base keys of `pri`, the room's "role", and `pridata` with the common
    // "ver", "engine", "plan" and "roomStr" (and "uid" when given). Handed to sendToServer.
    void sendRecord(int pri, const std::string& roomStr, Json pridata, std::optional<std::uint64_t> uid);
    RoomState& roomState(const std::string& roomId);
    RemoteUserSample* findRemote(const std::string& roomId, std::uint64_t uid);

    // Heartbeats (worker only).
    void localHeartBeat();
    void localHeartBeat_Channel();
    void remoteHeartBeat();
    void sampleLocal(LocalBeat& beat, const LocalWorkState& sample, const std::string& roomId,
                     bool requireRoomId, corvane::log::Site site);
    void logRoomStates(LocalBeat& beat, corvane::log::Site site);
    void logArrays(LocalBeat& beat, const std::string& roomId, corvane::log::Site site);
    void sendMainRoomRecord();
    void sendChannelRecord(const std::string& channelId, const std::string& sessionId);
    void sendRemoteRecord(const std::string& roomId, std::map<std::uint64_t, RemoteUserSample>& senders);
    void resetLocalWorkState();
    static void resetRemoteSample(RemoteUserSample& sample);
    static void clearRemoteArrays(RemoteUserSample& sample);
    static void clearLocalWorkArrays(LocalWorkArrays& arrays);

    void storeEventRecord(int pri, const EventReportInfo& info);
    void setSubscribeState(std::map<std::string, std::map<std::uint64_t, int>> LogReporter::*states,
                           std::int32_t RemoteUserSample::*field, const std::string& roomId,
                           std::uint64_t uid, int state, corvane::log::Site site);

    const Options m_options;
    std::mutex m_setupMutex;  // guards the creation of the worker and state stored before it exists

    std::atomic<bool> m_upLogRunning{false};
    std::atomic<bool> m_broadcastInChannel{false};
    std::string m_broadcastChannelId;
    std::atomic<task::Runloop*> m_runloop{nullptr};
    std::unique_ptr<LogSender> m_sender;
    LogReportConfig m_config;
    std::unique_ptr<PeriodicTimer> m_heartbeatTimer;
    std::unique_ptr<PeriodicTimer> m_backlogTimer;
    std::string m_psId;
    std::string m_sessionId;
    std::string m_streamId;  // nothing sets it: the heartbeats report it empty
    std::uint64_t m_uid = 0;
    std::string m_logupload;
    std::string m_collectorUrl;
    std::string m_os;
    std::string m_dev;
    std::string m_arch;
    std::int32_t m_engineId = 0;
    std::string m_traceId;
    std::int32_t m_netType = 0;
    std::string m_cip;  // nothing sets it
    std::string m_lip;
    std::string m_sip;  // nothing sets it
    const std::int32_t m_serv = 320;
    std::string m_agent;
    std::string m_engineName;
    std::string m_sdkVersion;
    bool m_wired = false;
    std::int64_t m_upLogStartTime = 0;
    std::atomic<std::int32_t> m_audioClipCount{0};
    std::atomic<std::int32_t> m_externalVideoFps{0};  // taken into the live sample at each tick
    LocalWorkState localWorkStateEngine_;
    LocalWorkState localWorkStateChannel_;
    LocalWorkArrays localWorkStateEngineArray_;
    LocalWorkArrays localWorkStateChannelArray_;
    std::map<std::string, std::map<std::uint64_t, int>> m_videoSubscribeStates;
    std::map<std::string, std::map<std::uint64_t, int>> m_audioSubscribeStates;
    std::map<std::string, std::map<std::uint64_t, RemoteUserSample>> m_remoteUsers;
    std::uint64_t m_connectionLostTime = 0;
    std::int32_t m_reconnectingCount = 0;
    std::set<std::uint64_t> m_videoMutedUsers;
    std::mutex m_forcedFlushMutex;  // guards the two counts of forced flushes
    std::condition_variable m_forcedFlushRan;
    std::uint64_t m_forcedFlushesAsked = 0;
    std::uint64_t m_forcedFlushesRun = 0;  // of those asked for, how many have run
    std::mutex m_pendingMutex;             // guards m_pendingRecords
    Json m_pendingRecords = Json::array();
    std::atomic<bool> m_inited{false};
    std::atomic<bool> m_released{false};
    std::map<std::string, std::string> m_channels;  // channel id -> its call id
    std::map<std::string, RoomState> m_currentRoomStateMap;
    std::atomic<std::uint64_t> m_audioOutputCount{0};
    std::atomic<std::uint64_t> m_videoOutputCount{0};
    std::atomic<std::uint64_t> m_audioRecordLongElapsedCount{0};
    std::atomic<std::int32_t> m_bizRole{0};
    std::atomic<bool> m_heartbeatEnabled{false};

    // Cadence state of the heartbeats and the flush (worker only; `init` and `release` keep it).
    std::unique_ptr<LocalBeat> m_mainBeat;
    std::unique_ptr<LocalBeat> m_channelBeat;
    int m_remoteTick = 1;
    int m_flushCall = 1;
};

}  // namespace rtc::logReport
