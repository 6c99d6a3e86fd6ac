/**
 * @file enumerations.h
 * @brief The enumerations of the public interface.
 *
 * Every enumeration is int-sized and has int as its underlying type, so that any value an engine
 * delivers passes through unchanged, also one that has no enumerator here. Where the engines
 * deliver their own values, the enumerators name the values that the engines in use are known
 * to deliver.
 */
#ifndef CORVANE_ENUMERATIONS_H
#define CORVANE_ENUMERATIONS_H

namespace rtc {

/** Level of a log line; also the minimum level given with the application's log function. */
enum RTCLOGTYPE : int {
    RTC_LOG_INFO = 1, /**< information */
    RTC_LOG_WARN = 2, /**< warning */
    RTC_LOG_ERROR = 3 /**< error */
};

/**
 * Encoder resolution by profile id; the ids are the keys of the table that
 * rtc::getVideoProfile() returns. Names give width x height in pixels.
 */
enum RTC_VIDEO_RESOLUTION : int {
    VIDEO_RESOLUTION_320x240 = 1,
    VIDEO_RESOLUTION_480x360 = 2,
    VIDEO_RESOLUTION_640x480 = 3,
    VIDEO_RESOLUTION_800x600 = 4,
    VIDEO_RESOLUTION_960x720 = 5,
    VIDEO_RESOLUTION_240x320 = 50,
    VIDEO_RESOLUTION_360x480 = 51,
    VIDEO_RESOLUTION_480x640 = 52,
    VIDEO_RESOLUTION_720x960 = 53,
    VIDEO_RESOLUTION_320x180 = 101,
    VIDEO_RESOLUTION_480x272 = 102,
    VIDEO_RESOLUTION_640x360 = 103,
    VIDEO_RESOLUTION_960x540 = 104,
    VIDEO_RESOLUTION_1280x720 = 105,
    VIDEO_RESOLUTION_1920x1080 = 106,
    VIDEO_RESOLUTION_180x320 = 201,
    VIDEO_RESOLUTION_272x480 = 202,
    VIDEO_RESOLUTION_360x640 = 203,
    VIDEO_RESOLUTION_540x960 = 204,
    VIDEO_RESOLUTION_1280x540 = 205,
    /** Id of the row that ends the profile table; not a resolution. */
    VIDEO_RESOLUTION_TABLE_END = 1000
};

/** Role of the local user in a room. */
enum CLIENT_ROLE_TYPE : int {
    CLIENT_ROLE_BROADCASTER = 1, /**< publishes and receives */
    CLIENT_ROLE_AUDIENCE = 2     /**< receives only */
};

/** Which of a remote user's two video streams to receive. */
enum REMOTE_VIDEO_STREAM_TYPE : int {
    REMOTE_VIDEO_STREAM_HIGH = 0, /**< the high-quality stream */
    REMOTE_VIDEO_STREAM_LOW = 1   /**< the low-quality stream of dual-stream mode */
};

/** Connection state of a room or channel. Disconnected and failed both mean a lost connection. */
enum RTC_CONNECTION_STATE_TYPE : int {
    CONNECTION_STATE_DISCONNECTED = 1,
    CONNECTION_STATE_CONNECTING = 2,
    CONNECTION_STATE_CONNECTED = 3,
    CONNECTION_STATE_RECONNECTING = 4,
    CONNECTION_STATE_FAILED = 5
};

/** Why a channel's connection state changed. Telemetry reports each with the word in quotes. */
enum CONNECTION_CHANGED_REASON_TYPE : int {
    CONNECTION_CHANGED_CONNECTING = 0,                 /**< "connecting" */
    CONNECTION_CHANGED_JOIN_SUCCESS = 1,               /**< "success" */
    CONNECTION_CHANGED_INTERRUPTED = 2,                /**< "interrupted" */
    CONNECTION_CHANGED_BANNED_BY_SERVER = 3,           /**< "banned_by_server" */
    CONNECTION_CHANGED_JOIN_FAILED = 4,                /**< "join_failed" */
    CONNECTION_CHANGED_LEAVE_CHANNEL = 5,              /**< "leave_channel" */
    CONNECTION_CHANGED_INVALID_APP_ID = 6,             /**< "invalid_app_id" */
    CONNECTION_CHANGED_INVALID_CHANNEL_NAME = 7,       /**< "invalid_channel_name" */
    CONNECTION_CHANGED_INVALID_TOKEN = 8,              /**< "invalid_token" */
    CONNECTION_CHANGED_TOKEN_EXPIRED = 9,              /**< "token_expired" */
    CONNECTION_CHANGED_REJECTED_BY_SERVER = 10,        /**< "rejected_by_server" */
    CONNECTION_CHANGED_SETTING_PROXY_SERVER = 11,      /**< "setting_proxy_server" */
    CONNECTION_CHANGED_RENEW_TOKEN = 12,               /**< "renew_token" */
    CONNECTION_CHANGED_CLIENT_IP_ADDRESS_CHANGED = 13, /**< "client_ip_address_changed" */
    CONNECTION_CHANGED_KEEP_ALIVE_TIMEOUT = 14,        /**< "keep_alive_timeout" */
    CONNECTION_CHANGED_VIDEO_SWITCH_SERVER = 15,       /**< "video_switch_server" */
    CONNECTION_CHANGED_AUDIO_SWITCH_SERVER = 16        /**< "audio_switch_server" */
};

/**
 * Code of IRTCEngineEventHandler::onError and of the channel warnings and errors. The engines'
 * own codes are mapped to these; 0 stands for a warning or error without a code of its own.
 */
enum RTC_RET_CODE : int {
    RTC_OK = 0,                              /**< no code of its own; the message tells */
    RTC_ERR_FAILED = 1,                      /**< a failure without a more specific code */
    RTC_ERR_DEVICE_BUSY = 4,                 /**< a capture or playout device is in use */
    RTC_ERR_NOT_READY = 6,                   /**< the engine refused: not ready for the call */
    RTC_ERR_INVALID_TOKEN = 7,               /**< the token was refused */
    RTC_ERR_TOKEN_EXPIRED = 8,               /**< the token has expired */
    RTC_ERR_DEVICE_NO_PERMISSION = 10,       /**< no permission to use a device */
    RTC_ERR_TIMESTAMP_FAILED = 16,           /**< automatic in-band timestamps could not be sent */
    RTC_ERR_VIDEO_DEVICE = 23,               /**< a video device failed */
    RTC_ERR_AUDIO_DEVICE = 24,               /**< the local audio device failed; the message tells how */
    RTC_ERR_RECORDING_DEVICE_NOT_FOUND = 26, /**< no recording device */
    RTC_ERR_PLAYOUT_DEVICE_NOT_FOUND = 27,   /**< no playout device */
    RTC_ERR_SILENT_DEVICE = 28,              /**< the recording device delivers silence */
    RTC_ERR_START_CAMERA = 50,               /**< the camera could not be started */
    RTC_ERR_START_VIDEO_RENDER = 51,         /**< video rendering could not be started */
    RTC_WARN_JOIN_TIMEOUT = 1050,            /**< joining the room takes too long */
    RTC_WARN_CHANNEL_UNAVAILABLE = 1051,     /**< the room's server is not reachable yet */
    RTC_ERR_KICKED_OUT = 1060,               /**< the local user was removed from the room */
    RTC_ERR_PUBLISH_FAILED = 1080,           /**< a stream could not be published */
    RTC_ERR_SUBSCRIBE_FAILED = 1082          /**< a remote stream could not be received */
};

/** Quality of the network, from the last-mile probe or per user. */
enum NETWORK_QUALITY_TYPE : int {
    NETWORK_QUALITY_UNKNOWN = 0,
    NETWORK_QUALITY_EXCELLENT = 1,
    NETWORK_QUALITY_GOOD = 2,
    NETWORK_QUALITY_POOR = 3,
    NETWORK_QUALITY_BAD = 4,
    NETWORK_QUALITY_VERY_BAD = 5,
    NETWORK_QUALITY_DOWN = 6
};

/** Kind of a local media device. */
enum RTC_MEDIA_DEVICE_TYPE : int {
    MEDIA_DEVICE_UNKNOWN = -1,
    MEDIA_DEVICE_AUDIO_PLAYOUT = 0,   /**< speaker or headphones */
    MEDIA_DEVICE_AUDIO_RECORDING = 1, /**< microphone */
    MEDIA_DEVICE_VIDEO_CAPTURE = 2    /**< camera */
};

/** What happened to a local media device. */
enum RTC_MEDIA_DEVICE_STATE_TYPE : int {
    MEDIA_DEVICE_STATE_ADDED = 0,       /**< the device was plugged in */
    MEDIA_DEVICE_STATE_ACTIVE = 1,      /**< the device started working */
    MEDIA_DEVICE_STATE_DISABLED = 2,    /**< the device was switched off */
    MEDIA_DEVICE_STATE_NOT_PRESENT = 4, /**< the device is missing or reported another change */
    MEDIA_DEVICE_STATE_REMOVED = 8      /**< the device was unplugged */
};

/** State of a push to a CDN address. */
enum RTMP_STREAM_PUBLISH_STATE : int {
    RTMP_STREAM_PUBLISH_IDLE = 0,
    RTMP_STREAM_PUBLISH_CONNECTING = 1,
    RTMP_STREAM_PUBLISH_RUNNING = 2,
    RTMP_STREAM_PUBLISH_RECOVERING = 3,
    RTMP_STREAM_PUBLISH_FAILURE = 4
};

/** Why a push to a CDN address failed. */
enum RTMP_STREAM_PUBLISH_ERROR : int {
    RTMP_STREAM_PUBLISH_ERROR_NONE = 0,
    RTMP_STREAM_PUBLISH_ERROR_INVALID_PARAMETER = 1,
    RTMP_STREAM_PUBLISH_ERROR_CONNECTION_TIMEOUT = 3,
    RTMP_STREAM_PUBLISH_ERROR_INTERNAL_SERVER = 4,
    RTMP_STREAM_PUBLISH_ERROR_CDN_SERVER = 5
};

/** State of a remote user's audio stream. */
enum REMOTE_AUDIO_STATE : int {
    REMOTE_AUDIO_STATE_STOPPED = 0,
    REMOTE_AUDIO_STATE_STARTING = 1,
    REMOTE_AUDIO_STATE_DECODING = 2,
    REMOTE_AUDIO_STATE_FROZEN = 3,
    REMOTE_AUDIO_STATE_FAILED = 4
};

/** Why a remote user's audio stream changed state. */
enum REMOTE_AUDIO_STATE_REASON : int {
    REMOTE_AUDIO_REASON_INTERNAL = 0,
    REMOTE_AUDIO_REASON_NETWORK_CONGESTION = 1,
    REMOTE_AUDIO_REASON_NETWORK_RECOVERY = 2,
    REMOTE_AUDIO_REASON_LOCAL_MUTED = 3,    /**< the application stopped receiving it */
    REMOTE_AUDIO_REASON_LOCAL_UNMUTED = 4,  /**< the application receives it again */
    REMOTE_AUDIO_REASON_REMOTE_MUTED = 5,   /**< the sender stopped sending */
    REMOTE_AUDIO_REASON_REMOTE_UNMUTED = 6, /**< the sender sends again */
    REMOTE_AUDIO_REASON_REMOTE_OFFLINE = 7
};

/** State of a remote user's video stream. */
enum RTC_REMOTE_VIDEO_STATE : int {
    REMOTE_VIDEO_STATE_STOPPED = 0,
    REMOTE_VIDEO_STATE_STARTING = 1,
    REMOTE_VIDEO_STATE_DECODING = 2,
    REMOTE_VIDEO_STATE_FROZEN = 3,
    REMOTE_VIDEO_STATE_FAILED = 4
};

/** Why a remote user's video stream changed state. */
enum RTC_REMOTE_VIDEO_STATE_REASON : int {
    REMOTE_VIDEO_REASON_INTERNAL = 0,
    REMOTE_VIDEO_REASON_NETWORK_CONGESTION = 1,
    REMOTE_VIDEO_REASON_NETWORK_RECOVERY = 2,
    REMOTE_VIDEO_REASON_LOCAL_MUTED = 3,    /**< the application stopped receiving it */
    REMOTE_VIDEO_REASON_LOCAL_UNMUTED = 4,  /**< the application receives it again */
    REMOTE_VIDEO_REASON_REMOTE_MUTED = 5,   /**< the sender stopped sending */
    REMOTE_VIDEO_REASON_REMOTE_UNMUTED = 6, /**< the sender sends again */
    REMOTE_VIDEO_REASON_REMOTE_OFFLINE = 7
};

/** State of the local video stream. */
enum RTC_LOCAL_VIDEO_STREAM_STATE : int {
    LOCAL_VIDEO_STREAM_STATE_STOPPED = 0,
    LOCAL_VIDEO_STREAM_STATE_CAPTURING = 1,
    LOCAL_VIDEO_STREAM_STATE_ENCODING = 2,
    LOCAL_VIDEO_STREAM_STATE_FAILED = 3
};

/** Why the local video stream failed. */
enum RTC_LOCAL_VIDEO_STREAM_ERROR : int {
    LOCAL_VIDEO_STREAM_ERROR_OK = 0,
    LOCAL_VIDEO_STREAM_ERROR_FAILURE = 1,
    LOCAL_VIDEO_STREAM_ERROR_DEVICE_NO_PERMISSION = 2,
    LOCAL_VIDEO_STREAM_ERROR_DEVICE_BUSY = 3,
    LOCAL_VIDEO_STREAM_ERROR_CAPTURE_FAILURE = 4,
    LOCAL_VIDEO_STREAM_ERROR_ENCODE_FAILURE = 5,
    LOCAL_VIDEO_STREAM_ERROR_DEVICE_NOT_FOUND = 6
};

/** State of the local audio stream. */
enum RTC_LOCAL_AUDIO_STREAM_STATE : int {
    LOCAL_AUDIO_STREAM_STATE_STOPPED = 0,
    LOCAL_AUDIO_STREAM_STATE_RECORDING = 1,
    LOCAL_AUDIO_STREAM_STATE_ENCODING = 2,
    LOCAL_AUDIO_STREAM_STATE_FAILED = 3
};

/** Why the local audio stream failed. */
enum RTC_LOCAL_AUDIO_STREAM_ERROR : int {
    LOCAL_AUDIO_STREAM_ERROR_OK = 0,
    LOCAL_AUDIO_STREAM_ERROR_FAILURE = 1,
    LOCAL_AUDIO_STREAM_ERROR_DEVICE_NO_PERMISSION = 2,
    LOCAL_AUDIO_STREAM_ERROR_DEVICE_BUSY = 3,
    LOCAL_AUDIO_STREAM_ERROR_DEVICE_FAILURE = 4, /**< the device stopped working */
    LOCAL_AUDIO_STREAM_ERROR_ENCODE_FAILURE = 5,
    LOCAL_AUDIO_STREAM_ERROR_RECORDING_DEVICE_NOT_FOUND = 6,
    LOCAL_AUDIO_STREAM_ERROR_PLAYOUT_DEVICE_NOT_FOUND = 7,
    LOCAL_AUDIO_STREAM_ERROR_RECORDING_INTERRUPTED = 12, /**< failed while recording ran */
    LOCAL_AUDIO_STREAM_ERROR_PLAYOUT_INTERRUPTED = 13    /**< failed while playout ran */
};

/** Whether a remote video stalls. */
enum VIDEO_BUFFERING_STATE : int {
    VIDEO_BUFFERING_START = 0, /**< the video stalls */
    VIDEO_BUFFERING_END = 1    /**< the video plays again */
};

/** Whether a remote audio stalls. */
enum AUDIO_BUFFERING_STATE : int {
    AUDIO_BUFFERING_START = 0, /**< the audio stalls */
    AUDIO_BUFFERING_END = 1    /**< the audio plays again */
};

/** State of a media relay into other rooms. */
enum CHANNEL_MEDIA_RELAY_STATE : int {
    RELAY_STATE_IDLE = 0,
    RELAY_STATE_CONNECTING = 1,
    RELAY_STATE_RUNNING = 2,
    RELAY_STATE_FAILURE = 3
};

/** Why a media relay failed; other values are the engine's own. */
enum CHANNEL_MEDIA_RELAY_ERROR : int { RELAY_OK = 0 };

/** An event of a running media relay; the values are the engine's own. */
enum CHANNEL_MEDIA_RELAY_EVENT : int {
    RELAY_EVENT_NETWORK_DISCONNECTED = 0,
    RELAY_EVENT_NETWORK_CONNECTED = 1
};

/** Publishing state of a local stream. */
enum STREAM_PUBLISH_STATE : int {
    PUBLISH_STATE_IDLE = 0,
    PUBLISH_STATE_NO_PUBLISHED = 1, /**< not published */
    PUBLISH_STATE_PUBLISHING = 2,   /**< publishing is being set up */
    PUBLISH_STATE_PUBLISHED = 3
};

/** Receiving state of a remote stream. */
enum STREAM_SUBSCRIBE_STATE : int {
    SUBSCRIBE_STATE_IDLE = 0,
    SUBSCRIBE_STATE_NO_SUBSCRIBED = 1, /**< not received */
    SUBSCRIBE_STATE_SUBSCRIBING = 2,   /**< receiving is being set up */
    SUBSCRIBE_STATE_SUBSCRIBED = 3
};

/** How a video fits its window. */
enum RTC_VIDEO_RENDER_MODE : int {
    RENDER_MODE_HIDDEN = 1, /**< fills the window, cropping what does not fit */
    RENDER_MODE_FIT = 2     /**< shows the whole frame, with bars where it does not fill */
};

}  // namespace rtc

#endif /* CORVANE_ENUMERATIONS_H */
