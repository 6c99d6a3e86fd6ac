#pragma once
// rtc::VolcRtcVideoSink: receives the rendered I420 pictures of one local or remote stream from the
// vendor and hands them, rotated upright, to the application's video frame observer of its adapter:
// local pictures as captured frames, remote ones as rendered frames of their user.

#include <cstdint>
#include <memory>
#include <string>

#include "bytertc/rtc_video.h"
#include "common/log_site.h"
#include "corvane/frames.h"

namespace rtc {

class VolcRtcEngine;

class VolcRtcVideoSink : public bytertc::IVideoSink {
  public:
    // `owner` is the adapter whose frame observer gets the pictures; it outlives the sink.
    VolcRtcVideoSink(VolcRtcEngine& owner, bool local, std::string roomId, std::string userId,
                     int streamIndex);
    ~VolcRtcVideoSink() override;
    VolcRtcVideoSink(const VolcRtcVideoSink&) = delete;
    VolcRtcVideoSink& operator=(const VolcRtcVideoSink&) = delete;

    // On the vendor's rendering threads; a frame that cannot be converted or rotated is dropped.
    // Always true: the vendor keeps the frame either way.
    bool onFrame(bytertc::IVideoFrame* frame) override;
    int getRenderElapse() override;
    // The vendor no longer uses the sink; its owner still deletes it.
    void release() override;

    // Marks the local screen sink; the frame path does not read it.
    void setScreenShare(bool screenShare);
    // The pixel format every registration of a sink asks the vendor for.
    static bytertc::IVideoSink::PixelFormat pixelFormat();

  private:
    // The upright picture of `frame` in `picture`: the frame's own planes, or the rotation buffer.
    // False when the frame cannot be used.
    bool describe(bytertc::IVideoFrame& frame, VideoFrame& picture);
    bool rotate(bytertc::IVideoFrame& frame, VideoFrame& picture);
    // Makes the rotation buffer exactly `size` bytes; false when memory runs out.
    bool fitRotationBuffer(int size);
    // Its line is written on the site of onFrame.
    void deliver(VideoFrame& picture, int sourceRotation, corvane::log::Site site);

    VolcRtcEngine& m_owner;
    bool m_local;
    bool m_screenShare = false;
    std::string m_roomId;
    std::string m_userId;  // the vendor's id of the stream's owner
    // The rendering thread of this stream only.
    std::unique_ptr<std::uint8_t[]> m_rotationBuffer;
    int m_rotationBufferSize = 0;  // bytes
    int m_streamIndex;
};

}  // namespace rtc
