/*
 * Switches a remote user's video between the high and the low stream under the room lock, storing
 * the preference before looking for the user's configuration, so that a choice made too early for
 * the vendor is kept.
 */
#include <string>

#include "adapters/volc/volc_remote_video_config.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"

namespace rtc {

int VolcRtcEngine::setRemoteVideoStreamType(unsigned int uid, REMOTE_VIDEO_STREAM_TYPE streamType) {
    LOG_INFO << "uid: " << uid << ", streamType: " << streamType;
    std::lock_guard lock(m_roomMutex);
    if (m_rtcVideoEngine == nullptr || m_rtcRoom == nullptr) {
        return -1;
    }
    if (streamType != REMOTE_VIDEO_STREAM_HIGH && streamType != REMOTE_VIDEO_STREAM_LOW) {
        LOG_WARN << "invaild type. streamType = " << streamType;
        return -1;
    }
    m_remoteVideoConfig->setPreferredStreamType(uid, streamType);
    bytertc::RemoteVideoConfig config;
    if (!m_remoteVideoConfig->getRemoteVideoConfig(uid, streamType, config)) {
        LOG_WARN << "remote config not found cached wating for OnStreamAdd";
        // Here 0 means that the preference is stored; the vendor's room has not been told yet.
        return 0;
    }
    const int ret = m_rtcRoom->setRemoteVideoConfig(std::to_string(uid).c_str(), config);
    LOG_INFO << "uid = " << uid << " streamType = " << streamType << " ret = " << ret;
    return ret;
}

void VolcRtcEngine::endRemoteStreamWork() { m_streamTypeReapply.stop(); }

}  // namespace rtc
