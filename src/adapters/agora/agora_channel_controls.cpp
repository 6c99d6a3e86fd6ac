// rtc::AgoraChannelManager: role, call id, remote and local mutes, stream types, subscription and
// the application's handler.
#include <cstdint>

#include "adapters/agora/agora_channel_manager.h"
#include "adapters/agora/agora_channel_state.h"
#include "adapters/agora/agora_rtc_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

constexpr int kNoChannel = -1;
constexpr int kPublishing = 1;
constexpr int kNotPublishing = 0;

// The kinds of mute operation that telemetry records, by what is muted.
struct MuteKinds {
    int muting;
    int unmuting;
};
constexpr MuteKinds kAllRemoteVideo{.muting = 1, .unmuting = 3};
constexpr MuteKinds kAllRemoteAudio{.muting = 2, .unmuting = 4};
constexpr MuteKinds kRemoteVideo{.muting = 9, .unmuting = 11};
constexpr MuteKinds kRemoteAudio{.muting = 10, .unmuting = 12};

int kindOf(const MuteKinds& kinds, bool mute) { return mute ? kinds.muting : kinds.unmuting; }

logReport::LogReporter& reporter() { return *logReport::LogReporter::getInstance(); }

int vendorRole(int role) {
    return role == CLIENT_ROLE_BROADCASTER ? CLIENT_ROLE_BROADCASTER : CLIENT_ROLE_AUDIENCE;
}

}  // namespace

bool AgoraChannelManager::setClientRole(CLIENT_ROLE_TYPE role) {
    const int result = withChannel(
        kNoChannel, [&](agora::rtc::IChannel& channel) { return channel.setClientRole(vendorRole(role)); });
    if (role == CLIENT_ROLE_BROADCASTER) {
        reporter().setClientRole(true, m_channelId);
    }
    reporter().setRoomRole(m_channelId, role);
    LOG_INFO << "old role=" << m_clientRole << ", new role=" << static_cast<int>(role) << ", ret=" << result;
    m_clientRole = role;
    return result == 0;
}

const char* AgoraChannelManager::getChannelCallId() {
    LOG_INFO;
    m_callIdText = agora_channel::callId();
    return m_callIdText.c_str();
}

bool AgoraChannelManager::muteRemoteVideoStream(unsigned int uid, bool mute) {
    std::lock_guard lock(m_channelMutex);
    const int result = withChannel(
        kNoChannel, [&](agora::rtc::IChannel& channel) { return channel.muteRemoteVideoStream(uid, mute); });
    withOwner([&](AgoraRtcEngine& owner) { owner.remoteVideoHook(uid, mute); });
    LOG_INFO << "uid=" << uid << ", mute=" << mute << ", ret=" << result;
    // Kept whatever the vendor answered: the statistics of a muted user show no frames.
    agora_channel::setRemoteVideoMuted(uid, mute);
    withOwner([&](AgoraRtcEngine& owner) {
        owner.reportMuteOperation(m_channelId, kindOf(kRemoteVideo, mute), uid);
    });
    return result == 0;
}

bool AgoraChannelManager::muteRemoteAudioStream(unsigned int uid, bool mute) {
    std::lock_guard lock(m_channelMutex);
    const int result = withChannel(
        kNoChannel, [&](agora::rtc::IChannel& channel) { return channel.muteRemoteAudioStream(uid, mute); });
    LOG_INFO << "uid=" << uid << ", mute=" << mute << ", ret=" << result;
    withOwner([&](AgoraRtcEngine& owner) {
        owner.reportMuteOperation(m_channelId, kindOf(kRemoteAudio, mute), uid);
    });
    return result == 0;
}

void AgoraChannelManager::registerChannelEventHandler(IRTCChannelEventHandler* handler) {
    std::lock_guard lock(m_handlerMutex);
    m_channelEventHandler = handler;
    LOG_INFO << "channel eventHandler=" << reinterpret_cast<std::uintptr_t>(handler);
}

bool AgoraChannelManager::muteAllRemoteVideoStreams(bool mute) {
    std::lock_guard lock(m_channelMutex);
    const int result = withChannel(
        kNoChannel, [&](agora::rtc::IChannel& channel) { return channel.muteAllRemoteVideoStreams(mute); });
    withOwner([&](AgoraRtcEngine& owner) { owner.muteAllRemoteHook(mute, m_channelId); });
    LOG_INFO << "mute=" << mute << ", ret=" << result;
    withOwner([&](AgoraRtcEngine& owner) {
        owner.reportMuteOperation(m_channelId, kindOf(kAllRemoteVideo, mute), 0);
    });
    return result == 0;
}

bool AgoraChannelManager::muteAllRemoteAudioStreams(bool mute) {
    std::lock_guard lock(m_channelMutex);
    const int result = withChannel(
        kNoChannel, [&](agora::rtc::IChannel& channel) { return channel.muteAllRemoteAudioStreams(mute); });
    LOG_INFO << "mute=" << mute << ", ret=" << result;
    withOwner([&](AgoraRtcEngine& owner) {
        owner.reportMuteOperation(m_channelId, kindOf(kAllRemoteAudio, mute), 0);
    });
    return result == 0;
}

int AgoraChannelManager::setDefaultMuteAllRemoteAudioStreams(bool mute) {
    LOG_INFO << "mute=" << mute;
    return withChannel(kNoChannel, [&](agora::rtc::IChannel& channel) {
        return channel.setDefaultMuteAllRemoteAudioStreams(mute);
    });
}

int AgoraChannelManager::setDefaultMuteAllRemoteVideoStreams(bool mute) {
    LOG_INFO << "mute=" << mute;
    return withChannel(kNoChannel, [&](agora::rtc::IChannel& channel) {
        return channel.setDefaultMuteAllRemoteVideoStreams(mute);
    });
}

int AgoraChannelManager::muteLocalVideoStream(bool mute) {
    // Kept also without a channel: the next join publishes by it.
    m_localVideoMuted = mute;
    const int result = withChannel(
        kNoChannel, [&](agora::rtc::IChannel& channel) { return channel.muteLocalVideoStream(mute); });
    if (result == 0) {
        reporter().setPublishSubscribeVideoStates(m_channelId, mute ? kNotPublishing : kPublishing);
    }
    LOG_INFO << "Channel muteLocalVideoStream" << mute << ", ret=" << result;
    return result;
}

int AgoraChannelManager::muteLocalAudioStream(bool mute) {
    m_localAudioMuted = mute;
    const int result = withChannel(
        kNoChannel, [&](agora::rtc::IChannel& channel) { return channel.muteLocalAudioStream(mute); });
    if (result == 0) {
        reporter().setPublishSubscribeAudioStates(m_channelId, mute ? kNotPublishing : kPublishing);
    }
    LOG_INFO << "Channel muteLocalAudioStream" << mute << ", ret=" << result;
    return result;
}

int AgoraChannelManager::setRemoteVideoStreamType(unsigned int uid, REMOTE_VIDEO_STREAM_TYPE streamType) {
    LOG_INFO << "uid = " << uid << "streamType = " << static_cast<int>(streamType);
    return withChannel(kNoChannel, [&](agora::rtc::IChannel& channel) {
        return channel.setRemoteVideoStreamType(uid, streamType);
    });
}

int AgoraChannelManager::applyRemoteStreamSubscribeAdvice(unsigned int userId,
                                                          REMOTE_VIDEO_STREAM_TYPE streamType) {
    LOG_INFO << "userId = " << userId << "streamType = " << static_cast<int>(streamType);
    return withChannel(kNoChannel, [&](agora::rtc::IChannel& channel) {
        return channel.applySubscribeAdvice(userId, streamType);
    });
}

void AgoraChannelManager::setSubscribeOption(bool autoSubscribeAudio, bool autoSubscribeVideo) {
    m_subscribeAudio = autoSubscribeAudio;
    m_subscribeVideo = autoSubscribeVideo;
}

}  // namespace rtc
