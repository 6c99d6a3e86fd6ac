// rtc::VolcChannelManager: the remote stream type the application prefers, and the render sinks of
// this room's remote users.
#include "adapters/volc/volc_channel_manager.h"

#include <string>
#include <system_error>
#include <thread>

#include "adapters/volc/volc_channel_text.h"
#include "adapters/volc/volc_remote_video_config.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "adapters/volc/volc_rtc_video_sink.h"
#include "adapters/volc/volc_video_sink_registry.h"
#include "common/log.h"

namespace rtc {

namespace {

constexpr int kBigStream = REMOTE_VIDEO_STREAM_HIGH;
constexpr int kSmallStream = REMOTE_VIDEO_STREAM_LOW;
// The advice's type that the vendor does not know; the small stream stands for it.
constexpr int kAdvisedLowest = 2;

bytertc::RemoteStreamKey streamKey(const std::string& roomId, const std::string& userId, int streamIndex) {
    return {.room_id = roomId.c_str(),
            .user_id = userId.c_str(),
            .stream_index = static_cast<bytertc::StreamIndex>(streamIndex)};
}

}  // namespace

int VolcChannelManager::setRemoteVideoStreamType(unsigned int uid, REMOTE_VIDEO_STREAM_TYPE streamType) {
    LOG_INFO << "channel uid = " << uid << " streamType:" << streamType;
    if (streamType != kBigStream && streamType != kSmallStream) {
        LOG_WARN << "channel invaild type. streamType = " << streamType;
        return volc_channel::kFailure;
    }
    if (withRoom(volc_channel::kFailure, [](bytertc::IRTCRoom&) { return 0; }) != 0) {
        LOG_WARN << "channel m_channel null return";
        return volc_channel::kFailure;
    }
    // Kept until the user's stream arrives, when it is applied again.
    m_remoteVideoConfig->setPreferredStreamType(uid, streamType);
    bytertc::RemoteVideoConfig config{};
    if (!m_remoteVideoConfig->getRemoteVideoConfig(uid, streamType, config)) {
        LOG_WARN << "channel remote config not found cached wating for OnStreamAdd";
        return 0;
    }
    const std::string user = std::to_string(uid);
    const int result = withRoom(volc_channel::kFailure, [&](bytertc::IRTCRoom& room) {
        return room.setRemoteVideoConfig(user.c_str(), config);
    });
    LOG_INFO << "m_channel uid = " << uid << " streamType = " << streamType << " ret = " << result;
    return result;
}

int VolcChannelManager::applyRemoteStreamSubscribeAdvice(unsigned int userId, REMOTE_VIDEO_STREAM_TYPE streamType) {
    LOG_INFO << "channel applyRemoteStreamSubscribeAdvice userId = " << userId << " streamType = " << streamType;
    const int type = streamType == kAdvisedLowest ? kSmallStream : static_cast<int>(streamType);
    return setRemoteVideoStreamType(userId, static_cast<REMOTE_VIDEO_STREAM_TYPE>(type));
}

void VolcChannelManager::reapplyStreamType(unsigned uid, int streamType) {
    {
        std::lock_guard lock(m_reapplyMutex);
        ++m_reapplyRunning;
    }
    auto finished = [this] {
        std::lock_guard lock(m_reapplyMutex);
        if (--m_reapplyRunning == 0) {
            m_reapplyDone.notify_all();
        }
    };
    // On a worker of its own, off the vendor's event thread; the destructor waits for it.
    try {
        std::thread([this, uid, streamType, finished] {
            try {
                LOG_INFO << "channel onStreamAdd received reset streamType";
                setRemoteVideoStreamType(uid, static_cast<REMOTE_VIDEO_STREAM_TYPE>(streamType));
            } catch (...) {
            }
            finished();
        }).detach();
    } catch (const std::system_error& error) {
        LOG_WARN << "no worker for the stream type: " << error.what();
        finished();
    }
}

bool VolcChannelManager::addRemoteUserVideoSink(const std::string& roomId, const std::string& userId,
                                                int streamIndex) {
    LOG_INFO << volc_channel::kApiTag << "channelId:" << channelIdNow() << ", para roomId:" << roomId
             << ", uid:" << userId;
    bool attached = false;
    withOwner([&](VolcRtcEngine& owner) {
        std::lock_guard lock(m_engineMutex);
        if (m_rtcVideo == nullptr) {
            return;
        }
        VolcVideoSinkRegistry& registry = VolcVideoSinkRegistry::getInstance();
        VolcRtcVideoSink* sink = registry.findSink(roomId.c_str(), userId.c_str());
        if (sink == nullptr) {
            registry.addSink(roomId.c_str(), userId.c_str(),
                             std::make_unique<VolcRtcVideoSink>(owner, false, roomId, userId, 0));
            sink = registry.findSink(roomId.c_str(), userId.c_str());
        }
        attached = sink != nullptr && m_rtcVideo->setRemoteVideoSink(streamKey(roomId, userId, streamIndex), sink,
                                                                      VolcRtcVideoSink::pixelFormat()) == 0;
    });
    return attached;
}

bool VolcChannelManager::removeRemoteUserVideoSink(const std::string& roomId, const std::string& userId,
                                                   int streamIndex) {
    LOG_INFO << volc_channel::kApiTag << "channelId:" << channelIdNow() << ", para roomId:" << roomId
             << ", uid:" << userId;
    std::lock_guard lock(m_engineMutex);
    if (m_rtcVideo == nullptr) {
        return false;
    }
    // The sink stays registered for a later attach.
    if (VolcVideoSinkRegistry::getInstance().findSink(roomId.c_str(), userId.c_str()) == nullptr) {
        return false;
    }
    m_rtcVideo->setRemoteVideoSink(streamKey(roomId, userId, streamIndex), nullptr, VolcRtcVideoSink::pixelFormat());
    return true;
}

}  // namespace rtc
