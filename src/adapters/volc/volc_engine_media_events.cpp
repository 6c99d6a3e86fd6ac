// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_engine.h"

namespace rtc {

void VolcRtcEngine::onFirstLocalAudioFrame(bytertc::StreamIndex) {}

void VolcRtcEngine::onFirstLocalVideoFrameCaptured(bytertc::StreamIndex, bytertc::VideoFrameInfo) {}

void VolcRtcEngine::onLocalAudioStateChanged(int, int) {}

void VolcRtcEngine::onLocalVideoStateChanged(bytertc::StreamIndex, int, int) {}

void VolcRtcEngine::onLocalVideoSizeChanged(bytertc::StreamIndex, const bytertc::VideoFrameInfo&) {}

void VolcRtcEngine::onFirstRemoteAudioFrame(const bytertc::RemoteStreamKey&) {}

void VolcRtcEngine::onFirstRemoteVideoFrameDecoded(const bytertc::RemoteStreamKey&,
                                                   const bytertc::VideoFrameInfo&) {}

void VolcRtcEngine::onRemoteVideoSizeChanged(bytertc::RemoteStreamKey, const bytertc::VideoFrameInfo&) {}

void VolcRtcEngine::onRemoteAudioStateChanged(const bytertc::RemoteStreamKey&, int, int) {}

void VolcRtcEngine::onRemoteVideoStateChanged(const bytertc::RemoteStreamKey&, int, int) {}

void VolcRtcEngine::onUserStartVideoCapture(const char*, const char*) {}

void VolcRtcEngine::onUserStopVideoCapture(const char*, const char*) {}

void VolcRtcEngine::onUserStartAudioCapture(const char*, const char*) {}

void VolcRtcEngine::onUserStopAudioCapture(const char*, const char*) {}

void VolcRtcEngine::onActiveSpeaker(const char*, const char*) {}

void VolcRtcEngine::onRemoteAudioPropertiesReport(const bytertc::RemoteAudioPropertiesInfo*, int, int) {}

void VolcRtcEngine::onLocalAudioPropertiesReport(const bytertc::LocalAudioPropertiesInfo*, int) {}

void VolcRtcEngine::onConnectionStateChanged(bytertc::ConnectionState) {}

void VolcRtcEngine::onNetworkDetectionResult(int, int, int, double, int, int) {}

void VolcRtcEngine::onSEIMessageReceived(bytertc::RemoteStreamKey, const std::uint8_t*, int) {}

void VolcRtcEngine::onNetworkQuality(const bytertc::NetworkQualityStats&, const bytertc::NetworkQualityStats*,
                                     int) {}

void VolcRtcEngine::onRoomBinaryMessageReceived(const char*, int, const std::uint8_t*) {}

}  // namespace rtc
