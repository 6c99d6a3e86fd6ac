/**
 * @file transcoding.h
 * @brief Layout and encoding of the stream pushed to CDN addresses (IRTCEngine::setLiveTranscoding).
 */
#ifndef CORVANE_TRANSCODING_H
#define CORVANE_TRANSCODING_H

#include <vector>

namespace rtc {

/** One user's place in the transcoded layout. */
struct TranscodingUser {
    unsigned int uid = 0; /**< the user whose video is placed */
    int x = 0;            /**< left edge on the canvas, pixels */
    int y = 0;            /**< top edge on the canvas, pixels */
    int width = 0;        /**< pixels */
    int height = 0;       /**< pixels */
    int zOrder = 0;       /**< stacking order; higher values lie on top */
    double alpha = 1.0;   /**< opacity, 0 (transparent) to 1 (opaque) */
    int audioChannel = 0; /**< output audio channel of the user; 0 lets the engine choose */
};

/** An image placed over the transcoded output. */
struct TranscodingImage {
    const char* url = nullptr; /**< address of the image; owned by the caller */
    int x = 0;                 /**< left edge on the canvas, pixels */
    int y = 0;                 /**< top edge on the canvas, pixels */
    int width = 0;             /**< pixels */
    int height = 0;            /**< pixels */
};

/**
 * Layout and encoding of the CDN push. The record owns its user list; the images stay owned by
 * whoever set them and must outlive the call that passes the record.
 */
struct LiveTranscoding {
    // NOLINTBEGIN(readability-magic-numbers): the defaults, each named by its field
    int width = 360;                         /**< canvas width, pixels */
    int height = 640;                        /**< canvas height, pixels */
    int videoBitrate = 400;                  /**< kbit/s */
    int videoFramerate = 15;                 /**< frames per second */
    int videoGop = 30;                       /**< frames from one key frame to the next */
    int videoExtra = 0;                      /**< background colour of the canvas, 0xRRGGBB */
    std::vector<TranscodingUser> users;      /**< one entry per user in the layout */
    TranscodingImage* firstImage = nullptr;  /**< first image over the output, or null */
    TranscodingImage* secondImage = nullptr; /**< second image over the output, or null */
    int audioSampleRate = 48000;             /**< Hz */
    int audioBitrate = 48;                   /**< kbit/s */
    int audioChannels = 1;                   /**< 1 mono, 2 stereo */
    // NOLINTEND(readability-magic-numbers)
};

}  // namespace rtc

#endif /* CORVANE_TRANSCODING_H */
