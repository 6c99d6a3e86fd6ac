// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_video_sink.h"

#include <utility>

namespace rtc {

VolcRtcVideoSink::VolcRtcVideoSink(VolcRtcEngine& owner, bool local, std::string roomId, std::string userId,
                                   int streamIndex)
    : m_owner(owner),
      m_local(local),
      m_roomId(std::move(roomId)),
      m_userId(std::move(userId)),
      m_streamIndex(streamIndex) {}

VolcRtcVideoSink::~VolcRtcVideoSink() = default;

bool VolcRtcVideoSink::onFrame(bytertc::IVideoFrame*) {
    return false;
}

int VolcRtcVideoSink::getRenderElapse() {
    return 0;
}

void VolcRtcVideoSink::release() {}

void VolcRtcVideoSink::setScreenShare(bool) {}

bytertc::IVideoSink::PixelFormat VolcRtcVideoSink::pixelFormat() {
    return bytertc::IVideoSink::kI420;
}

}  // namespace rtc
