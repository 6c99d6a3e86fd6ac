// Rendering: the canvases of local and remote video, the render modes, the local preview and
// screen sinks, and the main room's remote render sinks.
//
// The local sinks are owned here and touched only from the application's calls; a sink is deleted
// only after the vendor has been told to stop using it. Remote sinks live in the registry.
#include <memory>
#include <mutex>
#include <string>

#include "adapters/shared/text.h"
#include "adapters/volc/volc_remote_sinks.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "adapters/volc/volc_rtc_video_sink.h"
#include "common/log.h"

namespace rtc {

namespace {

constexpr int kLocalSinkStreamIndex = 0;  // what the local sinks are made with

// The vendor knows the application's fit mode; every other mode is shown hidden.
int vendorRenderMode(RTC_VIDEO_RENDER_MODE mode) {
    return mode == RENDER_MODE_FIT ? bytertc::kRenderModeFit : bytertc::kRenderModeHidden;
}

bytertc::VideoCanvas canvasOf(WindowIdType view) {
    return {.view = view, .render_mode = bytertc::kRenderModeHidden};
}

}  // namespace

void VolcRtcEngine::setupLocalVideo(WindowIdType view) {
    LOG_INFO << "view: " << view;
    if (m_rtcVideoEngine != nullptr) {
        m_rtcVideoEngine->setLocalVideoCanvas(bytertc::kStreamIndexMain, canvasOf(view));
    }
}

void VolcRtcEngine::setLocalRenderMode(RTC_VIDEO_RENDER_MODE mode) {
    LOG_INFO << "mode: " << static_cast<int>(mode);
    if (m_rtcVideoEngine != nullptr) {
        m_rtcVideoEngine->updateLocalVideoCanvas(bytertc::kStreamIndexMain, vendorRenderMode(mode), 0);
    }
}

// The canvas addresses the room its record names, the main room when it names none.
void VolcRtcEngine::setupRemoteVideo(unsigned int uid, WindowIdType view, const char* channelId) {
    LOG_INFO << "uid: " << uid << ", view: " << view
             << ", channelId: " << corvane::adapters::orEmpty(channelId);
    if (m_rtcVideoEngine == nullptr) {
        return;
    }
    const std::string room = channelId != nullptr ? std::string(channelId) : roomId();
    const std::string user = std::to_string(uid);
    m_rtcVideoEngine->setRemoteVideoCanvas(
        {.room_id = room.c_str(), .user_id = user.c_str(), .stream_index = bytertc::kStreamIndexMain},
        canvasOf(view));
}

void VolcRtcEngine::setRemoteRenderMode(unsigned int uid, RTC_VIDEO_RENDER_MODE mode) {
    LOG_INFO << "uid: " << uid << ", mode: " << static_cast<int>(mode);
    if (m_rtcVideoEngine == nullptr) {
        return;
    }
    const std::string room = roomId();
    const std::string user = std::to_string(uid);
    m_rtcVideoEngine->updateRemoteStreamVideoCanvas(
        {.room_id = room.c_str(), .user_id = user.c_str(), .stream_index = bytertc::kStreamIndexMain},
        vendorRenderMode(mode), 0);
}

void VolcRtcEngine::startPreview() {
    LOG_INFO << "startPreview";
    if (m_rtcVideoEngine == nullptr) {
        return;
    }
    if (m_cameraSink) {
        LOG_INFO << "already start preview";
        return;
    }
    m_cameraSink = std::make_unique<VolcRtcVideoSink>(*this, true, roomId(), std::to_string(myUserId()),
                                                      kLocalSinkStreamIndex);
    m_rtcVideoEngine->setLocalVideoSink(bytertc::kStreamIndexMain, m_cameraSink.get(),
                                        VolcRtcVideoSink::pixelFormat());
}

void VolcRtcEngine::stopPreview() {
    LOG_INFO << "stopPreview";
    if (m_rtcVideoEngine == nullptr || !m_cameraSink) {
        return;
    }
    m_rtcVideoEngine->setLocalVideoSink(bytertc::kStreamIndexMain, nullptr, VolcRtcVideoSink::pixelFormat());
    m_cameraSink.reset();
}

// The screen's pictures take the camera's place at the application's capture callback.
void VolcRtcEngine::addLocalScreenVideoSink() {
    LOG_INFO << "addLocalScreenVideoSink";
    if (m_rtcVideoEngine == nullptr) {
        return;
    }
    if (m_cameraSink) {
        m_rtcVideoEngine->setLocalVideoSink(bytertc::kStreamIndexMain, nullptr,
                                            VolcRtcVideoSink::pixelFormat());
    }
    if (m_screenSink) {
        LOG_INFO << "already set screen sink";
        return;
    }
    m_screenSink = std::make_unique<VolcRtcVideoSink>(*this, true, roomId(), std::to_string(myUserId()),
                                                      kLocalSinkStreamIndex);
    m_screenSink->setScreenShare(true);
    m_rtcVideoEngine->setLocalVideoSink(bytertc::kStreamIndexScreen, m_screenSink.get(),
                                        VolcRtcVideoSink::pixelFormat());
}

void VolcRtcEngine::removeLocalScreenVideoSink() {
    LOG_INFO << "removeLocalScreenVideoSink";
    if (m_rtcVideoEngine == nullptr) {
        return;
    }
    if (m_screenSink) {
        m_rtcVideoEngine->setLocalVideoSink(bytertc::kStreamIndexScreen, nullptr,
                                            VolcRtcVideoSink::pixelFormat());
        m_screenSink.reset();
    }
    if (m_cameraSink) {
        m_rtcVideoEngine->setLocalVideoSink(bytertc::kStreamIndexMain, m_cameraSink.get(),
                                            VolcRtcVideoSink::pixelFormat());
    }
}

bool VolcRtcEngine::addRemoteUserVideoSink(const std::string& userId, int streamIndex) {
    LOG_INFO << "uid: " << userId << ", streamIndex: " << streamIndex;
    if (m_rtcVideoEngine == nullptr || !hasMainRoom()) {
        return false;
    }
    return attachRemoteVideoSink(*this, *m_rtcVideoEngine, roomId(), userId, streamIndex);
}

bool VolcRtcEngine::removeRemoteUserVideoSink(const std::string& userId, int streamIndex) {
    LOG_INFO << "uid: " << userId << ", streamIndex: " << streamIndex;
    if (m_rtcVideoEngine == nullptr || !hasMainRoom()) {
        return false;
    }
    return detachRemoteVideoSink(*m_rtcVideoEngine, roomId(), userId, streamIndex);
}

bool VolcRtcEngine::hasMainRoom() const {
    std::lock_guard lock(m_roomMutex);
    return m_rtcRoom != nullptr;
}

}  // namespace rtc
