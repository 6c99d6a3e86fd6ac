// rtc::TTTChannelManager: role, call id, remote and local mutes, stream types, subscription and
// the application's handler.
#include <climits>
#include <cstdint>

#include "adapters/shared/mute_bookkeeping.h"
#include "adapters/ttt/ttt_channel_event_handler.h"
#include "adapters/ttt/ttt_channel_manager.h"
#include "adapters/ttt/ttt_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using corvane::adapters::MuteOperation;
using corvane::adapters::muteReportKind;

constexpr int kNoChannel = -1;
constexpr int kAbsent = INT_MIN;  // no vendor channel was there to answer
constexpr int kNotCalled = 0;
constexpr int kPublishing = 1;
constexpr int kNotPublishing = 0;
constexpr int kAllUsers = 0;

std::uintptr_t address(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

TTTRtc::UserId wide(unsigned uid) { return static_cast<TTTRtc::UserId>(uid); }

// An advice may name a third stream type that the vendor lacks; the low stream stands in for it.
constexpr int kAdvisedStream = 2;
constexpr int kLowStream = REMOTE_VIDEO_STREAM_LOW;

}  // namespace

bool TTTChannelManager::setClientRole(CLIENT_ROLE_TYPE role) {
    {
        std::lock_guard lock(m_vendor.mutex());
        LOG_INFO << "channelId:" << m_channelId << "; m_clientRole:" << m_clientRole
                 << "; roleType:" << static_cast<int>(role) << "; m_channel:" << address(m_vendor.channel());
    }
    m_clientRole = role;
    const int result =
        withChannel(kNoChannel, [&](TTTRtc::IChannel& channel) { return channel.setClientRole(role); });
    if (role == CLIENT_ROLE_BROADCASTER) {
        reporter().setClientRole(true, m_channelId);
    }
    reporter().setRoomRole(m_channelId, role);
    return result == 0;
}

const char* TTTChannelManager::getChannelCallId() {
    LOG_INFO;
    m_callIdText = tttChannelCallId();
    return m_callIdText.c_str();
}

bool TTTChannelManager::muteRemoteVideoStream(unsigned int uid, bool mute) {
    LOG_INFO << "channelId:" << m_channelId << "; uid:" << uid << "; mute:" << mute;
    std::lock_guard lock(m_channelMutex);
    const int result = withChannel(kNoChannel, [&](TTTRtc::IChannel& channel) {
        return channel.muteRemoteVideoStream(wide(uid), mute);
    });
    withOwner([&](TTTEngine& owner) {
        owner.remoteVideoHook(uid, mute);
        owner.reportMuteOperation(m_channelId, muteReportKind(MuteOperation::RemoteVideo, mute), uid);
    });
    return result == 0;
}

bool TTTChannelManager::muteRemoteAudioStream(unsigned int uid, bool mute) {
    LOG_INFO << "channelId:" << m_channelId << "; uid:" << uid << "; mute:" << mute;
    std::lock_guard lock(m_channelMutex);
    const int result = withChannel(kNoChannel, [&](TTTRtc::IChannel& channel) {
        return channel.muteRemoteAudioStream(wide(uid), mute);
    });
    withOwner([&](TTTEngine& owner) {
        owner.reportMuteOperation(m_channelId, muteReportKind(MuteOperation::RemoteAudio, mute), uid);
    });
    return result == 0;
}

// The sink of the current join follows the handler registered here from its next event on.
void TTTChannelManager::registerChannelEventHandler(IRTCChannelEventHandler* handler) {
    std::lock_guard lock(m_handlerMutex);
    LOG_INFO << "channelId:" << m_channelId << "; m_handlerCallBack:" << address(m_handlerCallBack)
             << "; eventHandler" << address(handler);
    m_handlerCallBack = handler;
}

bool TTTChannelManager::muteAllRemoteVideoStreams(bool mute) {
    std::lock_guard lock(m_channelMutex);
    const int result = withChannel(
        kAbsent, [&](TTTRtc::IChannel& channel) { return channel.muteAllRemoteVideoStreams(mute); });
    if (result == kAbsent) {
        LOG_WARN << "channel is nullptr, channelId:" << m_channelId << "; mute:" << mute;
    }
    const bool done = result == 0;
    withOwner([&](TTTEngine& owner) { owner.muteAllRemoteHook(mute, m_channelId); });
    LOG_INFO << "channelId=" << m_channelId << "mute=" << mute << ", ret=" << done;
    withOwner([&](TTTEngine& owner) {
        owner.reportMuteOperation(m_channelId, muteReportKind(MuteOperation::AllRemoteVideo, mute),
                                  kAllUsers);
    });
    return done;
}

bool TTTChannelManager::muteAllRemoteAudioStreams(bool mute) {
    std::lock_guard lock(m_channelMutex);
    const int result = withChannel(
        kAbsent, [&](TTTRtc::IChannel& channel) { return channel.muteAllRemoteAudioStreams(mute); });
    if (result == kAbsent) {
        LOG_WARN << "channel is nullptr, channelId:" << m_channelId << "; mute:" << mute;
    }
    const bool done = result == 0;
    reporter().setAllRemoteAudioMuted(m_channelId, m_uid, mute);
    withOwner([&](TTTEngine& owner) { owner.muteAllRemoteHook(mute, m_channelId); });
    LOG_INFO << "channelId=" << m_channelId << "mute=" << mute << ", ret=" << done;
    withOwner([&](TTTEngine& owner) {
        owner.reportMuteOperation(m_channelId, muteReportKind(MuteOperation::AllRemoteAudio, mute),
                                  kAllUsers);
    });
    return done;
}

// Without a vendor channel nothing was refused: 0.
int TTTChannelManager::setDefaultMuteAllRemoteAudioStreams(bool mute) {
    LOG_INFO << "channelId:" << m_channelId << "; m_subscribeAudio:" << m_subscribeAudio << "; mute:" << mute;
    return withChannel(kNotCalled, [&](TTTRtc::IChannel& channel) {
        return channel.setDefaultMuteAllRemoteAudioStreams(mute);
    });
}

int TTTChannelManager::setDefaultMuteAllRemoteVideoStreams(bool mute) {
    LOG_INFO << "channelId:" << m_channelId << "; m_subscribeVideo:" << m_subscribeVideo << "; mute:" << mute;
    return withChannel(kNotCalled, [&](TTTRtc::IChannel& channel) {
        return channel.setDefaultMuteAllRemoteVideoStreams(mute);
    });
}

// Kept also without a channel: the next join applies it.
int TTTChannelManager::muteLocalVideoStream(bool mute) {
    {
        std::lock_guard lock(m_vendor.mutex());
        LOG_INFO << "channelId:" << m_channelId << "; m_videoMuteStatus:" << m_videoMuteStatus
                 << "; mute:" << mute << "; m_channel:" << address(m_vendor.channel());
    }
    m_videoMuteStatus = mute;
    return withChannel(kNotCalled, [&](TTTRtc::IChannel& channel) {
        const int result = channel.muteLocalVideoStream(mute);
        reporter().setPublishSubscribeVideoStates(m_channelId, mute ? kNotPublishing : kPublishing);
        return result;
    });
}

int TTTChannelManager::muteLocalAudioStream(bool mute) {
    {
        std::lock_guard lock(m_vendor.mutex());
        LOG_INFO << "channelId:" << m_channelId << "; m_audioMuteStatus:" << m_audioMuteStatus
                 << "; mute:" << mute << "; m_channel:" << address(m_vendor.channel());
    }
    m_audioMuteStatus = mute;
    return withChannel(kNotCalled, [&](TTTRtc::IChannel& channel) {
        const int result = channel.muteLocalAudioStream(mute);
        reporter().setPublishSubscribeAudioStates(m_channelId, mute ? kNotPublishing : kPublishing);
        return result;
    });
}

int TTTChannelManager::setRemoteVideoStreamType(unsigned int uid, REMOTE_VIDEO_STREAM_TYPE streamType) {
    {
        std::lock_guard lock(m_vendor.mutex());
        LOG_INFO << "channelid=" << m_channelId << ", uid=" << uid
                 << ", streamType=" << static_cast<int>(streamType)
                 << ", m_channel=" << address(m_vendor.channel());
    }
    std::lock_guard lock(m_channelMutex);
    return withChannel(kNoChannel, [&](TTTRtc::IChannel& channel) {
        return channel.setRemoteVideoStreamType(wide(uid), streamType);
    });
}

int TTTChannelManager::applyRemoteStreamSubscribeAdvice(unsigned int userId,
                                                        REMOTE_VIDEO_STREAM_TYPE streamType) {
    const int type = streamType == kAdvisedStream ? kLowStream : static_cast<int>(streamType);
    LOG_INFO << "channelId:" << m_channelId << ", uid=" << userId << ", streamType=" << type;
    return withChannel(kNoChannel, [&](TTTRtc::IChannel& channel) {
        return channel.setRemoteVideoStreamType(wide(userId), type);
    });
}

void TTTChannelManager::setSubscribeOption(bool autoSubscribeAudio, bool autoSubscribeVideo) {
    m_subscribeAudio = autoSubscribeAudio;
    m_subscribeVideo = autoSubscribeVideo;
}

}  // namespace rtc
