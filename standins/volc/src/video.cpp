#include "video.h"

#include <cstdlib>

#include "frames.h"
#include "room.h"
#include "screen.h"

namespace bytertc::engine {

namespace {
constexpr int kMaxVolume = 400;
constexpr int kSourceCount = kAudioFrameSourceRecordScreen + 1;

sim::Args streamArgs(StreamIndex index) { return sim::Args().set("index", static_cast<int>(index)); }

sim::Args encoderArgs(const VideoEncoderConfig& config) {
    return sim::Args()
        .set("width", config.width)
        .set("height", config.height)
        .set("fps", config.frame_rate)
        .set("maxKbps", config.max_bitrate)
        .set("minKbps", config.min_bitrate)
        .set("preference", config.encoder_preference);
}

std::string toText(const std::uint8_t* bytes, int length) {
    return bytes && length > 0
               ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length))
               : std::string();
}
}  // namespace

Video::Video(IRTCVideoEventHandler* handler, const char* appId, const char* parameters, const char* factory)
    : core_(std::make_shared<Core>(handler)), audioDevices_(core_), videoDevices_(core_), mixing_(core_) {
    refused_ =
        core_->engine
            .record(factory, sim::Args().set("appId", textOf(appId)).set("parameters", textOf(parameters)))
            .has_value();
    core_->start();
}

Video::~Video() { core_->release(); }

IRTCRoom* Video::createRTCRoom(const char* room_id) {
    if (core_->engine.record("createRTCRoom", sim::Args().set("room", textOf(room_id))) || core_->released())
        return nullptr;
    return textOf(room_id).empty() ? nullptr : new Room(core_, room_id);
}

int Video::setRuntimeParameters(const char* json) {
    return core_->accept("setRuntimeParameters", sim::Args().set("json", textOf(json)));
}
int Video::setPostJoinMode(int mode) {
    return core_->accept("setPostJoinMode", sim::Args().set("mode", mode));
}
int Video::startVideoCapture() { return core_->accept("startVideoCapture"); }
int Video::stopVideoCapture() { return core_->accept("stopVideoCapture"); }
int Video::startAudioCapture() { return core_->accept("startAudioCapture"); }
int Video::stopAudioCapture() { return core_->accept("stopAudioCapture"); }

int Video::setVideoEncoderConfig(StreamIndex index, const VideoEncoderConfig& config) {
    return core_->accept("setVideoEncoderConfig", encoderArgs(config).set("index", static_cast<int>(index)));
}

int Video::setVideoCaptureConfig(const VideoCaptureConfig& config) {
    auto args = sim::Args()
                    .set("preference", config.capture_preference)
                    .set("width", config.width)
                    .set("height", config.height)
                    .set("fps", config.frame_rate)
                    .set("autoRotate", config.auto_rotate);
    return core_->call("setVideoCaptureConfig", args, [&] {
        if (config.width > 0 && config.height > 0)
            core_->engine.setCameraShape({.width = config.width, .height = config.height});
        return 0;
    });
}

int Video::setLocalVideoMirrorType(int type) {
    return core_->accept("setLocalVideoMirrorType", sim::Args().set("type", type));
}
int Video::setVideoSourceType(StreamIndex index, VideoSourceType type) {
    return core_->accept("setVideoSourceType", streamArgs(index).set("type", static_cast<int>(type)));
}
int Video::setAudioSourceType(AudioSourceType type) {
    return core_->accept("setAudioSourceType", sim::Args().set("type", static_cast<int>(type)));
}

// Pushed frames reach every room the engine is in; the caller keeps the frame.
int Video::pushExternalVideoFrame(IVideoFrame* frame) {
    auto* ours = dynamic_cast<VideoFrame*>(frame);
    auto args = ours ? sim::Args().set("width", frame->width()).set("height", frame->height()) : sim::Args();
    return core_->call("pushExternalVideoFrame", args, [&] {
        if (!ours) return kInvalidArgument;
        for (const auto& room : core_->engine.rooms()) core_->engine.pushVideo(room, ours->view());
        return 0;
    });
}

int Video::pushExternalAudioFrame(IAudioFrame* frame) {
    auto* ours = dynamic_cast<AudioFrame*>(frame);
    auto args = ours ? sim::Args().set("sampleRate", frame->sampleRate()).set("bytes", frame->dataSize())
                     : sim::Args();
    return core_->call("pushExternalAudioFrame", args, [&] {
        if (!ours) return kInvalidArgument;
        for (const auto& room : core_->engine.rooms()) core_->engine.pushAudio(room, ours->view());
        return 0;
    });
}

int Video::setPlaybackVolume(int volume) {
    return core_->call("setPlaybackVolume", sim::Args().set("volume", volume),
                       [&] { return volume < 0 || volume > kMaxVolume ? kInvalidArgument : 0; });
}
int Video::setCaptureVolume(StreamIndex index, int volume) {
    return core_->call("setCaptureVolume", streamArgs(index).set("volume", volume),
                       [&] { return volume < 0 || volume > kMaxVolume ? kInvalidArgument : 0; });
}
int Video::setRemoteAudioPlaybackVolume(const char* room_id, const char* user_id, int volume) {
    return core_->accept(
        "setRemoteAudioPlaybackVolume",
        sim::Args().set("room", textOf(room_id)).set("uid", textOf(user_id)).set("volume", volume));
}

int Video::setLocalVideoSink(StreamIndex index, IVideoSink* sink, IVideoSink::PixelFormat format) {
    return core_->call("setLocalVideoSink",
                       streamArgs(index).set("sink", sink != nullptr).set("format", static_cast<int>(format)),
                       [&] {
                           core_->localSink(index).set(sink);
                           return 0;
                       });
}

int Video::setRemoteVideoSink(RemoteStreamKey key, IVideoSink* sink, IVideoSink::PixelFormat format) {
    auto args = sim::Args()
                    .set("room", textOf(key.room_id))
                    .set("uid", textOf(key.user_id))
                    .set("index", static_cast<int>(key.stream_index))
                    .set("sink", sink != nullptr)
                    .set("format", static_cast<int>(format));
    return core_->call("setRemoteVideoSink", args, [&] {
        core_->remoteSink(textOf(key.room_id), textOf(key.user_id)).set(sink);
        return 0;
    });
}

int Video::registerLocalVideoProcessor(IVideoProcessor* processor, VideoPreprocessorConfig config) {
    auto args = sim::Args()
                    .set("processor", processor != nullptr)
                    .set("format", static_cast<int>(config.required_pixel_format));
    return core_->call("registerLocalVideoProcessor", args, [&] {
        core_->processor.set(processor);
        return 0;
    });
}

int Video::registerAudioFrameObserver(IAudioFrameObserver* observer) {
    return core_->call("registerAudioFrameObserver", sim::Args().set("observer", observer != nullptr), [&] {
        core_->audioObserver.set(observer);
        return 0;
    });
}

// The simulation delivers all audio in one format, so the recorded audio's format becomes the
// engine's for every stream.
int Video::setSources(std::atomic<unsigned>& sources, const char* call, AudioFrameSource source, bool on,
                      const AudioFormat* format) {
    auto args = sim::Args().set("source", static_cast<int>(source));
    if (format)
        args.set("sampleRate", format->sample_rate)
            .set("channels", format->channel)
            .set("samplesPerCall", format->samples_per_call);
    return core_->call(call, args, [&] {
        if (source < 0 || source >= kSourceCount) return kInvalidArgument;
        if (format && source == kAudioFrameSourceRecord) {
            sim::AudioShape shape{.sampleRate = format->sample_rate, .channels = format->channel};
            if (!shape.valid()) return kInvalidArgument;
            core_->engine.setAudioShape(shape);
        }
        const unsigned bit = 1u << source;
        if (on)
            sources |= bit;
        else
            sources &= ~bit;
        return 0;
    });
}

int Video::enableAudioFrameCallback(AudioFrameSource source, AudioFormat format) {
    return setSources(core_->observedSources, "enableAudioFrameCallback", source, true, &format);
}
int Video::disableAudioFrameCallback(AudioFrameSource source) {
    return setSources(core_->observedSources, "disableAudioFrameCallback", source, false, nullptr);
}

int Video::registerAudioProcessor(IAudioFrameProcessor* processor) {
    return core_->call("registerAudioProcessor", sim::Args().set("processor", processor != nullptr), [&] {
        core_->audioProcessor.set(processor);
        return 0;
    });
}
int Video::enableAudioProcessor(AudioFrameSource source, AudioFormat format) {
    return setSources(core_->processedSources, "enableAudioProcessor", source, true, &format);
}
int Video::disableAudioProcessor(AudioFrameSource source) {
    return setSources(core_->processedSources, "disableAudioProcessor", source, false, nullptr);
}

// Nothing is encoded here: the observer hears only the frames a test raises.
int Video::registerLocalEncodedVideoFrameObserver(ILocalEncodedVideoFrameObserver* observer) {
    return core_->call("registerLocalEncodedVideoFrameObserver",
                       sim::Args().set("observer", observer != nullptr), [&] {
                           core_->encodedObserver.set(observer);
                           return 0;
                       });
}

int Video::sendSEIMessage(StreamIndex index, const std::uint8_t* message, int length, int repeat_count) {
    auto args = streamArgs(index).set("message", toText(message, length)).set("repeat", repeat_count);
    return core_->call("sendSEIMessage", args, [&] {
        if (!message || length <= 0) return kInvalidArgument;
        std::vector<std::uint8_t> bytes(message, message + length);
        bool sent = false;
        for (const auto& room : core_->engine.rooms()) sent = core_->engine.sendSei(room, bytes) || sent;
        return sent ? length : kFailed;
    });
}

long long Video::takeLocalSnapshot(StreamIndex index, ISnapshotResultCallback* callback) {
    if (auto forced = core_->engine.record("takeLocalSnapshot", streamArgs(index))) return *forced;
    if (core_->released() || !callback) return kFailed;
    auto task = core_->queueSnapshot({.callback = callback});
    if (core_->engine.snapshot({}, 0)) return task;
    core_->dropSnapshot(task);
    return kFailed;
}

long long Video::takeRemoteSnapshot(const RemoteStreamKey& key, ISnapshotResultCallback* callback) {
    auto args = sim::Args().set("room", textOf(key.room_id)).set("uid", textOf(key.user_id));
    if (auto forced = core_->engine.record("takeRemoteSnapshot", args)) return *forced;
    if (core_->released() || !callback) return kFailed;
    const auto user = std::strtoull(textOf(key.user_id).c_str(), nullptr, 10);
    auto task = core_->queueSnapshot(
        {.callback = callback, .room = textOf(key.room_id), .user = textOf(key.user_id)});
    if (core_->engine.snapshot(textOf(key.room_id), user)) return task;
    core_->dropSnapshot(task);
    return kFailed;
}

}  // namespace bytertc::engine
