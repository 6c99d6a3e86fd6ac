// rtc::VolcRtcVideoMulti: the second engine of a relay into one other room. It captures nothing: the
// main engine pushes its camera pictures and recorded audio into it.
#include "adapters/volc/volc_rtc_video_multi.h"

#include <cstring>

#include "common/log.h"

namespace rtc {
namespace {

constexpr int kRefused = -1;
// The relay engine must neither open the microphone nor play anything itself.
constexpr const char* kRelayEngineParameters =
    R"({"rtc.autoaudiocapture":false,"rtc.enable_play_aux":false})";
constexpr int kRelayRoomProfile = 18;
// Set once in init() for the main stream: 320 x 240 at 15 pictures a second, about one every 67
// ms.
constexpr bytertc::VideoEncoderConfig kRelayEncoder{.width = 320, .height = 240, .frame_rate = 15};

}  // namespace

VolcRtcVideoMulti::VolcRtcVideoMulti() { LOG_INFO << ""; }

// Harmless after destroy(): both pointers are null by then, so destroyVendor() finds nothing left
// to free.
VolcRtcVideoMulti::~VolcRtcVideoMulti() {
    LOG_INFO << "";
    // An owner that never called destroy() still frees the vendor's objects.
    std::lock_guard lock(m_mutex);
    destroyVendor();
}

int VolcRtcVideoMulti::init(const char* appId) {
    LOG_INFO << "appid:" << (appId != nullptr ? appId : "");
    std::lock_guard lock(m_mutex);
    // A repeated call keeps the existing engine, and its appId is ignored.
    if (m_rtcVideo != nullptr) {
        LOG_INFO << "has init.";
        return 0;
    }
    m_rtcVideo = bytertc::createRTCVideoMulti(appId != nullptr ? appId : "", this, kRelayEngineParameters);
    // The member stays null, so joinRoom() and both push methods keep refusing until an init()
    // succeeds.
    if (m_rtcVideo == nullptr) {
        return kRefused;
    }
    // Both sources are switched to external, because the frames come from pushVideoFrame() and
    // pushAudioFrame() and not from a device. This happens before any room can exist, since
    // joinRoom() needs the engine made here.
    m_rtcVideo->setVideoSourceType(bytertc::kStreamIndexMain, bytertc::kVideoSourceTypeExternal);
    m_rtcVideo->setAudioSourceType(bytertc::kAudioSourceTypeExternal);
    m_rtcVideo->setVideoEncoderConfig(bytertc::kStreamIndexMain, kRelayEncoder);
    return 0;
}

int VolcRtcVideoMulti::joinRoom(const std::string& token, const std::string& roomId,
                                const std::string& userId) {
    std::lock_guard lock(m_mutex);
    if (m_rtcVideo == nullptr) {
        return kRefused;
    }
    LOG_INFO << "room_id:" << roomId << " uid:" << userId;
    // The old room goes first, so at most one relay room exists at a time. If the new one cannot
    // be created, the object is left without a room; the old one is not brought back.
    destroyRoom();
    m_rtcRoom.reset(m_rtcVideo->createRTCRoom(roomId.c_str()));
    if (m_rtcRoom == nullptr) {
        LOG_WARN << "createRTCRoom failed, room_id:" << roomId;
        return kRefused;
    }
    // Attached before the join, so that the events of the join itself already reach this object.
    m_rtcRoom->setRTCRoomEventHandler(this);
    const bytertc::UserInfo user{.uid = userId.c_str(), .extra_info = ""};
    // The mutes go with the join, so that not one frame of a muted stream is published.
    const bytertc::RTCRoomConfig config{
        .room_profile_type = kRelayRoomProfile,
        .is_auto_publish_audio = !m_audioMuted,
        .is_auto_publish_video = !m_videoMuted,
        .is_auto_subscribe_audio = false,
        .is_auto_subscribe_video = false,
    };
    // The room is kept whatever the result is. After a failed join isInRoom() is still true and
    // pushes still reach the engine, until leaveRoom(), destroy() or another joinRoom() removes
    // the room.
    const int ret = m_rtcRoom->joinRoom(token.c_str(), user, config);
    LOG_INFO << " ret:" << ret;
    return ret;
}

int VolcRtcVideoMulti::leaveRoom() {
    std::lock_guard lock(m_mutex);
    if (m_rtcVideo == nullptr) {
        return kRefused;
    }
    LOG_INFO << "";
    // Only the room goes; m_rtcVideo stays, so a later joinRoom() needs no new init(). Without a
    // room this does nothing and 0 is still returned.
    destroyRoom();
    return 0;
}

void VolcRtcVideoMulti::destroy() {
    LOG_INFO << "";
    {
        // The inner block ends the lock before the closing log line is written.
        std::lock_guard lock(m_mutex);
        destroyVendor();
    }
    LOG_INFO << "";
}

bool VolcRtcVideoMulti::isInRoom() {
    std::lock_guard lock(m_mutex);
    return m_rtcVideo != nullptr && m_rtcRoom != nullptr;
}

void VolcRtcVideoMulti::muteLocalAudio(bool mute) {
    LOG_INFO << " mute: " << mute;
    std::lock_guard lock(m_mutex);
    // Stored before the room is looked for, because joinRoom() reads it for the next room; an
    // existing room is also switched at once. Both happen under the lock, so a join on another
    // thread cannot miss the change.
    m_audioMuted = mute;
    if (m_rtcVideo != nullptr && m_rtcRoom != nullptr) {
        m_rtcRoom->publishStreamAudio(!mute);
    }
}

void VolcRtcVideoMulti::muteLocalVideo(bool mute) {
    LOG_INFO << " mute: " << mute;
    std::lock_guard lock(m_mutex);
    m_videoMuted = mute;
    if (m_rtcVideo != nullptr && m_rtcRoom != nullptr) {
        m_rtcRoom->publishStreamVideo(!mute);
    }
}

// Copies the samples into m_audioBuffer, builds a vendor frame from them and pushes that, so the
// caller's frame is only read. The lock is held throughout, which keeps the engine alive during
// the push and the buffer from being shared by two pushes.
int VolcRtcVideoMulti::pushAudioFrame(bytertc::IAudioFrame& frame) {
    std::lock_guard lock(m_mutex);
    if (m_rtcVideo == nullptr || m_rtcRoom == nullptr) {
        return kRefused;
    }
    const int size = frame.dataSize();
    if (size <= 0 || frame.data() == nullptr) {
        return kRefused;
    }
    // The buffer is kept while frames have the same size and replaced on any change, smaller or
    // larger. For example, 10 ms of 48 kHz mono 16-bit audio is 960 bytes, so a steady run of such
    // frames allocates it once.
    if (m_audioBuffer == nullptr || m_audioBufferSize != size) {
        m_audioBuffer = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size));
        m_audioBufferSize = size;
    }
    std::memcpy(m_audioBuffer.get(), frame.data(), static_cast<std::size_t>(size));
    const bytertc::AudioFrameBuilder builder{
        .sample_rate = frame.sampleRate(),
        .channel = frame.channel(),
        .timestamp_us = 0,
        .data = m_audioBuffer.get(),
        .data_size = size,
        .deep_copy = true,
    };
    // VolcPtr gives the built frame back through release() when the method returns, whether or not
    // the push succeeded.
    const VolcPtr<bytertc::IAudioFrame> copy(bytertc::buildAudioFrame(builder));
    if (copy == nullptr) {
        return kRefused;
    }
    return m_rtcVideo->pushExternalAudioFrame(copy.get());
}

// Unlike audio, the picture is passed on without a copy made here. The lock keeps destroy() from
// freeing the engine during the push.
int VolcRtcVideoMulti::pushVideoFrame(bytertc::IVideoFrame* frame) {
    std::lock_guard lock(m_mutex);
    if (m_rtcVideo == nullptr || m_rtcRoom == nullptr || frame == nullptr) {
        return kRefused;
    }
    return m_rtcVideo->pushExternalVideoFrame(frame);
}

// Does nothing without a room, so callers need not check first. m_mutex is not recursive: the
// caller holds it, and it must not be taken again here.
void VolcRtcVideoMulti::destroyRoom() {
    if (m_rtcVideo == nullptr || m_rtcRoom == nullptr) {
        return;
    }
    // Destroying the room ends the membership: no separate leave is sent.
    m_rtcRoom->setRTCRoomEventHandler(nullptr);
    m_rtcRoom.reset();
}

void VolcRtcVideoMulti::destroyVendor() {
    // The room must go before the engine that created it, and also because destroyRoom() returns
    // early once m_rtcVideo is null, which would leave the room behind.
    destroyRoom();
    if (m_rtcVideo != nullptr) {
        bytertc::destroyRTCVideoMulti(m_rtcVideo);
        m_rtcVideo = nullptr;
    }
}

// The handlers from here on only log: they take no lock and touch no member. Keep it so, because
// the methods above call the vendor with m_mutex held, and a handler waiting for that mutex could
// block such a call.
void VolcRtcVideoMulti::onWarning(int warn) { LOG_WARN << "IRTCVideoEventHandler::onWarning " << warn; }

void VolcRtcVideoMulti::onError(int err) { LOG_ERROR << "IRTCVideoEventHandler::onError " << err; }

void VolcRtcVideoMulti::onConnectionStateChanged(bytertc::ConnectionState state) {
    LOG_INFO << "bytertc::ConnectionState = " << static_cast<int>(state);
}

void VolcRtcVideoMulti::onAudioDeviceStateChanged(const char* deviceId, int deviceType, int deviceState,
                                                  int deviceError) {
    LOG_INFO << "device_id = " << (deviceId != nullptr ? deviceId : "") << " device_type: " << deviceType
             << " device_state: " << deviceState << " device_error:" << deviceError;
}

void VolcRtcVideoMulti::onMediaDeviceWarning(const char* deviceId, int deviceType, int warning) {
    LOG_INFO << "device_id = " << (deviceId != nullptr ? deviceId : "") << " device_type: " << deviceType
             << " device_waring:" << warning;
}

void VolcRtcVideoMulti::onLocalAudioStateChanged(int state, int error) {
    LOG_INFO << "state:" << state << ", error=" << error;
}

void VolcRtcVideoMulti::onUserStartAudioCapture(const char* roomId, const char* userId) {
    // Ids may arrive as null, and streaming a null char pointer is undefined, hence the fallback
    // to an empty text.
    LOG_INFO << "roomid" << (roomId != nullptr ? roomId : "") << " user id"
             << (userId != nullptr ? userId : "");
}

void VolcRtcVideoMulti::onUserStopAudioCapture(const char* roomId, const char* userId) {
    LOG_INFO << "roomid" << (roomId != nullptr ? roomId : "") << " user id"
             << (userId != nullptr ? userId : "");
}

void VolcRtcVideoMulti::onFirstLocalAudioFrame(bytertc::StreamIndex index) {
    LOG_INFO << "bytertc::StreamIndex = " << static_cast<int>(index);
}

void VolcRtcVideoMulti::onRoomStateChanged(const char* roomId, const char* uid, int state,
                                           const char* extraInfo) {
    LOG_INFO << "user_id: " << (uid != nullptr ? uid : "")
             << ", room_id: " << (roomId != nullptr ? roomId : "") << " state: " << state << "extra_info"
             << (extraInfo != nullptr ? extraInfo : "");
}

void VolcRtcVideoMulti::onLeaveRoom(const bytertc::RoomStats& /*stats*/) { LOG_INFO << "onLeaveRoom: "; }

void VolcRtcVideoMulti::onTokenWillExpire() { LOG_WARN << "token will expire"; }

void VolcRtcVideoMulti::onUserJoined(const bytertc::UserInfo& userInfo, int elapsed) {
    LOG_INFO << "uid: " << (userInfo.uid != nullptr ? userInfo.uid : "") << "elapsed: " << elapsed;
}

void VolcRtcVideoMulti::onUserLeave(const char* uid, int reason) {
    LOG_INFO << "uid: " << (uid != nullptr ? uid : "") << ", reason: " << reason;
}

}  // namespace rtc
