// rtc::VolcChannelManager: mutes of remote and local streams, and the subscription options.
#include <string>

#include "adapters/shared/mute_bookkeeping.h"
#include "adapters/volc/volc_channel_manager.h"
#include "adapters/volc/volc_channel_text.h"
#include "adapters/volc/volc_remote_states.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"

namespace rtc {

namespace {

using corvane::adapters::MuteOperation;
using corvane::adapters::muteReportKind;

// What the remote mutes report through the state slots: a muted user as stopped by the local
// user, an unmuted decoding one as resumed by the local user.
constexpr int kStopped = 0;
// Compared with the states kept in the maps and also sent through the slots, so it has to stay in
// the numbering both use.
constexpr int kDecoding = 2;
constexpr int kReasonLocalMuted = 3;
constexpr int kReasonLocalUnmuted = 4;

// The vendor's receive switch of one remote user's stream.
void switchReceiving(bytertc::IRTCRoom& room, unsigned uid, bytertc::MediaStreamType type, bool receive) {
    // The vendor takes the user as text, so uid 42 goes out as the string 42. The local keeps that
    // text alive until the call returns.
    const std::string user = std::to_string(uid);
    if (receive) {
        room.subscribeStream(user.c_str(), type);
    } else {
        room.unsubscribeStream(user.c_str(), type);
    }
}

}  // namespace

bool VolcChannelManager::muteRemoteVideoStream(unsigned int uid, bool mute) {
    return muteRemoteStream(true, uid, mute, LOG_SITE());
}

bool VolcChannelManager::muteRemoteAudioStream(unsigned int uid, bool mute) {
    return muteRemoteStream(false, uid, mute, LOG_SITE());
}

// The order is: vendor switch, report of a stop, stored wish, report of a resume, then the owner.
// Without a room it ends at the first step with false, and the stored wish stays as it was.
bool VolcChannelManager::muteRemoteStream(bool video, unsigned uid, bool mute, corvane::log::Site site) {
    const std::string channelId = channelIdNow();
    const int done = withRoom(volc_channel::kFailure, [&](bytertc::IRTCRoom& room) {
        LOG_AT(site, corvane::log::Level::Info)
            << volc_channel::kApiTag << "channel:" << channelId << ",user: " << uid << ", mute: " << mute;
        const auto type = video ? bytertc::kMediaStreamTypeVideo : bytertc::kMediaStreamTypeAudio;
        switchReceiving(room, uid, type, !mute);
        return 0;
    });
    if (done != 0) {
        return false;
    }
    // Picked once as a pointer to member, so that the stop and the resume below go to the slot of
    // the same medium.
    const auto tellState = video ? &VolcChannelManager::slotRemoteVideoStateChanged
                                 : &VolcChannelManager::slotRemoteAudioStateChanged;
    // Reported with no lock of ours held: the application may call this channel from the report.
    if (mute) {
        (this->*tellState)(channelId, uid, kStopped, kReasonLocalMuted, 0);
    }
    bool resumed = false;
    {
        std::lock_guard lock(m_remoteStateMutex);
        const RemoteMediaMaps maps = video ? RemoteMediaMaps{m_remoteVideoState, m_remoteVideoReceive}
                                           : RemoteMediaMaps{m_remoteAudioState, m_remoteAudioReceive};
        // The wish is stored and the last state read under one lock, so no state written under
        // that lock can slip between the two. A resume is reported only after the user is marked
        // as wanted again.
        setRemoteWanted(maps, uid, !mute);
        // An unmute alone does not prove that media flows. With a last state of 2, unmuting user
        // 42 reports state 2 with reason 4; with a last state of 0 nothing is reported here.
        resumed = !mute && lastRemoteState(maps, uid) == kDecoding;
    }
    if (resumed) {
        (this->*tellState)(channelId, uid, kDecoding, kReasonLocalUnmuted, 0);
    }
    withOwner([&](VolcRtcEngine& owner) {
        // Only video has this hook; the report of the operation goes out for both media.
        if (video) {
            owner.remoteVideoHook(uid, mute);
        }
        owner.reportMuteOperation(
            channelId, muteReportKind(video ? MuteOperation::RemoteVideo : MuteOperation::RemoteAudio, mute),
            uid);
    });
    return true;
}

bool VolcChannelManager::muteAllRemoteVideoStreams(bool mute) {
    return muteAllRemoteStreams(mute, bytertc::kPausedMediaTypeVideo, LOG_SITE());
}

bool VolcChannelManager::muteAllRemoteAudioStreams(bool mute) {
    return muteAllRemoteStreams(mute, bytertc::kPausedMediaTypeAudio, LOG_SITE());
}

// Pauses or resumes the whole room in one vendor call. Unlike muteRemoteStream, it changes no
// stored wish of a single user and sends nothing through the state slots.
bool VolcChannelManager::muteAllRemoteStreams(bool mute, bytertc::PausedMediaType type,
                                              corvane::log::Site site) {
    const std::string channelId = channelIdNow();
    const int done = withRoom(volc_channel::kFailure, [&](bytertc::IRTCRoom& room) {
        // The hook and the report below name the channel by this id, so an empty one fails before
        // the vendor is told anything.
        if (channelId.empty()) {
            return volc_channel::kFailure;
        }
        LOG_AT(site, corvane::log::Level::Info) << volc_channel::kApiTag << "mute:" << mute;
        if (mute) {
            room.pauseAllSubscribedStream(type);
        } else {
            room.resumeAllSubscribedStream(type);
        }
        return 0;
    });
    if (done != 0) {
        return false;
    }
    const MuteOperation operation = type == bytertc::kPausedMediaTypeVideo ? MuteOperation::AllRemoteVideo
                                                                           : MuteOperation::AllRemoteAudio;
    withOwner([&](VolcRtcEngine& owner) {
        owner.muteAllRemoteHook(mute, channelId);
        // The user is given as 0, since the operation concerns no single one.
        owner.reportMuteOperation(channelId, muteReportKind(operation, mute), 0);
    });
    return true;
}

int VolcChannelManager::setDefaultMuteAllRemoteAudioStreams(bool mute) {
    LOG_INFO << volc_channel::kApiTag << "mute=" << mute;
    std::lock_guard lock(m_channelMutex);
    // The flag is the opposite of the argument: mute true stores is_auto_subscribe_audio as false.
    // The current room is not told, so this call changes nothing for streams already subscribed.
    m_roomConfig.is_auto_subscribe_audio = !mute;  // from the next join on
    return 0;
}

int VolcChannelManager::setDefaultMuteAllRemoteVideoStreams(bool mute) {
    LOG_INFO << volc_channel::kApiTag << "mute=" << mute;
    std::lock_guard lock(m_channelMutex);
    // As with audio, only the stored configuration changes.
    m_roomConfig.is_auto_subscribe_video = !mute;
    return 0;
}

// Takes the flags as they are, without the inversion of the two setters above, and writes the same
// fields, so the last call wins. One lock covers both writes, so a reader that holds
// m_channelMutex sees a matching pair.
void VolcChannelManager::setSubscribeOption(bool autoSubscribeAudio, bool autoSubscribeVideo) {
    LOG_INFO << "";
    std::lock_guard lock(m_channelMutex);
    m_roomConfig.is_auto_subscribe_audio = autoSubscribeAudio;
    m_roomConfig.is_auto_subscribe_video = autoSubscribeVideo;
}

int VolcChannelManager::muteLocalVideoStream(bool mute) { return muteLocalStream(true, mute, LOG_SITE()); }

int VolcChannelManager::muteLocalAudioStream(bool mute) { return muteLocalStream(false, mute, LOG_SITE()); }

// A kFailure does not mean that the call had no effect: without a room the mute flag is still
// kept, but neither the vendor nor the owner hears of it.
int VolcChannelManager::muteLocalStream(bool video, bool mute, corvane::log::Site site) {
    // Kept also when there is no room yet: the next join applies it.
    (video ? m_localVideoMuted : m_localAudioMuted) = mute;
    const std::string channelId = channelIdNow();
    const int done = withRoom(volc_channel::kFailure, [&](bytertc::IRTCRoom& room) {
        if (channelId.empty()) {
            return volc_channel::kFailure;
        }
        LOG_AT(site, corvane::log::Level::Info) << volc_channel::kApiTag << "mute: " << mute;
        if (video) {
            // Publishing is the opposite of muting: mute true passes false.
            room.publishStreamVideo(!mute);
        } else {
            room.publishStreamAudio(!mute);
        }
        return 0;
    });
    if (done != 0) {
        return volc_channel::kFailure;
    }
    withOwner([&](VolcRtcEngine& owner) {
        // Told only after the vendor's room has been given the change, so the owner gets no report
        // of a mute that is merely stored for the next join.
        corvane::adapters::reportLocalMute(owner, channelId,
                                           video ? RemoteStream::Video : RemoteStream::Audio, mute);
    });
    return 0;
}

}  // namespace rtc
