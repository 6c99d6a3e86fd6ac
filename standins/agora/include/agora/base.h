#pragma once
// Types shared by every interface of the engine library: export marks, ids, result codes and the
// values that events and device calls carry.

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#if defined(AGORA_CORVANE_BUILDING)
#define AGORA_API __declspec(dllexport)
#else
#define AGORA_API __declspec(dllimport)
#endif
#define AGORA_INTERFACE
#else
#define AGORA_API __attribute__((visibility("default")))
#define AGORA_INTERFACE __attribute__((visibility("default")))
#endif

namespace agora {

namespace rtc {

/** A user in a channel; 0 is the local user, or "choose one for me" when joining. */
typedef unsigned int uid_t;
/** A native window handle for rendering. */
typedef void* view_t;

/** Longest device name or id, terminating zero included, that the device calls write. */
const int kMaxDeviceIdLength = 512;

/**
 * Results of calls. 0 is success; a failed call returns one of these negated (-2 for an invalid
 * argument).
 */
enum ERROR_CODE_TYPE {
    ERR_OK = 0,
    ERR_FAILED = 1,           /**< a general failure */
    ERR_INVALID_ARGUMENT = 2, /**< an argument is missing or out of range */
    ERR_NOT_READY = 3,        /**< the call needs a joined channel or an enabled feature */
    ERR_REFUSED = 5,          /**< the engine refused the request */
    ERR_NOT_INITIALIZED = 7,  /**< initialize has not succeeded, or the engine was released */
    ERR_ALREADY_IN_USE = 17,  /**< the channel is joined already */
    ERR_NOT_FOUND = 20        /**< no such device, stream or interface */
};

/** Kinds of local media device. */
enum MEDIA_DEVICE_TYPE { AUDIO_PLAYOUT_DEVICE = 0, AUDIO_RECORDING_DEVICE = 1, VIDEO_CAPTURE_DEVICE = 2 };

/** What happened to a local media device. */
enum MEDIA_DEVICE_STATE_TYPE { MEDIA_DEVICE_STATE_ADDED = 0, MEDIA_DEVICE_STATE_REMOVED = 8 };

/** State of a push to a CDN address. */
enum RTMP_STREAM_PUBLISH_STATE { RTMP_STREAM_PUBLISH_STATE_IDLE = 0, RTMP_STREAM_PUBLISH_STATE_RUNNING = 2 };

/** State of a media relay to other channels. */
enum CHANNEL_MEDIA_RELAY_STATE { RELAY_STATE_IDLE = 0, RELAY_STATE_RUNNING = 2 };

/** Connection state of a channel. */
enum CONNECTION_STATE_TYPE {
    CONNECTION_STATE_DISCONNECTED = 1,
    CONNECTION_STATE_CONNECTING = 2,
    CONNECTION_STATE_CONNECTED = 3
};

/** Why the connection state changed. */
enum CONNECTION_CHANGED_REASON_TYPE {
    CONNECTION_CHANGED_CONNECTING = 0,
    CONNECTION_CHANGED_JOIN_SUCCESS = 1
};

/** Role of the local user in a channel. */
enum CLIENT_ROLE_TYPE { CLIENT_ROLE_BROADCASTER = 1, CLIENT_ROLE_AUDIENCE = 2 };

/** Interfaces that IRtcEngine::queryInterface hands out. */
enum INTERFACE_ID_TYPE {
    AGORA_IID_AUDIO_DEVICE_MANAGER = 1,
    AGORA_IID_VIDEO_DEVICE_MANAGER = 2,
    AGORA_IID_RTC_ENGINE_PARAMETER = 3,
    AGORA_IID_MEDIA_ENGINE = 4
};

}  // namespace rtc

namespace util {

/** A text that the engine hands out; release it when done. */
class AGORA_INTERFACE IText {
  public:
    virtual const char* text() const = 0;
    virtual void release() = 0;

  protected:
    virtual ~IText() {}
};

}  // namespace util

}  // namespace agora
