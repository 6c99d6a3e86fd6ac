// Statistics records from an event: the simulated engine's once-a-second traffic figures, or the
// fields a test raised by name.

#include "event_args.h"
#include "sim/frames.h"

namespace agora::face {

namespace {

// What the simulated media carries once a second, for the fields the traffic does not give.
constexpr int kVideoKbps = 500;
constexpr int kAudioKbps = 48;
constexpr int kFrameRate = 15;
constexpr int kBitsPerByte = 8;
// Divides bits, so the rates are decimal kilobits: 1000 bytes are 8000 bits, or 8 kilobits.
constexpr int kBytesPerKilobyte = 1000;

// Reads a number by name or returns the fallback. The value travels as a 64-bit integer and is
// then narrowed to Number, so the caller must choose a type wide enough for the field.
template <typename Number>
Number field(const sim::Event& event, std::string_view name, Number fallback) {
    return static_cast<Number>(event.args.integer(name, static_cast<std::int64_t>(fallback)));
}

}  // namespace

rtc::RtcStats callStatsOf(const sim::Event& event) {
    const auto txBytes = field<unsigned int>(event, "txBytes", 0);
    const auto rxBytes = field<unsigned int>(event, "rxBytes", 0);
    // "durationSec" wins over "duration", and 0 stands when neither is given.
    const auto duration =
        field<unsigned int>(event, "durationSec", field<unsigned int>(event, "duration", 0));
    // Averages over the whole duration, not over the last second: 125000 bytes in 10 seconds are
    // 1000000 bits, 1000 kilobits, and so 100 a second.
    const auto perSecond = [&](unsigned int bytes) {
        // A duration of 0 counts as one second, which avoids a division by zero.
        auto seconds = duration == 0 ? 1u : duration;
        // Whole-number division drops the remainder, so 100 bytes in one second give 0.
        return static_cast<unsigned short>(bytes * kBitsPerByte / kBytesPerKilobyte / seconds);
    };
    // The derived rates are only fallbacks; a "txKBitRate" or "rxKBitRate" in the event replaces
    // them. The user count likewise prefers "users" to "userCount".
    return {.duration = duration,
            .txBytes = txBytes,
            .rxBytes = rxBytes,
            .txKBitRate = field<unsigned short>(event, "txKBitRate", perSecond(txBytes)),
            .rxKBitRate = field<unsigned short>(event, "rxKBitRate", perSecond(rxBytes)),
            .lastmileDelay = field<unsigned short>(event, "lastmileDelay", 0),
            .userCount = field<unsigned int>(event, "users", field<unsigned int>(event, "userCount", 0)),
            .gatewayRtt = field<int>(event, "gatewayRtt", 0)};
}

// The user comes from the event itself, not from an argument. An event without arguments, as
// deliverStats builds for the echo user, gives a complete record of defaults.
rtc::RemoteVideoStats remoteVideoStatsOf(const sim::Event& event) {
    return {.uid = static_cast<rtc::uid_t>(event.user),
            .width = field<int>(event, "width", sim::kDefaultWidth),
            .height = field<int>(event, "height", sim::kDefaultHeight),
            .receivedBitrate = field<int>(event, "receivedBitrate", kVideoKbps),
            .decoderOutputFrameRate = field<int>(event, "decoderOutputFrameRate", kFrameRate),
            .rendererOutputFrameRate = field<int>(event, "rendererOutputFrameRate", kFrameRate),
            .packetLossRate = field<int>(event, "packetLossRate", 0)};
}

rtc::RemoteAudioStats remoteAudioStatsOf(const sim::Event& event) {
    return {.uid = static_cast<rtc::uid_t>(event.user),
            .quality = field<int>(event, "quality", 1),
            .networkTransportDelay = field<int>(event, "networkTransportDelay", 0),
            .jitterBufferDelay = field<int>(event, "jitterBufferDelay", 0),
            .audioLossRate = field<int>(event, "audioLossRate", 0),
            .receivedBitrate = field<int>(event, "receivedBitrate", kAudioKbps)};
}

// Sent and target figures share their fallbacks, so by default the sender appears to meet its
// target exactly.
rtc::LocalVideoStats localVideoStatsOf(const sim::Event& event) {
    return {.sentBitrate = field<int>(event, "sentBitrate", kVideoKbps),
            .sentFrameRate = field<int>(event, "sentFrameRate", kFrameRate),
            .encoderOutputFrameRate = field<int>(event, "encoderOutputFrameRate", kFrameRate),
            .rendererOutputFrameRate = field<int>(event, "rendererOutputFrameRate", kFrameRate),
            .targetBitrate = field<int>(event, "targetBitrate", kVideoKbps),
            .targetFrameRate = field<int>(event, "targetFrameRate", kFrameRate),
            .encodedFrameWidth = field<int>(event, "encodedFrameWidth", sim::kDefaultWidth),
            .encodedFrameHeight = field<int>(event, "encodedFrameHeight", sim::kDefaultHeight),
            .captureFrameRate = field<int>(event, "captureFrameRate", kFrameRate)};
}

// Has no user, as it describes the local side. The encoded and sent rates are separate fields, so
// setting one leaves the other at 48.
rtc::LocalAudioStats localAudioStatsOf(const sim::Event& event) {
    return {.numChannels = field<int>(event, "numChannels", 1),
            .sentSampleRate = field<int>(event, "sentSampleRate", sim::kDefaultSampleRate),
            .encodedBitrate = field<int>(event, "encodedBitrate", kAudioKbps),
            .sentBitrate = field<int>(event, "sentBitrate", kAudioKbps)};
}

}  // namespace agora::face
