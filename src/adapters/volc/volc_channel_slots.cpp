// rtc::VolcChannelManager: the slots of the engine's signals, which every channel receives for
// every room other than the main room, on the vendor's threads.
#include <string>
#include <string_view>

#include "adapters/volc/volc_channel_manager.h"
#include "adapters/volc/volc_channel_text.h"
#include "adapters/volc/volc_remote_states.h"
#include "common/log.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using volc_channel::kSlotTag;

// The signals carry states and reasons as plain int, so the enum values are held as int too and
// compare or pass on without casts.
constexpr int kDecoding = REMOTE_VIDEO_STATE_DECODING;
constexpr int kFrozen = REMOTE_VIDEO_STATE_FROZEN;
constexpr int kReasonRemoteUnmuted = REMOTE_AUDIO_REASON_REMOTE_UNMUTED;
constexpr int kConnected = CONNECTION_STATE_CONNECTED;
constexpr int kDisconnected = CONNECTION_STATE_DISCONNECTED;

logReport::LogReporter& reporter() { return *logReport::LogReporter::getInstance(); }

// A free function, since audio has no buffering state to update: each audio report that the filter
// lets through reaches the handler as it is, frozen ones included.
void tellRemoteAudioState(IRTCChannelEventHandler& handler, const std::string& roomId, unsigned uid,
                          const RemoteStateReport& report, int elapsed) {
    handler.onRemoteAudioStateChanged(roomId.c_str(), uid, static_cast<REMOTE_AUDIO_STATE>(report.state),
                                      static_cast<REMOTE_AUDIO_STATE_REASON>(report.reason), elapsed);
}

}  // namespace

// Runs for the engine's signal and also for a video follow-up from followRemoteState. Nothing here
// remembers earlier frames, so each call that passes the room check tells the handler and records
// a start. The signal's last argument is ignored and the handler gets 0 as elapsed.
void VolcChannelManager::slotFirstRemoteVideoFrame(std::string roomId, unsigned uid, int width, int height,
                                                   int) {
    // The same signal reaches the channels of other rooms as well; without this check each of them
    // would tell its own handler about this user.
    if (roomId != channelIdNow()) {
        return;
    }
    LOG_INFO << kSlotTag << "channelId: " << roomId << ", uid:" << uid << ",width:" << width
             << ",height:" << height;
    withHandler([&](IRTCChannelEventHandler& handler) {
        handler.onFirstRemoteVideoFrame(roomId.c_str(), uid, width, height, 0);
    });
    // Recorded outside withHandler, so the start is reported even when no handler is set or the
    // gate refuses entry. Type 2 is the video start; the audio slot uses 1.
    reporter().startPlay(
        {.code = 0, .msg = "StartPlay_Success", .type = 2, .senderId = uid, .roomStr = roomId});
}

// The audio counterpart, reached by the signal and by followRemoteState. Unlike the video slot it
// hands the elapsed value on to the handler.
void VolcChannelManager::slotFirstRemoteAudioFrame(std::string roomId, unsigned uid, int elapsed) {
    if (roomId != channelIdNow()) {
        return;
    }
    LOG_INFO << kSlotTag << "room_id: " << roomId << ", uid:" << uid;
    withHandler([&](IRTCChannelEventHandler& handler) {
        handler.onFirstRemoteAudioFrame(roomId.c_str(), uid, elapsed);
    });
    reporter().startPlay(
        {.code = 0, .msg = "StartPlay_Success", .type = 1, .senderId = uid, .roomStr = roomId});
}

void VolcChannelManager::slotRemoteAudioStateChanged(std::string roomId, unsigned uid, int state, int reason,
                                                     int elapsed) {
    // Logged before the room check, so the log of one channel also shows signals meant for others.
    LOG_INFO << kSlotTag << "roomid:" << roomId << ",uid:" << uid << ",state:" << state
             << ",reason:" << reason;
    if (roomId == channelIdNow()) {
        // LOG_SITE() is taken here and passed down, so lines written by the shared helpers carry
        // the place of this slot.
        remoteStateChanged(false, roomId, uid, state, reason, elapsed, LOG_SITE());
    }
}

void VolcChannelManager::slotRemoteVideoStateChanged(std::string roomId, unsigned uid, int state, int reason,
                                                     int elapsed) {
    LOG_INFO << kSlotTag << "roomid: " << roomId << ",uid: " << uid << ",state: " << state
             << ",reason: " << reason;
    if (roomId == channelIdNow()) {
        remoteStateChanged(true, roomId, uid, state, reason, elapsed, LOG_SITE());
    }
}

// Joins both media on one path: filter under the state lock, tell the handler inside its gate,
// then run the follow-up. An event the filter holds back ends here, with neither a callback nor a
// follow-up.
void VolcChannelManager::remoteStateChanged(bool video, const std::string& roomId, unsigned uid, int state,
                                            int reason, int elapsed, corvane::log::Site site) {
    // After this line only the state and reason inside the report are used, not the raw arguments,
    // so whatever the filter settles on is what the handler and the follow-up both see.
    const RemoteStateReport report = filterRemoteState(video, uid, state, reason);
    if (!report.report) {
        return;
    }
    withHandler([&](IRTCChannelEventHandler& handler) {
        if (video) {
            tellRemoteVideoState(handler, roomId, uid, report, elapsed, site);
        } else {
            tellRemoteAudioState(handler, roomId, uid, report, elapsed);
        }
    });
    // The follow-ups run with no lock of ours held, each once for this event; the engine makes none
    // for a channel's room.
    followRemoteState(video, roomId, uid, report);
}

// Each medium has its own pair of state and receive records, all under m_remoteStateMutex. The
// lock ends with the return, so the application's handler is called without it and may take its
// time.
RemoteStateReport VolcChannelManager::filterRemoteState(bool video, unsigned uid, int state, int reason) {
    std::lock_guard lock(m_remoteStateMutex);
    return video ? filterRemoteVideoState({m_remoteVideoState, m_remoteVideoReceive}, uid, state, reason)
                 : filterRemoteAudioState({m_remoteAudioState, m_remoteAudioReceive}, uid, state, reason);
}

// Runs inside the gate that remoteStateChanged entered. The state is told first and a change of
// buffering after it, so an application hears of decoding before it hears that buffering ended.
void VolcChannelManager::tellRemoteVideoState(IRTCChannelEventHandler& handler, const std::string& roomId,
                                              unsigned uid, const RemoteStateReport& report, int elapsed,
                                              corvane::log::Site site) {
    // A frozen picture is told as buffering only.
    if (report.state != kFrozen) {
        handler.onRemoteVideoStateChanged(roomId.c_str(), uid,
                                          static_cast<RTC_REMOTE_VIDEO_STATE>(report.state),
                                          static_cast<RTC_REMOTE_VIDEO_STATE_REASON>(report.reason), elapsed);
    }
    BufferingChange buffering = BufferingChange::None;
    {
        // Held for the update alone; the log line and the callback below work from the copied
        // result.
        std::lock_guard lock(m_remoteStateMutex);
        buffering = updateVideoBuffering(m_videoBuffering, uid, report.state);
    }
    // A state that neither starts nor ends buffering for this user stops here.
    if (buffering == BufferingChange::None) {
        return;
    }
    const bool started = buffering == BufferingChange::Started;
    // Read once, so the logged time and the one given to the handler agree.
    const auto now = static_cast<long long>(getCurrentTimeMs());
    LOG_AT(site, corvane::log::Level::Info) << "uid: " << uid << " timestampInMs:" << now
                                            << (started ? " buffering start..." : " buffering end.");
    handler.onVideoBufferingStateChanged(uid, started ? VIDEO_BUFFERING_START : VIDEO_BUFFERING_END, now);
}

void VolcChannelManager::followRemoteState(bool video, const std::string& roomId, unsigned uid,
                                           const RemoteStateReport& report) {
    switch (followUpOf(report.state, report.reason, true)) {
        case StateFollowUp::None:
            break;
        case StateFollowUp::FirstFrame:
            if (video) {
                // A state event carries no picture size, so the fixed follow-up width and height
                // stand in for it.
                slotFirstRemoteVideoFrame(channelIdNow(), uid, kFollowUpFrameWidth, kFollowUpFrameHeight, 0);
            } else {
                slotFirstRemoteAudioFrame(roomId, uid, 0);
            }
            break;
        // Each call passes through its slot again, with the filter, the handler and a possible
        // follow-up of its own. The nesting stops once the filter holds an event back or
        // followUpOf answers something other than Restart, so a change to either must keep
        // kFollowUpReason from restarting without end.
        case StateFollowUp::Restart: {
            // Told as starting and then decoding, which brings the first frame.
            const auto restart = video ? &VolcChannelManager::slotRemoteVideoStateChanged
                                       : &VolcChannelManager::slotRemoteAudioStateChanged;
            (this->*restart)(roomId, uid, kFollowUpStarting, kFollowUpReason, 0);
            (this->*restart)(roomId, uid, kFollowUpDecoding, kFollowUpReason, 0);
            break;
        }
    }
}

void VolcChannelManager::slotConnectionStateChanged(int state, int reason) {
    LOG_INFO << kSlotTag << "state:" << state << ",reason:" << reason;
    // The signal names no room, so each channel reports it under its own id. The copy keeps the
    // text behind c_str() alive during the callback even if setInfo replaces the id.
    const std::string channelId = channelIdNow();
    withHandler([&](IRTCChannelEventHandler& handler) {
        handler.onConnectionStateChanged(channelId.c_str(), static_cast<RTC_CONNECTION_STATE_TYPE>(state),
                                         static_cast<CONNECTION_CHANGED_REASON_TYPE>(reason));
    });
    // Only these two states move the flag that trackStalls reads; any other leaves it as it was.
    // The handler has already been told by then.
    if (state == kConnected) {
        setConnected(true);
    } else if (state == kDisconnected) {
        setConnected(false);
    }
}

void VolcChannelManager::slotVideoSizeChanged(std::string roomId, unsigned uid, int width, int height,
                                              int rotation) {
    const std::string channelId = channelIdNow();
    // Tested before the room, so the local picture's size is recorded under this channel's id
    // whatever room the signal names.
    if (uid == uidNow()) {
        LOG_INFO << kSlotTag << "local uid:" << uid << ",width:" << width << ", height:" << height
                 << ", rotation:" << rotation;
        reporter().setVideoSize(channelId, uid, width, height, rotation);
        return;
    }
    if (roomId != channelId) {
        return;
    }
    LOG_INFO << kSlotTag << "roomid:" << roomId << "uid:" << uid << ",width:" << width
             << ", height:" << height << ", rotation:" << rotation;
    reporter().setVideoSize(roomId, uid, width, height, rotation);
    // A rotated picture also counts as a sign of decoding. The made-up event takes the normal
    // slot, so the filter still decides whether it is told: rotation 90 raises it, rotation 0 ends
    // after the size report.
    if (rotation != 0) {
        LOG_INFO << "simulation slotRemoteVideoStateChanged;" << roomId << ",uid: " << uid
                 << ",state:" << kDecoding << ",reason:" << kReasonRemoteUnmuted;
        slotRemoteVideoStateChanged(roomId, uid, kDecoding, kReasonRemoteUnmuted, 0);
    }
}

// Only keeps the latest sample, replacing the one before; onRoomStats reads it when the room's own
// statistics arrive.
void VolcChannelManager::slotSysStats(bytertc::SysStats stats) {
    std::lock_guard lock(m_sysStatsMutex);
    m_cpuAppUsage = stats.cpu_app_usage;
    m_cpuTotalUsage = stats.cpu_total_usage;
    m_memoryAppUsage = stats.memory_usage;
    m_memoryAppUsageRatio = stats.memory_ratio;
    m_memoryTotalUsageRatio = stats.total_memory_ratio;
}

void VolcChannelManager::slotSEIMessageReceived(std::string roomId, unsigned uid, std::string message) {
    // A probe for a room: the call answers 0 when there is one and kFailure when there is none. It
    // holds nothing afterwards.
    if (withRoom(volc_channel::kFailure, [](bytertc::IRTCRoom&) { return 0; }) != 0) {
        return;
    }
    const std::string channelId = channelIdNow();
    if (message.empty() || roomId != channelId) {
        return;
    }
    const int length = static_cast<int>(message.size());
    // The first two kinds return from within the switch, readable or not, so only the other two
    // reach the log line at the end.
    switch (message::kindOf(message.data(), length)) {
        case message::MessageKind::SeiTimestamp:
            if (const auto timeMs = message::readSeiTimestamp(message.data(), length)) {
                withHandler([&](IRTCChannelEventHandler& handler) {
                    handler.onSeiTimestampArrived(channelId.c_str(), uid, *timeMs);
                });
                // Set outside withHandler, so the sent and received times are kept even when no
                // handler takes the event.
                m_seiTimePoint.setReceived(static_cast<std::int64_t>(*timeMs),
                                           static_cast<std::int64_t>(getCurrentTimeMs()));
            }
            return;
        case message::MessageKind::StreamMessage:
            // More than the sender's buffer holds is no message of ours.
            if (message.size() <= message::kStreamBufferSize) {
                deliverStreamMessage(roomId, uid, message, LOG_SITE());
            }
            return;
        case message::MessageKind::RtcMessage:
        case message::MessageKind::Unknown:
            break;
    }
    LOG_INFO << kSlotTag << "uid:" << uid << ", roomId:" << roomId << ", message:" << message;
}

// The bytes handed to the handler are good only during the callback, so an application must copy
// what it keeps. The length travels with them because a payload may hold zero bytes.
void VolcChannelManager::deliverStreamMessage(const std::string& roomId, unsigned uid,
                                              const std::string& message, corvane::log::Site site) {
    const auto payload = message::readStreamMessage(message.data(), static_cast<int>(message.size()));
    if (!payload) {
        return;
    }
    LOG_AT(site, corvane::log::Level::Info)
        << kSlotTag << "uid:" << uid << ", roomId:" << roomId
        << ", message:" << std::string_view(payload->bytes.data(), static_cast<std::size_t>(payload->length));
    withHandler([&](IRTCChannelEventHandler& handler) {
        handler.onStreamMessage(uid, payload->bytes.data(), static_cast<unsigned>(payload->length));
    });
}

}  // namespace rtc
