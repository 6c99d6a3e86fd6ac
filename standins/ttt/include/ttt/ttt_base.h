#pragma once
// Basic types and records of the Kestova engine interface.

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#if defined(KESTOVA_BUILDING)
#define KESTOVA_API __declspec(dllexport)
#else
#define KESTOVA_API __declspec(dllimport)
#endif
#else
#define KESTOVA_API __attribute__((visibility("default")))
#endif

namespace TTTRtc {

// User ids are 64 bits wide everywhere in this interface.
typedef std::int64_t UserId;
// A native window handle.
typedef void* view_t;

// Receives the engine's own log lines, on the engine's threads. Levels run from 0 (most detail) up.
typedef void (*LogCallback)(int level, const char* text);

enum ERROR_CODE {
    ERR_OK = 0,
    ERR_FAILED = 1,
    ERR_INVALID_ARGUMENT = 2,
    ERR_NOT_READY = 3,
    ERR_NOT_SUPPORTED = 4,
    ERR_REFUSED = 5,
    ERR_NOT_INITIALIZED = 7,
    ERR_NOT_IN_CHANNEL = 113,
    ERR_SIZE_TOO_LARGE = 114,
};

enum CLIENT_ROLE { CLIENT_ROLE_BROADCASTER = 1, CLIENT_ROLE_AUDIENCE = 2 };

// What queryInterface hands out.
enum INTERFACE_ID { IID_AUDIO_DEVICE_MANAGER = 1, IID_VIDEO_DEVICE_MANAGER = 2 };

enum MEDIA_DEVICE_TYPE { AUDIO_PLAYOUT_DEVICE = 0, AUDIO_RECORDING_DEVICE = 1, VIDEO_CAPTURE_DEVICE = 3 };
enum MEDIA_DEVICE_STATE { MEDIA_DEVICE_STATE_ACTIVE = 1, MEDIA_DEVICE_STATE_UNPLUGGED = 8 };
enum RTMP_STREAM_STATE { RTMP_STREAM_STATE_IDLE = 0, RTMP_STREAM_STATE_RUNNING = 2 };
enum RELAY_STATE { RELAY_STATE_IDLE = 0, RELAY_STATE_RUNNING = 2 };

// Sizes of the texts the interface hands over in caller buffers.
const int MAX_DEVICE_ID_LENGTH = 512;
const int MAX_CHANNEL_ID_LENGTH = 129;
const int MAX_URL_LENGTH = 1024;
const int MAX_SOURCE_TEXT_LENGTH = 256;
// The device index that names the current default device.
const int DEFAULT_DEVICE_INDEX = 0xffff;

struct IRtcEngineEventHandler;

struct RtcEngineContext {
    IRtcEngineEventHandler* eventHandler = nullptr;
    int areaCode = 0;
    const char* signalServer = nullptr;
    const char* backupSignalServer = nullptr;
    const char* logServer = nullptr;
    const char* authUrl = nullptr;
    // Private configuration of the service; the engine never writes it to its log.
    const char* configuration = nullptr;
    int serviceLevel = 5;
    bool httpDnsEnabled = false;
    bool httpDnsPreferred = false;
};

struct VideoEncoderConfiguration {
    int width = 320;
    int height = 240;
    int captureWidth = 640;
    int captureHeight = 480;
    int frameRate = 12;
    int minFrameRate = -1;
    int bitrate = 350;  // kbps
    int minBitrate = -1;
    int orientationMode = 0;
    int degradationPreference = 0;
    int mirrorMode = 0;
};

struct VideoCanvas {
    view_t view = nullptr;
    int renderMode = 1;
    char channelId[MAX_CHANNEL_ID_LENGTH] = {};
    UserId uid = 0;
    int mirrorMode = 0;
};

struct Rectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Size {
    int width = 0;
    int height = 0;
};

}  // namespace TTTRtc
