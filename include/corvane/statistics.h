/**
 * @file statistics.h
 * @brief Statistics records handed to the event handlers.
 *
 * The engines fill these records on their own threads, about once a second, and hand them to the
 * handler by value or by constant reference; the handler may keep a copy. Their field order and
 * widths are part of the binary interface. A field that an engine does not measure stays 0; fields
 * named `reserved…` are filled by none of the engines in use and keep the layout.
 */
#ifndef CORVANE_STATISTICS_H
#define CORVANE_STATISTICS_H

namespace rtc {

/** Periodic statistics of the main room or a channel (IRTCEngineEventHandler::onRTCStats). */
struct RTCStats {
    unsigned short rxAudioKBitRate = 0;  /**< received audio bitrate, kbit/s */
    unsigned short txAudioKBitRate = 0;  /**< sent audio bitrate, kbit/s */
    unsigned short rxVideoKBitRate = 0;  /**< received video bitrate, kbit/s */
    unsigned short txVideoKBitRate = 0;  /**< sent video bitrate, kbit/s */
    double cpuAppUsage = 0;              /**< processor use of this application */
    unsigned int duration = 0;           /**< time in the room, s */
    double cpuTotalUsage = 0;            /**< processor use of the whole system */
    unsigned short txPacketLossRate = 0; /**< sending packet loss, percent */
    unsigned short rxPacketLossRate = 0; /**< receiving packet loss, percent */
    unsigned int userCount = 0;          /**< users in the room */
    double memoryAppUsageRatio = 0;      /**< memory use of this application, as a ratio */
    double memoryTotalUsageRatio = 0;    /**< memory use of the whole system, as a ratio */
    int memoryAppUsageInKbytes = 0;      /**< memory use of this application, KiB */
    unsigned int txBytes = 0;            /**< bytes sent since joining */
    unsigned int rxBytes = 0;            /**< bytes received since joining */
    unsigned short lastmileDelay = 0;    /**< delay to the engine's edge server, ms */
    int gatewayRtt = 0;                  /**< round trip to the gateway, ms */
};

/** Periodic statistics of the local video (IRTCEngineEventHandler::onLocalVideoStats). */
struct LocalVideoStats {
    int sentBitrate = 0;      /**< sent bitrate, kbit/s */
    int sentFrameRate = 0;    /**< sent frames per second */
    int videoEncodeFps = 0;   /**< encoder output, frames per second */
    int videoTargetBps = 0;   /**< encoder target bitrate, kbit/s */
    int videoTargetFps = 0;   /**< encoder target frames per second */
    int frameWidth = 0;       /**< encoded width, pixels */
    int frameHeight = 0;      /**< encoded height, pixels */
    int captureFrameRate = 0; /**< captured frames per second */
    int engineValue = 0;      /**< a further value that one engine reports; its meaning is the engine's */
    int reserved = 0;         /**< filled by no engine; keeps the layout */
    int vRtt = 0;             /**< video round trip, ms */
};

/** Periodic statistics of one remote user's video (IRTCEngineEventHandler::onRemoteVideoStats). */
struct RemoteVideoStats {
    unsigned long long uid = 0;     /**< the remote user */
    int width = 0;                  /**< frame width, pixels */
    int height = 0;                 /**< frame height, pixels */
    int bitrateKbps = 0;            /**< received bitrate, kbit/s */
    int frameRate = 0;              /**< received or rendered frames per second */
    int reserved1 = 0;              /**< filled by no engine; keeps the layout */
    float packetLossRate = 0;       /**< video packet loss, percent */
    int videoDecFps = 0;            /**< decoder output, frames per second */
    long long reserved2 = 0;        /**< filled by no engine; keeps the layout */
    int reserved3 = 0;              /**< filled by no engine; keeps the layout */
    int receivedBitrateKbps = 0;    /**< received bitrate, kbit/s, where an engine reports it here */
    int decoderOutputFrameRate = 0; /**< decoder output, frames per second, where an engine reports it here */
};

/** Periodic statistics of one remote user's audio (IRTCEngineEventHandler::onRemoteAudioStats). */
struct RemoteAudioStats {
    unsigned long long uid = 0;   /**< the remote user */
    int receivedBitrateKbps = 0;  /**< received bitrate, kbit/s */
    long long rttMs = 0;          /**< round trip, ms */
    unsigned int rttExtra = 0;    /**< the engine's value reported next to the round trip */
    unsigned int sampleRate = 0;  /**< received sample rate, Hz */
    float reserved1 = 0;          /**< filled by no engine; keeps the layout */
    float reserved2 = 0;          /**< filled by no engine; keeps the layout */
    unsigned int reserved3 = 0;   /**< filled by no engine; keeps the layout */
    long long reserved4 = 0;      /**< filled by no engine; keeps the layout */
    unsigned int reserved5 = 0;   /**< filled by no engine; keeps the layout */
    unsigned int reserved6 = 0;   /**< filled by no engine; keeps the layout */
    unsigned int reserved7 = 0;   /**< filled by no engine; keeps the layout */
    unsigned int reserved8 = 0;   /**< filled by no engine; keeps the layout */
    unsigned int reserved9 = 0;   /**< filled by no engine; keeps the layout */
    unsigned int reserved10 = 0;  /**< filled by no engine; keeps the layout */
    unsigned int decodeFps = 0;   /**< decoder output, frames per second */
    unsigned int decodeExtra = 0; /**< the engine's value reported next to the decoder rate */
};

/** Periodic statistics of the local audio (IRTCEngineEventHandler::onLocalAudioStats). */
struct LocalAudioStats {
    long long capturedSamples = 0; /**< samples captured since the start */
    unsigned int reserved1 = 0;    /**< filled by no engine; keeps the layout */
    unsigned int reserved2 = 0;    /**< filled by no engine; keeps the layout */
    int sentBitrateKbps = 0;       /**< sent bitrate, kbit/s */
    unsigned int reserved3 = 0;    /**< filled by no engine; keeps the layout */
    long long rttMs = 0;           /**< round trip, ms */
    float audioLossRate = 0;       /**< sending packet loss, as a fraction */
    unsigned int reserved4 = 0;    /**< filled by no engine; keeps the layout */
    int encoderOutputFps = 0;      /**< encoder output, frames per second */
    unsigned int reserved5 = 0;    /**< filled by no engine; keeps the layout */
};

/** Uplink details of a push to a CDN address (IRTCEngineEventHandler::onRtmpUplinesStateChanged). */
struct Stru_RtmpUplinesInfo {
    int videoBitrateKbps = 0; /**< sent video bitrate, kbit/s */
    int audioBitrateKbps = 0; /**< sent audio bitrate, kbit/s */
    int videoFrameRate = 0;   /**< sent frames per second */
    int rttMs = 0;            /**< round trip to the CDN server, ms */
};

}  // namespace rtc

#endif /* CORVANE_STATISTICS_H */
