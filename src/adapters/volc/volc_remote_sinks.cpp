#include "adapters/volc/volc_remote_sinks.h"

#include <memory>

#include "adapters/volc/volc_rtc_video_sink.h"
#include "adapters/volc/volc_video_sink_registry.h"

namespace rtc {

namespace {

constexpr int kRemoteSinkStreamIndex = 0;  // what every remote sink is made with

bytertc::RemoteStreamKey streamKey(const std::string& roomId, const std::string& userId, int streamIndex) {
    return {.room_id = roomId.c_str(),
            .user_id = userId.c_str(),
            .stream_index = static_cast<bytertc::StreamIndex>(streamIndex)};
}

}  // namespace

bool attachRemoteVideoSink(VolcRtcEngine& owner, bytertc::IRTCVideo& engine, const std::string& roomId,
                           const std::string& userId, int streamIndex) {
    VolcRtcVideoSink* sink =
        VolcVideoSinkRegistry::getInstance().findOrAddSink(roomId.c_str(), userId.c_str(), [&] {
            return std::make_unique<VolcRtcVideoSink>(owner, false, roomId, userId, kRemoteSinkStreamIndex);
        });
    return engine.setRemoteVideoSink(streamKey(roomId, userId, streamIndex), sink,
                                     VolcRtcVideoSink::pixelFormat()) == 0;
}

bool detachRemoteVideoSink(bytertc::IRTCVideo& engine, const std::string& roomId, const std::string& userId,
                           int streamIndex) {
    if (VolcVideoSinkRegistry::getInstance().findSink(roomId.c_str(), userId.c_str()) == nullptr) {
        return false;
    }
    engine.setRemoteVideoSink(streamKey(roomId, userId, streamIndex), nullptr,
                              VolcRtcVideoSink::pixelFormat());
    return true;
}

}  // namespace rtc
