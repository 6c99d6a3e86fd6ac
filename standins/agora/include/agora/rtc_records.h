#pragma once
// Records passed to and from the engine: configurations, layouts and statistics. Every field has
// a name and a default; fill records by field name.

#include "agora/base.h"

namespace agora {
namespace rtc {

class IRtcEngineEventHandler;

/** What IRtcEngine::initialize needs. */
struct RtcEngineContext {
    IRtcEngineEventHandler* eventHandler = nullptr; /**< receives the engine's events */
    const char* appId = nullptr;                    /**< the application's id; required */
    void* context = nullptr;                        /**< a native window context; unused here */
    int areaCode = -1;                              /**< service areas; -1 is all of them */
    const char* logFile = nullptr;                  /**< path of the engine's own log, or none */
    int logFileSizeKb = -1;                         /**< size of that log; -1 is the default */
    int logLevel = 1;                               /**< 1 information and above */
};

/** Encoding of the local video. */
struct VideoEncoderConfiguration {
    int width = 640;               /**< pixels */
    int height = 360;              /**< pixels */
    int frameRate = 15;            /**< frames per second */
    int bitrate = 0;               /**< kbit/s; 0 lets the engine choose */
    int minBitrate = -1;           /**< kbit/s; -1 lets the engine choose */
    int orientationMode = 0;       /**< 0 adaptive, 1 fixed landscape, 2 fixed portrait */
    int degradationPreference = 0; /**< 0 keeps quality, 1 keeps frame rate */
};

/** How the camera captures. */
struct CameraCapturerConfiguration {
    int preference = 0;      /**< 0 automatic, 1 performance, 2 preview, 3 the size below */
    int captureWidth = 640;  /**< pixels, with preference 3 */
    int captureHeight = 480; /**< pixels, with preference 3 */
};

/** Where a video is rendered. */
struct VideoCanvas {
    view_t view = nullptr;   /**< native window */
    int renderMode = 1;      /**< 1 hidden (crop), 2 fit */
    char channelId[65] = {}; /**< channel of the user; empty for the main channel */
    uid_t uid = 0;           /**< 0 the local user */
    int mirrorMode = 0;      /**< 0 the engine's choice */
    int sourceType = 0;      /**< 0 the camera */
};

/** An image over the transcoded output. */
struct RtcImage {
    const char* url = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/** One user's place in the transcoded output. */
struct TranscodingUser {
    uid_t uid = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int zOrder = 0;       /**< 0 bottom to 100 top */
    double alpha = 1.0;   /**< 0 transparent to 1 opaque */
    int audioChannel = 0; /**< 0 all channels */
};

/** Layout and encoding of a CDN push. */
struct LiveTranscoding {
    int width = 360;
    int height = 640;
    int videoBitrate = 400; /**< kbit/s */
    int videoFramerate = 15;
    int videoGop = 30;
    unsigned int backgroundColor = 0; /**< 0xRRGGBB */
    int audioSampleRate = 48000;      /**< 32000, 44100 or 48000 Hz */
    int audioBitrate = 48;            /**< kbit/s */
    int audioChannels = 1;            /**< 1 to 5 */
    const RtcImage* watermark = nullptr;
    const RtcImage* backgroundImage = nullptr;
    unsigned int userCount = 0;
    const TranscodingUser* transcodingUsers = nullptr; /**< userCount entries */
};

/** A channel in a media relay. */
struct ChannelMediaInfo {
    const char* channelName = nullptr;
    const char* token = nullptr;
    uid_t uid = 0;
};

/** Source and destinations of a media relay. */
struct ChannelMediaRelayConfiguration {
    const ChannelMediaInfo* srcInfo = nullptr;
    const ChannelMediaInfo* destInfos = nullptr; /**< destCount entries */
    int destCount = 0;
};

/** What an additional channel publishes and receives when it joins. */
struct ChannelMediaOptions {
    bool autoSubscribeAudio = true;
    bool autoSubscribeVideo = true;
    bool publishLocalAudio = true;
    bool publishLocalVideo = true;
};

/** One kind of content inspection. */
struct ContentInspectModule {
    int type = 0;     /**< kind of inspection */
    int interval = 0; /**< how often, as the kind defines it */
};

/** The engine's own content inspection. */
struct ContentInspectConfig {
    static const int kMaxModules = 32;
    const char* extraInfo = nullptr;
    ContentInspectModule modules[kMaxModules];
    int moduleCount = 0;
};

/** Statistics of the call, about once a second and at leaving. */
struct RtcStats {
    unsigned int duration = 0; /**< seconds in the channel */
    unsigned int txBytes = 0;
    unsigned int rxBytes = 0;
    unsigned short txKBitRate = 0;
    unsigned short rxKBitRate = 0;
    unsigned short txAudioKBitRate = 0;
    unsigned short rxAudioKBitRate = 0;
    unsigned short txVideoKBitRate = 0;
    unsigned short rxVideoKBitRate = 0;
    unsigned short lastmileDelay = 0;    /**< ms */
    unsigned short txPacketLossRate = 0; /**< percent */
    unsigned short rxPacketLossRate = 0; /**< percent */
    unsigned int userCount = 0;
    double cpuAppUsage = 0;           /**< percent */
    double cpuTotalUsage = 0;         /**< percent */
    int gatewayRtt = 0;               /**< ms */
    double memoryAppUsageRatio = 0;   /**< percent */
    double memoryTotalUsageRatio = 0; /**< percent */
    int memoryAppUsageInKbytes = 0;
};

/** Statistics of the local video. */
struct LocalVideoStats {
    int sentBitrate = 0; /**< kbit/s */
    int sentFrameRate = 0;
    int encoderOutputFrameRate = 0;
    int rendererOutputFrameRate = 0;
    int targetBitrate = 0; /**< kbit/s */
    int targetFrameRate = 0;
    int encodedFrameWidth = 0;
    int encodedFrameHeight = 0;
    int captureFrameRate = 0;
    unsigned short txPacketLossRate = 0; /**< percent */
};

/** Statistics of a remote user's video. */
struct RemoteVideoStats {
    uid_t uid = 0;
    int delay = 0; /**< ms */
    int width = 0;
    int height = 0;
    int receivedBitrate = 0; /**< kbit/s */
    int decoderOutputFrameRate = 0;
    int rendererOutputFrameRate = 0;
    int packetLossRate = 0; /**< percent */
    int rxStreamType = 0;   /**< 0 high, 1 low */
    int frozenMs = 0;
    int frozenRate = 0;   /**< percent of the time */
    int syncOffsetMs = 0; /**< audio ahead of video */
    int quality = 0;
    int activeMs = 0;    /**< time the video was received */
    int publishedMs = 0; /**< time the video was published */
};

/** Statistics of the local audio. */
struct LocalAudioStats {
    int numChannels = 0;
    int sentSampleRate = 0; /**< Hz */
    int encodedBitrate = 0; /**< kbit/s */
    int sentBitrate = 0;    /**< kbit/s */
    int internalCodec = 0;
    unsigned short txPacketLossRate = 0; /**< percent */
};

/** Statistics of a remote user's audio. */
struct RemoteAudioStats {
    uid_t uid = 0;
    int quality = 0;
    int networkTransportDelay = 0; /**< ms */
    int jitterBufferDelay = 0;     /**< ms */
    int audioLossRate = 0;         /**< percent */
    int receivedBitrate = 0;       /**< kbit/s */
    double mosValue = 0;           /**< listening quality, 0 to 5 */
    int numChannels = 0;
    int receivedSampleRate = 0; /**< Hz */
    int frozenMs = 0;
    int frozenRate = 0; /**< percent of the time */
    int activeMs = 0;
    int publishedMs = 0;
    int qualityChangedReason = 0;
    int receivedPackets = 0;
    int jitterMs = 0; /**< arrival jitter */
};

/** Loudness of one speaker. */
struct AudioVolumeInfo {
    uid_t uid = 0;           /**< 0 the local user */
    unsigned int volume = 0; /**< 0 to 255 */
    unsigned int vad = 0;    /**< 1 while the local user speaks */
    const char* channelId = nullptr;
    int clipCount = 0; /**< samples clipped since the last report */
};

}  // namespace rtc
}  // namespace agora
