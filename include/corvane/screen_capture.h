/**
 * @file screen_capture.h
 * @brief Screen sharing: geometry, capture parameters and the list of capturable sources.
 */
#ifndef CORVANE_SCREEN_CAPTURE_H
#define CORVANE_SCREEN_CAPTURE_H

#include "corvane/types.h"

namespace rtc {

/** A rectangle in screen pixels. */
struct Rectangle {
    int x = 0;      /**< left edge */
    int y = 0;      /**< top edge */
    int width = 0;  /**< pixels */
    int height = 0; /**< pixels */
};

/** A size in pixels. */
struct Size {
    int width = 0;  /**< pixels */
    int height = 0; /**< pixels */
};

/** How a screen or window is shared. */
struct ScreenCaptureParameters {
    int width = 0;                             /**< encoded width, pixels; 0 lets the engine choose */
    int height = 0;                            /**< encoded height, pixels; 0 lets the engine choose */
    int frameRate = 0;                         /**< frames per second */
    int bitrate = 0;                           /**< kbit/s; 0 lets the engine choose */
    bool captureMouseCursor = false;           /**< whether the mouse pointer is captured too */
    bool highlightBorder = false;              /**< whether the shared area gets a visible border */
    WindowIdType* excludeWindowList = nullptr; /**< windows left out of the capture; owned by the caller */
    int excludeWindowCount = 0;                /**< entries at excludeWindowList */
};

/** An image of a capture source: its bytes as the engine delivers them, and its size. */
struct ScreenCaptureImage {
    const char* buffer = nullptr; /**< the image bytes; owned by the source list */
    unsigned int length = 0;      /**< bytes at buffer */
    unsigned int width = 0;       /**< pixels */
    unsigned int height = 0;      /**< pixels */
};

/**
 * One screen or window that can be shared (IScreenCaptureSourceList::getSourceInfo). The texts and
 * images belong to the list and stay valid until the list is released or listed again.
 */
struct ScreenCaptureSourceInfo {
    int type = 0;                       /**< kind of source (window or screen), as the engine numbers it */
    int sourceId = 0;                   /**< window or display id, for the matching start operation */
    const char* sourceName = nullptr;   /**< name of the source */
    ScreenCaptureImage thumbImage;      /**< a thumbnail of the source's content */
    ScreenCaptureImage iconImage;       /**< the icon of the source's program */
    const char* sourceTitle = nullptr;  /**< title text of the source */
    const char* sourceDetail = nullptr; /**< a further text of the source that the engine reports */
    bool primaryDisplay = false;        /**< the engine's flag of the source; set for the primary display */
};

/**
 * The screens and windows found by IRTCEngine::getScreenCaptureSources. The engine owns the list;
 * the application calls release when it no longer needs the entries and never deletes it.
 */
class IScreenCaptureSourceList {
  public:
    virtual ~IScreenCaptureSourceList() {}
    /** Number of sources in the list. */
    virtual int getCount() = 0;
    /** Description of source `index`, 0 to getCount() - 1. */
    virtual ScreenCaptureSourceInfo getSourceInfo(int index) = 0;
    /** Empties the list; the object stays with the engine. */
    virtual void release() = 0;
};

}  // namespace rtc

#endif /* CORVANE_SCREEN_CAPTURE_H */
