// Raw media: the frame observers, what the simulated devices and rooms deliver to them, and the
// external sources an application pushes from.

#include "engine.h"

namespace kestova {

namespace {

// Every this many camera frames the encoder makes a key frame.
constexpr int kKeyFrameInterval = 30;

VideoFrame videoRecord(sim::VideoFrame& frame) {
    const auto& shape = frame.shape();
    return {.type = FRAME_TYPE_YUV420,
            .yBuffer = frame.plane(0),
            .uBuffer = frame.plane(1),
            .vBuffer = frame.plane(2),
            .yStride = frame.stride(0),
            .uStride = frame.stride(1),
            .vStride = frame.stride(2),
            .width = shape.width,
            .height = shape.height,
            .avsyncType = 0,
            .renderTimeMs = frame.timestampMs(),
            .rotation = static_cast<int>(shape.rotation)};
}

AudioFrame audioRecord(sim::AudioFrame& frame) {
    return {.buffer = frame.samples(),
            .bytesPerSample = static_cast<int>(sizeof(std::int16_t)),
            .channels = frame.shape().channels,
            .samples = frame.shape().samplesPerFrame(),
            .samplesPerSec = frame.shape().sampleRate,
            .renderTimeMs = frame.timestampMs()};
}

}  // namespace

void Core::onVideo(const sim::MediaSource& source, const sim::VideoRef& frame) {
    if (!initialized() || !frame) return;
    auto record = videoRecord(*frame);
    if (source.user != 0) {
        videoObserver.with([&](IVideoFrameObserver& observer) {
            observer.onRenderVideoFrame(static_cast<UserId>(source.user), record);
        });
        return;
    }
    if (externalVideo) return;
    videoObserver.with([&](IVideoFrameObserver& observer) {
        observer.onCaptureVideoFrame(record);
        auto preview = videoRecord(*frame);
        observer.onScaleRenderVideoFrame(preview);
        auto encoding = videoRecord(*frame);
        observer.onPreEncodeVideoFrame(encoding);
        if (!encodedFrames) return;
        const bool key = frame->timestampMs() / 10 % kKeyFrameInterval == 0;
        observer.onEncodeVideoFrame({.frameType = key ? ENCODED_FRAME_KEY : ENCODED_FRAME_DELTA,
                                     .width = frame->shape().width,
                                     .height = frame->shape().height});
    });
}

void Core::onAudio(const sim::MediaSource& source, const sim::AudioRef& frame) {
    if (!initialized() || !frame) return;
    auto record = audioRecord(*frame);
    audioObserver.with([&](IAudioFrameObserver& observer) {
        if (source.user != 0) {
            observer.onPlaybackAudioFrameBeforeMixing(static_cast<UserId>(source.user), record);
            auto played = audioRecord(*frame);
            observer.onPlaybackMixedAudioFrame(played);
            return;
        }
        observer.onRecordAudioFrame(record);
        auto mixed = audioRecord(*frame);
        observer.onLocalCaptureMixed(mixed);
    });
}

int RtcEngine::registerVideoFrameObserver(IVideoFrameObserver* observer) {
    return core_->call("registerVideoFrameObserver", sim::Args().set("observer", observer != nullptr), [&] {
        core_->videoObserver.set(observer);
        return 0;
    });
}

int RtcEngine::registerAudioFrameObserver(IAudioFrameObserver* observer) {
    return core_->call("registerAudioFrameObserver", sim::Args().set("observer", observer != nullptr), [&] {
        if (!observer) return failure(ERR_INVALID_ARGUMENT);
        core_->audioObserver.set(observer);
        return 0;
    });
}

int RtcEngine::unregisterAudioFrameObserver(IAudioFrameObserver* observer) {
    return core_->call("unregisterAudioFrameObserver", sim::Args().set("observer", observer != nullptr), [&] {
        core_->audioObserver.set(nullptr);
        return 0;
    });
}

int RtcEngine::enableExternalVideoSource(bool enabled, int useTexture) {
    auto args = sim::Args().set("enabled", enabled).set("useTexture", useTexture);
    return core_->call("enableExternalVideoSource", args, [&] {
        core_->externalVideo = enabled;
        return 0;
    });
}

int RtcEngine::pushExternalVideoFrame(const ExternalVideoFrame* frame) {
    sim::Args args;
    if (frame)
        args.set("width", frame->width).set("height", frame->height).set("timestampMs", frame->timestampMs);
    return core_->callStarted("pushExternalVideoFrame", args, [&] {
        if (!core_->externalVideo) return failure(ERR_NOT_READY);
        if (!frame || !frame->yBuffer || !frame->uBuffer || !frame->vBuffer)
            return failure(ERR_INVALID_ARGUMENT);
        sim::VideoView view{
            .shape = {.width = frame->width, .height = frame->height, .stride = frame->yStride},
            .planes = {frame->yBuffer, frame->uBuffer, frame->vBuffer},
            .strides = {frame->yStride, frame->uStride, frame->vStride},
            .timestampMs = frame->timestampMs};
        auto name = room();
        if (name.empty()) return failure(ERR_NOT_IN_CHANNEL);
        return core_->engine.pushVideo(name, view) ? 0 : failure(ERR_INVALID_ARGUMENT);
    });
}

int RtcEngine::setExternalAudioSource(bool enabled, int sampleRate, int channels) {
    auto args = sim::Args().set("enabled", enabled).set("sampleRate", sampleRate).set("channels", channels);
    return core_->call("setExternalAudioSource", args, [&] {
        return enabled && (sampleRate <= 0 || channels <= 0) ? failure(ERR_INVALID_ARGUMENT) : 0;
    });
}

int RtcEngine::createExternalAudioSource(const ExternalAudioSourceConfig& config) {
    auto args = sim::Args().set("sourceCount", config.sourceCount).set("bufferMs", config.bufferMs);
    int made = failure(ERR_FAILED);
    const int result = core_->callStarted("createExternalAudioSource", args, [&] {
        std::lock_guard lock(core_->mutex);
        made = core_->nextAudioSource++;
        core_->audioSources.insert(made);
        return 0;
    });
    return result == 0 ? made : result;
}

int RtcEngine::destroyExternalAudioSource(int sourceId) {
    return core_->call("destroyExternalAudioSource", sim::Args().set("sourceId", sourceId), [&] {
        std::lock_guard lock(core_->mutex);
        return core_->audioSources.erase(sourceId) ? 0 : failure(ERR_INVALID_ARGUMENT);
    });
}

int RtcEngine::pushExternalAudioFrame(int sourceId, const ExternalAudioFrame* frame) {
    sim::Args args;
    args.set("sourceId", sourceId);
    if (frame)
        args.set("samples", frame->samples)
            .set("channels", frame->channels)
            .set("sampleRate", frame->samplesPerSec);
    return core_->callStarted("pushExternalAudioFrame", args, [&] {
        if (!frame || !frame->buffer) return failure(ERR_INVALID_ARGUMENT);
        {
            std::lock_guard lock(core_->mutex);
            if (sourceId != 0 && !core_->audioSources.count(sourceId)) return failure(ERR_INVALID_ARGUMENT);
        }
        const sim::AudioShape shape{.sampleRate = frame->samplesPerSec, .channels = frame->channels};
        const int perFrame = shape.samplesPerFrame();
        const auto expected = static_cast<long long>(frame->samples) * frame->channels * 2;
        // The room takes 10 ms at a time; a longer frame goes in as several.
        if (perFrame <= 0 || frame->length != expected || frame->samples <= 0 ||
            frame->samples % perFrame != 0) {
            return failure(ERR_INVALID_ARGUMENT);
        }
        auto name = room();
        if (name.empty()) return failure(ERR_NOT_IN_CHANNEL);
        const auto* samples = static_cast<const std::int16_t*>(frame->buffer);
        for (int offset = 0; offset < frame->samples; offset += perFrame) {
            const sim::AudioView view{
                .shape = shape,
                .samples = samples + static_cast<std::ptrdiff_t>(offset) * frame->channels,
                .timestampMs = frame->timestampMs + offset * 1000LL / frame->samplesPerSec};
            if (!core_->engine.pushAudio(name, view)) return failure(ERR_INVALID_ARGUMENT);
        }
        return 0;
    });
}

}  // namespace kestova
