// rtc::TTTEngine: the device-manager getters, volumes, dual streams, remote stream selection,
// mirroring, sync, the server address, the business role, the encoded-frame switch, and the
// operations that this engine type answers without its vendor.
#include <new>
#include <utility>

#include "adapters/shared/text.h"
#include "adapters/ttt/ttt_device_managers.h"
#include "adapters/ttt/ttt_engine.h"
#include "common/log.h"

namespace rtc {
namespace {

constexpr int kFailed = -1;
constexpr int kNotSupported = -3;
constexpr int kBasicFeature = 0;
constexpr int kMirrored = 1;
constexpr int kNotMirrored = 2;
// Subscribe advice may name a stream this vendor does not have; the low stream stands in for it.
constexpr int kAdvisedLowestStream = 2;

using corvane::adapters::orEmpty;

TTTRtc::UserId vendorUid(unsigned uid) noexcept { return static_cast<TTTRtc::UserId>(uid); }

// Replaces the manager in `slot` by `made`, when one was made.
template <typename Manager>
void replaceManager(Manager*& slot, Manager* made) {
    if (made != nullptr) {
        delete std::exchange(slot, made);
    }
}

}  // namespace

IPlayoutManager* TTTEngine::getNewPlayoutManager() {
    if (m_playoutManager == nullptr) {
        return nullptr;
    }
    replaceManager<IPlayoutManager>(m_playoutManager, new (std::nothrow) CTTTPlayoutManager(m_rtcEngine));
    return m_playoutManager;
}

IMicManager* TTTEngine::getNewMicManager() {
    if (m_micManager == nullptr) {
        return nullptr;
    }
    replaceManager<IMicManager>(m_micManager, new (std::nothrow) CTTTAudInputManager(m_rtcEngine));
    return m_micManager;
}

IVideoDeviceManager* TTTEngine::getNewVideoDeviceManager() {
    // Unlike the getters above, this one makes a manager also when none was held, and holds none
    // when it could not make one.
    IVideoDeviceManager* made = new (std::nothrow) CTTTCameraManager(m_rtcEngine);
    delete std::exchange(m_videoDeviceManager, made);
    if (made != nullptr) {
        LOG_INFO << "get New VideoDeviceManager success";
    }
    return m_videoDeviceManager;
}

bool TTTEngine::enableAudioVolumeIndication(int interval) {
    return m_rtcEngine != nullptr && m_rtcEngine->enableAudioVolumeIndication(interval) == 0;
}

int TTTEngine::adjustRecordingSignalVolume(int volume) {
    LOG_INFO << "volume = " << volume;
    return m_rtcEngine != nullptr ? m_rtcEngine->adjustRecordingSignalVolume(volume) : kFailed;
}

int TTTEngine::adjustPlaybackSignalVolume(int volume) {
    return m_rtcEngine != nullptr ? m_rtcEngine->adjustPlaybackSignalVolume(volume) : kFailed;
}

void TTTEngine::setDualStreamParameter(int width, int height, int bitrate, int framerate) {
    LOG_INFO << "width: " << width << "height: " << height << "bitrate: " << bitrate
             << "framerate: " << framerate;
    if (m_rtcEngine != nullptr) {
        m_rtcEngine->setLowStreamParameters(width, height, bitrate, framerate);
    }
}

int TTTEngine::enableDualStreamMode(bool enabled) {
    LOG_INFO << "enabled = " << enabled;
    return m_rtcEngine != nullptr ? m_rtcEngine->enableDualStreamMode(enabled) : kFailed;
}

int TTTEngine::setRemoteVideoStreamType(unsigned int uid, REMOTE_VIDEO_STREAM_TYPE streamType) {
    LOG_INFO << "uid = " << uid << "streamType = " << streamType;
    return m_rtcEngine != nullptr ? m_rtcEngine->setRemoteVideoStreamType(vendorUid(uid), streamType)
                                  : kFailed;
}

int TTTEngine::applyRemoteStreamSubscribeAdvice(unsigned int userId, REMOTE_VIDEO_STREAM_TYPE streamType) {
    const int type = streamType == kAdvisedLowestStream ? REMOTE_VIDEO_STREAM_LOW : streamType;
    LOG_INFO << "userId = " << userId << "streamType = " << type;
    return m_rtcEngine != nullptr ? m_rtcEngine->setRemoteVideoStreamType(vendorUid(userId), type) : kFailed;
}

int TTTEngine::setRemoteSubscribeFallbackOption(int option) {
    LOG_INFO << "option = " << option;
    return m_rtcEngine != nullptr ? m_rtcEngine->setRemoteSubscribeFallbackOption(option) : kFailed;
}

void TTTEngine::setRemoteMirror(unsigned int userID, bool isMirror) {
    const int code = m_rtcEngine != nullptr ? m_rtcEngine->setRemoteVideoMirrorMode(
                                                  vendorUid(userID), isMirror ? kMirrored : kNotMirrored)
                                            : 0;
    LOG_INFO << "mirror: " << isMirror << ", ret:" << code;
}

int TTTEngine::setAVSyncSource(unsigned int userId) {
    const std::string room = roomId();
    LOG_INFO << "setAVSyncSource channelId:" << room << ",UserId:" << userId;
    return m_rtcEngine != nullptr ? m_rtcEngine->setAVSyncSource(room.c_str(), vendorUid(userId)) : kFailed;
}

int TTTEngine::setServerAddr(const char* addr, unsigned short port) {
    LOG_INFO << "setServerAddr,addr: " << orEmpty(addr) << " port:" << port;
    return m_rtcEngine != nullptr ? m_rtcEngine->setServerAddress(orEmpty(addr), port) : kFailed;
}

int TTTEngine::setBusinessUserRole(int userRole) {
    LOG_INFO << "UserRole" << userRole;
    return m_rtcEngine != nullptr ? m_rtcEngine->setBusinessUserRole(userRole) : 0;
}

void TTTEngine::SetEncodeFrameCallback(bool callback) {
    LOG_INFO << "SetEncodeFrameCallback: " << callback;
    if (m_rtcEngine != nullptr) {
        m_rtcEngine->enableEncodedFrameCallback(callback);
    }
}

int TTTEngine::setRotationApplied(bool bRotation) {
    LOG_INFO << "bRotation = " << bRotation;
    return kFailed;
}

int TTTEngine::setRemoteUserPriority(unsigned int uid, int userPriority) {
    LOG_INFO << "uid=" << uid << " userPriority=" << userPriority;
    return kFailed;
}

int TTTEngine::checkFeatureSupport(int feature) {
    LOG_INFO << "feature=" << feature;
    return feature == kBasicFeature ? 0 : kNotSupported;
}

int TTTEngine::getEngineType() {
    LOG_INFO;
    return kFailed;
}

bool TTTEngine::parseToken(const char*, unsigned long long&, unsigned long long&) { return false; }

void TTTEngine::setSubscribeOption(bool autoSubscribeAudio, bool autoSubscribeVideo) {
    m_autoSubscribeAudio = autoSubscribeAudio;
    m_autoSubscribeVideo = autoSubscribeVideo;
}

void TTTEngine::disableAutoControlMicrophone() { LOG_INFO << "disableAutoControlMicrophone"; }

}  // namespace rtc
