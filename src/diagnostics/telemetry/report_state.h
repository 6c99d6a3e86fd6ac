#pragma once
// What the telemetry reporter keeps between heartbeats: the role and publish flags per room, the
// live local sample and its per-second arrays, and one sample per remote sender. Touched only on the
// reporter's worker.

#include <cstdint>
#include <string>
#include <vector>

namespace rtc::logReport {

struct RoomState {
    std::int32_t role = 0;
    std::int32_t isPublishAudio = 0;
    std::int32_t isPublishVideo = 0;
};

// The local media of one second. The round trips, the processor and the memory values stand until
// overwritten; the rest is zeroed after every heartbeat tick.
struct LocalWorkState {
    std::string roomId;
    std::int32_t videoWidth = 0;
    std::int32_t videoHeight = 0;
    float videoFps = 0;
    float videoTargetFps = 0;
    std::uint32_t videoBps = 0;
    std::uint32_t videoTargetBps = 0;
    std::uint32_t audioBps = 0;
    std::int32_t videoEncodeFps = 0;
    std::int32_t audioEncodeFps = 0;
    float volume = 0;
    std::int32_t permission = 0;
    std::uint32_t delay = 0;
    std::int32_t gatewayRtt = 0;
    std::int16_t appcpu = 0;
    std::int16_t audioLostRate = 0;
    std::int16_t videoLostRate = 0;
    float appMem = 0;
    std::int32_t vRtt = 0;
    std::int32_t aRtt = 0;
    std::int32_t externalVideoFps = 0;

    // Zeroes the per-second values.
    void resetPerSecond();
};

// One element per sampled tick, emptied after each record of their heartbeat.
struct LocalWorkArrays {
    std::vector<float> videoFpsArray;
    std::vector<std::uint32_t> videoBpsArray;
    std::vector<std::uint32_t> audioBpsArray;
    std::vector<float> volumeArray;
    std::vector<std::int32_t> videoEncodeFpsArray;
    std::vector<std::int32_t> audioEncodeFpsArray;
    std::vector<std::int32_t> isPublishVideoArray;
    std::vector<std::int32_t> isPublishAudioArray;

    void clear();
};

// One remote sender of one room.
struct RemoteUserSample {
    std::uint32_t videoWidth = 0;
    std::uint32_t videoHeight = 0;
    float videoFps = 0;
    std::uint32_t videoBps = 0;
    std::uint32_t videoDelay = 0;
    std::uint32_t videoLost = 0;
    std::uint32_t audioDelay = 0;
    std::uint32_t audioLost = 0;
    std::uint32_t audioBps = 0;
    std::uint32_t videoDecFps = 0;
    std::uint32_t audioDecFps = 0;
    float audioVolume = 0;
    std::int32_t latency = 0;
    std::int32_t avDiff = 0;
    std::string sessionId;  // the engine's call id when the sender joined
    std::int32_t vJitter = 0;
    std::int32_t vDecodeDur = 0;
    std::int32_t vRtt = 0;
    std::int32_t aJitter = 0;
    std::int32_t aRtt = 0;
    std::int32_t aDecodeDur = 0;
    std::int32_t isSubscribeVideo = 0;
    std::int32_t isSubscribeAudio = 0;
    bool audioMuted = false;
    std::vector<float> videoFpsArray;
    std::vector<std::uint32_t> videoBpsArray;
    std::vector<std::int32_t> audioBpsArray;
    std::vector<std::int32_t> videoDecFpsArray;
    std::vector<std::int32_t> audioDecFpsArray;
    std::vector<float> audioVolumeArray;
    std::vector<std::int32_t> isSubscribeVideoArray;
    std::vector<std::int32_t> isSubscribeAudioArray;
};

}  // namespace rtc::logReport
