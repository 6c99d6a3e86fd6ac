#pragma once
// Records the engine takes and reports: mixing layouts, relays, screen sources, statistics.

#include "ttt/ttt_base.h"

namespace TTTRtc {

#pragma pack(push, 1)

struct TranscodingUser {
    UserId uid = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int zOrder = 0;
    double alpha = 1.0;
    int audioChannel = 0;
};

struct RtcImage {
    char url[MAX_URL_LENGTH] = {};
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct LiveTranscoding {
    int width = 320;
    int height = 240;
    int videoBitrate = 400;
    int videoFramerate = 15;
    bool lowLatency = false;
    int videoGop = 30;
    int videoCodecProfile = 100;
    unsigned int backgroundColor = 0;
    int videoCodecType = 1;
    unsigned int userCount = 0;
    TranscodingUser* transcodingUsers = nullptr;
    const char* transcodingExtraInfo = nullptr;
    const char* metadata = nullptr;
    RtcImage* watermark = nullptr;
    RtcImage* backgroundImage = nullptr;
    int audioSampleRate = 48000;
    int audioBitrate = 48;
    int audioChannels = 1;
    int audioCodecProfile = 0;
};

struct ScreenCaptureParameters {
    int width = 1920;
    int height = 1080;
    int frameRate = 5;
    int bitrate = 0;
    bool captureMouseCursor = true;
    bool windowFocus = false;
    view_t* excludeWindowList = nullptr;
    int excludeWindowCount = 0;
};

struct ThumbImageBuffer {
    const char* buffer = nullptr;
    unsigned int length = 0;
    unsigned int width = 0;
    unsigned int height = 0;
};

enum SCREEN_CAPTURE_SOURCE_TYPE { SOURCE_TYPE_WINDOW = 0, SOURCE_TYPE_SCREEN = 1 };

struct ScreenCaptureSourceInfo {
    int type = SOURCE_TYPE_WINDOW;
    int sourceId = 0;
    char sourceName[MAX_SOURCE_TEXT_LENGTH] = {};
    ThumbImageBuffer thumbImage;
    ThumbImageBuffer iconImage;
    char processPath[MAX_SOURCE_TEXT_LENGTH] = {};
    char sourceTitle[MAX_SOURCE_TEXT_LENGTH] = {};
    bool primaryMonitor = false;
    char reserved[16] = {};
};

struct AudioVolumeInfo {
    unsigned int uid = 0;  // 0 is the local user
    unsigned int volume = 0;
    unsigned int vad = 0;
    char channelId[MAX_CHANNEL_ID_LENGTH] = {};
};

struct LocalVideoStats {
    int encodedBitrate = 0;
    int encodedFrameCount = 0;
    int encodedFrameWidth = 0;
    int encodedFrameHeight = 0;
    int reserved1[28] = {};
    int frameWidth = 0;
    int frameHeight = 0;
    int sentBitrate = 0;
    int videoTargetBps = 0;
    int sentFrameRate = 0;
    int videoTargetFps = 0;
    int videoEncodeFps = 0;
    int reserved2 = 0;
    unsigned short fractionLost = 0;
    int vRtt = 0;
};

struct RemoteAudioStats {
    UserId uid = 0;
    char reserved1[145] = {};
    int audioBps = 0;
    int aRtt = 0;
    int reserved2 = 0;
    int audioVolume = 0;
    int reserved3[7] = {};
    float audioLossRate = 0;
    int networkTransportDelay = 0;
    int aJitter = 0;
    int reserved4 = 0;
    int jitterBufferDelay = 0;
    int reserved5[8] = {};
    int audioDecFps = 0;
    int audioDecFpsOut = 0;
    int reserved6 = 0;
    int aDecodeDur = 0;
};

#pragma pack(pop)

struct ChannelMediaInfo {
    const char* channelName = nullptr;
    const char* token = nullptr;
    UserId uid = 0;
};

struct ChannelMediaRelayConfiguration {
    ChannelMediaInfo* srcInfo = nullptr;
    ChannelMediaInfo* destInfos = nullptr;
    int destCount = 0;
};

#pragma pack(push, 4)

struct RtcStats {
    int duration = 0;
    unsigned int txBytes = 0;
    unsigned int rxBytes = 0;
    unsigned short rxAudioKBitRate = 0;
    unsigned short txAudioKBitRate = 0;
    unsigned short rxVideoKBitRate = 0;
    unsigned short txVideoKBitRate = 0;
    double memoryAppUsageRatio = 0;
    double memoryTotalUsageRatio = 0;
    int memoryAppUsageInKbytes = 0;
    int userCount = 0;
    double cpuAppUsage = 0;
    double cpuTotalUsage = 0;
    int lastmileDelay = 0;
    int gatewayRtt = 0;
    unsigned short txPacketLossRate = 0;
    unsigned short rxPacketLossRate = 0;
};

struct LocalAudioStats {
    std::int64_t cap_duration_ms = 0;
    std::int64_t cap_samples = 0;
    std::int64_t enc_samples = 0;
    int bitrate_kbps = 0;
    int sample_rate = 0;
    std::int64_t rtt_ms = 0;
    float fraction_lost = 0;
    int channels = 0;
    int encoder_fps_out = 0;
    int reserved[8] = {};
    int audio_level = 0;
};

struct RemoteVideoStats {
    UserId uid = 0;
    int reserved1[32] = {};
    int width = 0;
    int height = 0;
    int bitrateKbps = 0;
    int frameRate = 0;
    int packetLossRate = 0;
    float videoLost = 0;
    int videoDecFps = 0;
    int avDiff = 0;
    int renderFps = 0;
    int latency = 0;
    int reserved2[2] = {};
    int vJitter = 0;
    int vRtt = 0;
    int vDecodeDur = 0;
};

// What an additional channel reports of a remote user's audio.
struct RemoteAudioStreamStats {
    UserId userID = 0;
    int delay_estimate_ms = 0;
    int jitter_buffer_ms = 0;
    float fraction_lost = 0;
    int bitrate_kbps = 0;
    int audio_dec_fps = 0;
    int audio_level = 0;
    int rtt_ms = 0;
    int decode_fps_out = 0;
    int sample_rate = 0;
};

#pragma pack(pop)

}  // namespace TTTRtc
