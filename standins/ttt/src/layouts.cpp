// The records' layouts as the interface fixes them for 32-bit builds, checked at compile time.

#include <cstddef>

#include "ttt/ttt_engine.h"

namespace TTTRtc {

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(LiveTranscoding) == 73 && offsetof(LiveTranscoding, videoGop) == 17);
static_assert(offsetof(LiveTranscoding, transcodingUsers) == 37 &&
              offsetof(LiveTranscoding, audioCodecProfile) == 69);
static_assert(sizeof(TranscodingUser) == 40 && offsetof(TranscodingUser, alpha) == 28);
static_assert(sizeof(RtcImage) == 1040);
static_assert(sizeof(ChannelMediaInfo) == 16 && sizeof(ChannelMediaRelayConfiguration) == 12);
static_assert(sizeof(ScreenCaptureParameters) == 26 && sizeof(ScreenCaptureSourceInfo) == 825);
static_assert(offsetof(ScreenCaptureSourceInfo, processPath) == 296 &&
              offsetof(ScreenCaptureSourceInfo, primaryMonitor) == 808);
static_assert(sizeof(AudioVolumeInfo) == 141);
static_assert(offsetof(VideoFrame, renderTimeMs) == 40 && offsetof(VideoFrame, rotation) == 48);
static_assert(offsetof(AudioFrame, renderTimeMs) == 20 && sizeof(ExternalAudioFrame) == 28);
static_assert(sizeof(ExternalAudioSourceConfig) == 20);
static_assert(offsetof(RtcStats, memoryAppUsageRatio) == 20 && offsetof(RtcStats, rxPacketLossRate) == 70);
static_assert(offsetof(LocalAudioStats, rtt_ms) == 32 && offsetof(LocalAudioStats, audio_level) == 84);
static_assert(offsetof(LocalVideoStats, frameWidth) == 128 && offsetof(LocalVideoStats, vRtt) == 162);
static_assert(offsetof(RemoteVideoStats, width) == 136 && offsetof(RemoteVideoStats, vDecodeDur) == 192);
static_assert(offsetof(RemoteAudioStats, audioBps) == 153 && offsetof(RemoteAudioStats, aDecodeDur) == 261);
#endif

}  // namespace TTTRtc
