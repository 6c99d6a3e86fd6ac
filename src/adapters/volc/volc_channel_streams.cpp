// rtc::VolcChannelManager: the remote stream type the application prefers, and the render sinks of
// this room's remote users.
#include <string>

#include "adapters/volc/volc_channel_manager.h"
#include "adapters/volc/volc_channel_text.h"
#include "adapters/volc/volc_remote_sinks.h"
#include "adapters/volc/volc_remote_video_config.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"

namespace rtc {

namespace {

// Held as int to be compared with the requested type and passed through the advice's mapping
// below.
constexpr int kBigStream = REMOTE_VIDEO_STREAM_HIGH;
constexpr int kSmallStream = REMOTE_VIDEO_STREAM_LOW;
// The advice's type that the vendor does not know; the small stream stands for it.
constexpr int kAdvisedLowest = 2;

}  // namespace

// Checks the type and the room, keeps the preference, then applies it if the user's stream is
// already known. A result of 0 can therefore mean applied or merely kept for later.
int VolcChannelManager::setRemoteVideoStreamType(unsigned int uid, REMOTE_VIDEO_STREAM_TYPE streamType) {
    LOG_INFO << "channel uid = " << uid << " streamType:" << streamType;
    // Comes first so that a type the vendor cannot use is never kept as a preference.
    if (streamType != kBigStream && streamType != kSmallStream) {
        LOG_WARN << "channel invaild type. streamType = " << streamType;
        return volc_channel::kFailure;
    }
    // Only asks whether a room exists; without one no preference is kept. The room may still go
    // before the call below, which then answers kFailure by itself.
    if (withRoom(volc_channel::kFailure, [](bytertc::IRTCRoom&) { return 0; }) != 0) {
        LOG_WARN << "channel m_channel null return";
        return volc_channel::kFailure;
    }
    // Kept until the user's stream arrives, when it is applied again.
    m_remoteVideoConfig->setPreferredStreamType(uid, streamType);
    bytertc::RemoteVideoConfig config{};
    // Not a failure: the preference is already stored and waits for the stream.
    if (!m_remoteVideoConfig->getRemoteVideoConfig(uid, streamType, config)) {
        LOG_WARN << "channel remote config not found cached wating for OnStreamAdd";
        return 0;
    }
    const std::string user = std::to_string(uid);
    // withRoom holds the channel lock throughout, so destroyRoom cannot take the room away in the
    // middle of the vendor's call.
    const int result = withRoom(volc_channel::kFailure, [&](bytertc::IRTCRoom& room) {
        return room.setRemoteVideoConfig(user.c_str(), config);
    });
    LOG_INFO << "m_channel uid = " << uid << " streamType = " << streamType << " ret = " << result;
    return result;
}

int VolcChannelManager::applyRemoteStreamSubscribeAdvice(unsigned int userId,
                                                         REMOTE_VIDEO_STREAM_TYPE streamType) {
    LOG_INFO << "channel applyRemoteStreamSubscribeAdvice userId = " << userId
             << " streamType = " << streamType;
    // Type 2 turns into the small stream, as setRemoteVideoStreamType would refuse it; other
    // values go on unchanged and are checked there.
    const int type = streamType == kAdvisedLowest ? kSmallStream : static_cast<int>(streamType);
    return setRemoteVideoStreamType(userId, static_cast<REMOTE_VIDEO_STREAM_TYPE>(type));
}

bool VolcChannelManager::addRemoteUserVideoSink(const std::string& roomId, const std::string& userId,
                                                int streamIndex) {
    LOG_INFO << volc_channel::kApiTag << "channelId:" << channelIdNow() << ", para roomId:" << roomId
             << ", uid:" << userId;
    bool attached = false;
    // Counts as a use of the owner, so ownerGoing waits for it to end. Once the owner has gone the
    // call is skipped and the answer stays false.
    withOwner([&](VolcRtcEngine& owner) {
        std::lock_guard lock(m_engineMutex);
        attached =
            m_rtcVideo != nullptr && attachRemoteVideoSink(owner, *m_rtcVideo, roomId, userId, streamIndex);
    });
    return attached;
}

bool VolcChannelManager::removeRemoteUserVideoSink(const std::string& roomId, const std::string& userId,
                                                   int streamIndex) {
    LOG_INFO << volc_channel::kApiTag << "channelId:" << channelIdNow() << ", para roomId:" << roomId
             << ", uid:" << userId;
    // Detaching needs no owner, only the engine, which the lock keeps from being cleared until the
    // sink is off.
    std::lock_guard lock(m_engineMutex);
    return m_rtcVideo != nullptr && detachRemoteVideoSink(*m_rtcVideo, roomId, userId, streamIndex);
}

}  // namespace rtc
