// The engine's audio, probe, loopback, encoder and canvas settings. None changes the simulated
// media except where said: the probe and the property reports set what the once-a-second events
// carry, and loopback capture adds the screen audio stream.

#include <string>

#include "video.h"

namespace bytertc::engine {

namespace {
// Passes the application's settings on to the simulated engine as named calls. A method first
// packs its parameters into sim::Args, then hands name and args to core_->call with a lambda that
// checks the values and gives 0 or kInvalidArgument, or to core_->accept where nothing is checked.
// The args are built before the check, so building them has to cope with values that the lambda
// then refuses. The probe, property report and loopback lambdas also write fields of core_; the
// encoder, fallback and canvas settings store nothing here.
constexpr int kMaxEncoderConfigs = 4;
// Used as an exclusive bound: 2 is the last option that passes and 3 is refused.
constexpr int kFallbackOptions = 3;  // 0 nothing, 1 the smaller stream, 2 audio only
constexpr int kMaxChannels = 2;

// Starts the args of both remote canvas calls, which append their own fields to the returned
// object.
sim::Args keyArgs(const RemoteStreamKey& key) {
    return sim::Args()
        .set("room", textOf(key.room_id))
        .set("uid", textOf(key.user_id))
        .set("index", static_cast<int>(key.stream_index));
}

// "640x360@15/800" for each configuration, comma-separated, in the given order.
std::string encoderList(const VideoEncoderConfig* configs, int count) {
    std::string text;
    // The null test is needed because setVideoEncoderConfig builds this text before it checks its
    // arguments. The array must hold count entries even when count is above kMaxEncoderConfigs,
    // since they are all read.
    for (int i = 0; configs && i < count; ++i) {
        // The text is empty only before the first entry, so two entries give
        // "640x360@15/800,320x180@10/200" with no comma at either end.
        if (!text.empty()) text += ',';
        text += std::to_string(configs[i].width) + "x" + std::to_string(configs[i].height) + "@" +
                std::to_string(configs[i].frame_rate) + "/" + std::to_string(configs[i].max_bitrate);
    }
    return text;
}

// Both ends are included and so is any number between them; a mode outside this span needs a
// change here.
bool validMode(int mode) { return mode >= kRenderModeHidden && mode <= kRenderModeFill; }
}  // namespace

int Video::setVideoEncoderConfig(const VideoEncoderConfig* configs, int count) {
    auto args = sim::Args().set("count", count).set("configs", encoderList(configs, count > 0 ? count : 0));
    return core_->call("setVideoEncoderConfig", args, [&] {
        // With a non-null array, counts 1 to 4 give 0, while 0 and 5 are refused.
        return !configs || count < 1 || count > kMaxEncoderConfigs ? kInvalidArgument : 0;
    });
}

int Video::enableSimulcastMode(bool enabled) {
    return core_->accept("enableSimulcastMode", sim::Args().set("enabled", enabled));
}

int Video::enableAudioPropertiesReport(const AudioPropertiesConfig& config) {
    auto args = sim::Args()
                    .set("intervalMs", config.interval)
                    .set("spectrum", config.enable_spectrum)
                    .set("vad", config.enable_vad)
                    .set("smooth", config.smooth);
    return core_->call("enableAudioPropertiesReport", args, [&] {
        // Only these two values are kept in core_; spectrum and smooth go no further than the
        // args. The interval is stored unchecked.
        core_->propertiesVad = config.enable_vad;
        core_->propertiesIntervalMs = config.interval;
        return 0;
    });
}

int Video::startNetworkDetection(bool is_test_uplink, int expected_uplink_bitrate, bool is_test_downlink,
                                 int expected_downlink_bitrate) {
    auto args = sim::Args()
                    .set("uplink", is_test_uplink)
                    .set("uplinkKbps", expected_uplink_bitrate)
                    .set("downlink", is_test_downlink)
                    .set("downlinkKbps", expected_downlink_bitrate);
    return core_->call("startNetworkDetection", args, [&] {
        // At least one direction must be tested. Returning before the writes leaves the values of
        // an earlier probe as they were.
        if (!is_test_uplink && !is_test_downlink) return kInvalidArgument;
        core_->probeUplinkKbps = expected_uplink_bitrate;
        core_->probeDownlinkKbps = expected_downlink_bitrate;
        core_->probeUplink = is_test_uplink;
        core_->probeDownlink = is_test_downlink;
        return 0;
    });
}

int Video::stopNetworkDetection() {
    return core_->call("stopNetworkDetection", {}, [&] {
        // Clears the flags alone; the rates stay until the next start overwrites them. The lambda
        // gives 0 even if no probe was started.
        core_->probeUplink = false;
        core_->probeDownlink = false;
        return 0;
    });
}

int Video::setRemoteSubscribeFallbackOption(int option) {
    return core_->call("setRemoteSubscribeFallbackOption", sim::Args().set("option", option),
                       [&] { return option < 0 || option >= kFallbackOptions ? kInvalidArgument : 0; });
}

int Video::setScreenAudioStreamIndex(StreamIndex index) {
    return core_->accept("setScreenAudioStreamIndex", sim::Args().set("index", static_cast<int>(index)));
}

int Video::setScreenAudioChannel(int channels) {
    return core_->call("setScreenAudioChannel", sim::Args().set("channels", channels), [&] {
        // A refused count, such as 0 or 3, leaves the earlier channel count in place.
        if (channels < 1 || channels > kMaxChannels) return kInvalidArgument;
        core_->loopbackChannels = channels;
        return 0;
    });
}

int Video::startScreenAudioCapture() {
    return core_->call("startScreenAudioCapture", {}, [&] {
        core_->loopback = true;
        return 0;
    });
}

int Video::stopScreenAudioCapture() {
    return core_->call("stopScreenAudioCapture", {}, [&] {
        core_->loopback = false;
        return 0;
    });
}

int Video::setLocalVideoCanvas(StreamIndex index, const VideoCanvas& canvas) {
    // Only whether there is a view goes into the args, not its address. A null view is not
    // refused, as the check looks at the render mode alone.
    auto args = sim::Args()
                    .set("index", static_cast<int>(index))
                    .set("view", canvas.view != nullptr)
                    .set("mode", canvas.render_mode)
                    .set("background", static_cast<std::uint64_t>(canvas.background_color));
    return core_->call("setLocalVideoCanvas", args,
                       [&] { return validMode(canvas.render_mode) ? 0 : kInvalidArgument; });
}

int Video::updateLocalVideoCanvas(StreamIndex index, int render_mode, std::uint32_t background_color) {
    auto args = sim::Args()
                    .set("index", static_cast<int>(index))
                    .set("mode", render_mode)
                    .set("background", static_cast<std::uint64_t>(background_color));
    return core_->call("updateLocalVideoCanvas", args,
                       [&] { return validMode(render_mode) ? 0 : kInvalidArgument; });
}

int Video::setRemoteVideoCanvas(RemoteStreamKey key, const VideoCanvas& canvas) {
    auto args = keyArgs(key)
                    .set("view", canvas.view != nullptr)
                    .set("mode", canvas.render_mode)
                    .set("background", static_cast<std::uint64_t>(canvas.background_color));
    return core_->call("setRemoteVideoCanvas", args,
                       [&] { return validMode(canvas.render_mode) ? 0 : kInvalidArgument; });
}

int Video::updateRemoteStreamVideoCanvas(RemoteStreamKey key, int render_mode,
                                         std::uint32_t background_color) {
    auto args =
        keyArgs(key).set("mode", render_mode).set("background", static_cast<std::uint64_t>(background_color));
    return core_->call("updateRemoteStreamVideoCanvas", args,
                       [&] { return validMode(render_mode) ? 0 : kInvalidArgument; });
}

}  // namespace bytertc::engine
