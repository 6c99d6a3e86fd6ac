// rtc::BaseRtcEngine: the common event handlers, which the adapters' event sinks call on the
// vendors' threads. Each tells the application through the guarded handler call and hands its
// records to the telemetry reporter outside the handler mutex. The event records are in
// base_rtc_engine_records.cpp.
#include <atomic>

#include "base/base_rtc_engine.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {
namespace {

using logReport::EventReportInfo;

constexpr int kInitCostFamily = 5;
constexpr int kVendorInitSubtype = 1;
constexpr int kJoinSuccess = 0;
constexpr int kFirstJoin = 0;
constexpr int kRejoin = 1;
constexpr std::uint32_t kVideo = 2;
constexpr std::uint64_t kVolumeLogPeriod = 100;
constexpr std::uint64_t kVolumeLoggedPerPeriod = 10;

std::atomic<std::uint64_t> g_volumeCalls{0};

}  // namespace

void BaseRtcEngine::onJoinChannelSuccess(const char* channel, unsigned uid, int elapsed) {
    if (channel == nullptr) {
        LOG_WARN << "channel = nullptr, uid=" << uid;
        return;
    }
    LOG_INFO << "onJoinedRoom: " << channel << ", uid: " << uid << ", elapsed:" << elapsed;
    {
        std::lock_guard lock(m_identityMutex);
        m_tokens.myUserId = uid;
    }
    const std::string room = roomId();
    reporter().joinRoom({.code = kJoinSuccess,
                         .msg = "JoinChannel_Success",
                         .roomStr = room,
                         .delay = static_cast<std::uint64_t>(static_cast<std::int64_t>(elapsed)),
                         .sessionId = callId(),
                         .streamId = m_streamId,
                         .joinType = kFirstJoin});
    const int initCost = m_initCostMs.exchange(-1);
    if (initCost > 0) {
        EventReportInfo record =
            eventRecord(kInitCostFamily, kVendorInitSubtype, room, std::to_string(initCost));
        record.uid = uid;
        reporter().reportDurationEvent(std::move(record));
    } else {
        m_initCostMs.store(initCost);
    }
    notify([&](IRTCEngineEventHandler& h) { h.onJoinedRoom(uid, channel); });
}

void BaseRtcEngine::onRejoinChannelSuccess(const char* channel, unsigned uid, int elapsed) {
    if (channel == nullptr) {
        LOG_WARN << "channel = nullptr, uid=" << uid;
        return;
    }
    reporter().joinRoom({.code = kJoinSuccess,
                         .msg = "JoinChannel_Success",
                         .roomStr = roomId(),
                         .delay = static_cast<std::uint64_t>(static_cast<std::int64_t>(elapsed)),
                         .sessionId = callId(),
                         .streamId = m_streamId,
                         .joinType = kRejoin});
    LOG_INFO << "onRejoinRoomSuccess:" << channel << ",uid:" << uid << ",elapsed:" << elapsed;
}

void BaseRtcEngine::onLeaveChannel(const RTCStats& /*stats*/) {
    notify([](IRTCEngineEventHandler& h) { h.onLeaveRoom(); });
    std::lock_guard lock(m_remoteUserMutex);
    m_remoteUserStreams.clear();
}

void BaseRtcEngine::onUserJoined(unsigned uid, int elapsed) {
    LOG_INFO << "handler callback onUserJoined: " << uid << ", elapsed:" << elapsed;
    notify([&](IRTCEngineEventHandler& h) { h.onUserJoined(uid); });
    const std::string room = roomId();
    reporter().addRemoteUser(room, uid, callId());
    userJoinedHook(uid, room);
}

void BaseRtcEngine::onUserOffline(unsigned uid) {
    LOG_INFO << "user offline uid: " << uid;
    notify([&](IRTCEngineEventHandler& h) { h.onUserOffline(uid); });
    {
        std::lock_guard lock(m_remoteUserMutex);
        m_remoteUserStreams.erase(uid);
    }
    userOfflineHook(uid);
    reporter().removeRemoteUser(roomId(), uid);
}

void BaseRtcEngine::onAudioVolumeIndication(const SpeakerVolume* speakers, unsigned count,
                                            int /*totalVolume*/) {
    const bool logged = g_volumeCalls.fetch_add(1) % kVolumeLogPeriod < kVolumeLoggedPerPeriod;
    if (speakers == nullptr) {
        return;
    }
    notify([&](IRTCEngineEventHandler& h) {
        for (unsigned i = 0; i < count; ++i) {
            const SpeakerVolume& s = speakers[i];
            const int vad = s.uid == 0 ? static_cast<int>(s.vad) : 0;
            h.onAudioVolume(s.uid, s.volume);
            h.onAudioVolume(s.uid, s.volume, vad);
            if (logged && s.uid == 0) {
                LOG_INFO << "uid:" << s.uid << ", volume:" << s.volume << ", vad:" << vad;
            } else if (logged) {
                LOG_INFO << "uid:" << s.uid << ", volume:" << s.volume;
            }
        }
    });
}

void BaseRtcEngine::onActiveSpeaker(unsigned uid) {
    notify([&](IRTCEngineEventHandler& h) { h.onActiveSpeaker(uid); });
}

void BaseRtcEngine::onNetworkQuality(unsigned uid, int txQuality, int rxQuality) {
    reporter().setNetworkQuality(uid, txQuality, rxQuality);
}

void BaseRtcEngine::onRtcStats(const RTCStats& stats) {
    notify([&](IRTCEngineEventHandler& h) { h.onRTCStats(stats); });
    reporter().setRtcStats({.duration = stats.duration,
                            .txBytes = stats.txBytes,
                            .rxBytes = stats.rxBytes,
                            .rxAudioKBitRate = stats.rxAudioKBitRate,
                            .txAudioKBitRate = stats.txAudioKBitRate,
                            .rxVideoKBitRate = stats.rxVideoKBitRate,
                            .txVideoKBitRate = stats.txVideoKBitRate,
                            .cpuAppUsage = static_cast<std::int16_t>(stats.cpuAppUsage),
                            .lastmileDelay = stats.lastmileDelay,
                            .txPacketLossRate = stats.txPacketLossRate,
                            .rxPacketLossRate = stats.rxPacketLossRate,
                            .gatewayRtt = static_cast<std::uint32_t>(stats.gatewayRtt),
                            .memoryAppUsageRatio = static_cast<float>(stats.memoryAppUsageRatio)});
}

void BaseRtcEngine::onFirstLocalVideoFrame(int width, int height, int elapsed) {
    LOG_INFO << "Resolution: " << width << "x" << height;
    notify([&](IRTCEngineEventHandler& h) { h.onFirstLocalVideoFrame(width, height); });
    const std::string room = roomId();
    reporter().startPublish({.code = 0,
                             .msg = "FirstLocalVideoFrame_Success",
                             .type = kVideo,
                             .roomStr = room,
                             .audioDelay = 0,
                             .videoDelay = static_cast<std::uint32_t>(elapsed),
                             .sessionId = callId(),
                             .streamId = m_streamId});
    reporter().setLocalVideoStats({.width = width, .height = height});
}

void BaseRtcEngine::onFirstRemoteVideoFrame(unsigned uid, int width, int height, int elapsed) {
    reporter().startPlay({.code = 0,
                          .msg = "FirstRemoteVideoFrame_Success",
                          .type = kVideo,
                          .senderId = uid,
                          .roomStr = roomId(),
                          .audioDelay = 0,
                          .videoDelay = static_cast<std::uint32_t>(elapsed)});
    notify([&](IRTCEngineEventHandler& h) { h.onFirstRemoteVideoFrame(uid, width, height); });
}

void BaseRtcEngine::onFirstLocalAudioFrame(int /*elapsed*/) {
    LOG_INFO;
    notify([](IRTCEngineEventHandler& h) { h.onFirstLocalAudioFrame(); });
}

void BaseRtcEngine::onUserMuteAudio(unsigned uid, bool muted) {
    LOG_INFO << "Audio user: " << uid << ", muted: " << muted;
    notify([&](IRTCEngineEventHandler& h) { h.onUserMuteAudio(uid, muted); });
}

void BaseRtcEngine::onLastmileQuality(int quality) {
    LOG_INFO << "onLastmileQuality quality: " << quality;
    notify(
        [&](IRTCEngineEventHandler& h) { h.onLastMileQuality(static_cast<NETWORK_QUALITY_TYPE>(quality)); });
}

void BaseRtcEngine::onRtmpStreamingStateChanged(const char* url, int state, int errCode) {
    if (url == nullptr) {
        LOG_WARN << "url is nullptr";
        return;
    }
    LOG_INFO << "url=" << url << ", state=" << state << ", errCode=" << errCode;
    notify([&](IRTCEngineEventHandler& h) {
        h.onRtmpStreamingStateChanged(url, static_cast<RTMP_STREAM_PUBLISH_STATE>(state),
                                      static_cast<RTMP_STREAM_PUBLISH_ERROR>(errCode));
    });
}

void BaseRtcEngine::onLocalVideoStats(LocalVideoStats stats) {
    notify([&](IRTCEngineEventHandler& h) { h.onLocalVideoStats(stats); });
}

}  // namespace rtc
