#pragma once
// The objects an engine lends out by pointer: the screen sources and the push parameters.

#include <string>
#include <vector>

#include "bytertc/rtc_video.h"
#include "sim/live.h"

namespace bytertc::engine {

// The simulated machine's one screen and one window; a live collection until released.
class ScreenSources final : public IScreenCaptureSourceList {
  public:
    int getCount() override;
    ScreenCaptureSourceInfo getSourceInfo(int index) override;
    void release() override { delete this; }

  private:
    ~ScreenSources() override = default;
    sim::LiveCollection live_;
};

class TranscoderParam final : public ITranscoderParam {
  public:
    void setRoomId(const char* room_id) override { roomId_ = room_id ? room_id : ""; }
    void setUserId(const char* user_id) override { userId_ = user_id ? user_id : ""; }
    void setAudioConfig(const TranscoderAudioConfig& config) override { audio_ = config; }
    void setVideoConfig(const TranscoderVideoConfig& config) override { video_ = config; }
    void setLayout(const TranscoderLayoutRegion* regions, int count, const char* background_color,
                   int app_data) override;
    void setExpectedMixingType(int type) override { mixingType_ = type; }
    void setUri(const char* url) override { uri_ = url ? url : ""; }
    const char* uri() const override { return uri_.c_str(); }
    void release() override { delete this; }

    // A readable summary for the call log.
    std::string describe() const;

  private:
    ~TranscoderParam() override = default;

    std::string roomId_, userId_, uri_, background_;
    TranscoderAudioConfig audio_{};
    TranscoderVideoConfig video_{};
    std::vector<std::string> regionUsers_;
    int mixingType_ = 0;
};

}  // namespace bytertc::engine
