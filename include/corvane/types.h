/**
 * @file types.h
 * @brief Plain types shared by the interface headers.
 */
#ifndef CORVANE_TYPES_H
#define CORVANE_TYPES_H

namespace rtc {

/** A native window handle (HWND on Windows); the application owns the window. */
typedef void* WindowIdType;

/**
 * The application's log function: receives one complete log line, end of line included. It may
 * be called on any thread, also on several at once; the text is valid during the call only.
 */
typedef void (*LogFunc)(const char* line);

/**
 * Receives the outcome of IRTCEngine::initWithToken or IRTCEngine::initChannelToken: 0 on
 * success, else the refusal code. Called on the thread that called the operation, before it returns.
 */
typedef void (*InitResultCallback)(int code);

}  // namespace rtc

#endif /* CORVANE_TYPES_H */
