// Raw media: the simulated camera, microphone and remote users' frames to the registered
// observers, and frames pushed from outside sources into the main channel.

#include <string>

#include "engine.h"

namespace agora::face {

namespace {

// Hands simulated frames to the registered observers and takes outside frames into the main room.
// Core::onVideo and Core::onAudio get each frame with its source, where user 0 is the local device
// and other ids are remote users, and pick the callbacks to run. The two converters build
// descriptors that point into the pooled frame, so a descriptor is good only while that frame is
// referenced. In the other direction, MediaEngine registers observers in the shared Core, checks
// pushed frames and passes them to the engine as borrowed views.
media::VideoFrame videoFrameOf(const sim::VideoFrame& frame) {
    auto& pixels = const_cast<sim::VideoFrame&>(frame);  // observers may edit the pixels in place
    return {.width = frame.shape().width,
            .height = frame.shape().height,
            .yStride = frame.stride(0),
            .uStride = frame.stride(1),
            .vStride = frame.stride(2),
            .yBuffer = pixels.plane(0),
            .uBuffer = pixels.plane(1),
            .vBuffer = pixels.plane(2),
            .rotation = static_cast<int>(frame.shape().rotation),
            .renderTimeMs = frame.timestampMs()};
}

// The samples field counts per channel: 480 at 48000 Hz, mono or stereo. The buffer is the frame's
// own, so what an observer writes stays in it.
media::AudioFrame audioFrameOf(const sim::AudioFrame& frame) {
    auto& samples = const_cast<sim::AudioFrame&>(frame);
    return {.samples = frame.shape().samplesPerFrame(),
            .bytesPerSample = static_cast<int>(sizeof(std::int16_t)),
            .channels = frame.shape().channels,
            .samplesPerSec = frame.shape().sampleRate,
            .buffer = samples.samples(),
            .renderTimeMs = frame.timestampMs()};
}

// Runs the local stages in order: after capture, before encoding, then encoded. All three use the
// same pixels, so an edit made at one stage shows in the later ones.
void deliverLocalVideo(Core& core, const sim::VideoFrame& frame) {
    core.videoObserver.with([&](media::IVideoFrameObserver& observer) {
        const auto positions = observer.getObservedFramePosition();
        if (positions & media::IVideoFrameObserver::POSITION_POST_CAPTURER) {
            auto picture = videoFrameOf(frame);
            observer.onCaptureVideoFrame(picture);
        }
        if (positions & media::IVideoFrameObserver::POSITION_PRE_ENCODER) {
            // A fresh descriptor: pixel edits from the capture callback carry over, changes to the
            // descriptor's own fields do not.
            auto picture = videoFrameOf(frame);
            observer.onPreEncodeVideoFrame(picture);
        }
    });
    core.encodedObserver.with([&](media::IVideoEncodedFrameObserver& observer) {
        // There is no codec: the encoded bytes are the raw picture.
        const media::EncodedVideoFrameInfo info{.width = frame.shape().width,
                                                .height = frame.shape().height,
                                                .rotation = static_cast<int>(frame.shape().rotation),
                                                .captureTimeMs = frame.timestampMs()};
        observer.onVideoEncodedFrame(frame.plane(0), frame.shape().bytes(), info);
    });
}

}  // namespace

void Core::onVideo(const sim::MediaSource& source, const sim::VideoRef& frame) {
    if (!initialized_ || !frame) return;
    if (source.user == 0) {
        deliverLocalVideo(*this, *frame);
        return;
    }
    videoObserver.with([&](media::IVideoFrameObserver& observer) {
        if (!(observer.getObservedFramePosition() & media::IVideoFrameObserver::POSITION_PRE_RENDERER))
            return;
        auto picture = videoFrameOf(*frame);
        observer.onRenderVideoFrame(static_cast<rtc::uid_t>(source.user), picture);
    });
}

// One remote frame can raise several callbacks. In the main room it raises the before-mixing and
// the playback one, plus the Ex form if the observer wants multiple channels; in another room it
// raises the Ex form or nothing.
void Core::onAudio(const sim::MediaSource& source, const sim::AudioRef& frame) {
    if (!initialized_ || !frame) return;
    audioObserver.with([&](media::IAudioFrameObserver& observer) {
        auto sound = audioFrameOf(*frame);
        if (source.user == 0) {
            observer.onRecordAudioFrame(sound);
            return;
        }
        const auto uid = static_cast<rtc::uid_t>(source.user);
        if (source.room == mainRoom()) {
            observer.onPlaybackAudioFrameBeforeMixing(uid, sound);
            // No mix is made: the playback callback gets this one user's samples, including edits
            // made just before in the before-mixing callback.
            auto played = audioFrameOf(*frame);
            observer.onPlaybackAudioFrame(played);
        }
        if (observer.isMultipleChannelFrameWanted()) {
            auto copy = audioFrameOf(*frame);
            // Keeps the name zero-terminated for the call. The pointer dies with this block, so an
            // observer must copy a name it keeps.
            const std::string channel(source.room);
            observer.onPlaybackAudioFrameBeforeMixingEx(channel.c_str(), uid, copy);
        }
    });
}

namespace {

// The private destructor leaves release() as the way to end an instance, so it must be created
// with new and not touched afterwards. The Core is shared and may outlive it.
class MediaEngine : public media::IMediaEngine {
  public:
    explicit MediaEngine(std::shared_ptr<Core> core) : core_(std::move(core)) {}

    int registerAudioFrameObserver(media::IAudioFrameObserver* observer) override {
        return core_->call("IMediaEngine::registerAudioFrameObserver",
                           sim::Args().set("observer", observer != nullptr), [&] {
                               core_->audioObserver.set(observer);
                               return 0;
                           });
    }
    int registerVideoFrameObserver(media::IVideoFrameObserver* observer) override {
        return core_->call("IMediaEngine::registerVideoFrameObserver",
                           sim::Args().set("observer", observer != nullptr), [&] {
                               core_->videoObserver.set(observer);
                               return 0;
                           });
    }
    int registerVideoEncodedFrameObserver(media::IVideoEncodedFrameObserver* observer) override {
        return core_->call("IMediaEngine::registerVideoEncodedFrameObserver",
                           sim::Args().set("observer", observer != nullptr), [&] {
                               core_->encodedObserver.set(observer);
                               return 0;
                           });
    }
    int pushAudioFrame(media::AudioFrame* frame) override {
        return pushAudio("IMediaEngine::pushAudioFrame", frame, 0);
    }
    int pushAudioFrame(media::AudioFrame* frame, int sourceId) override {
        return pushAudio("IMediaEngine::pushAudioFrame", frame, sourceId);
    }
    int setExternalVideoSource(bool enable, bool useTexture) override {
        sim::Args args;
        args.set("enable", enable).set("useTexture", useTexture);
        return core_->call("IMediaEngine::setExternalVideoSource", args, [&] {
            externalVideo_ = enable;
            // Texture input is refused because pushVideoFrame takes raw buffers only; turning the
            // source off succeeds whatever useTexture says.
            return useTexture && enable ? failure(rtc::ERR_INVALID_ARGUMENT) : 0;
        });
    }
    int pushVideoFrame(media::ExternalVideoFrame* frame) override;
    void release() override { delete this; }

  private:
    ~MediaEngine() override = default;
    int pushAudio(std::string_view name, media::AudioFrame* frame, int sourceId);

    std::shared_ptr<Core> core_;
    bool externalVideo_ = false;  // as the caller last set it; the caller serialises its calls
};

// Accepts exactly one 10 ms frame of 16-bit samples for the main room. sourceId only goes into the
// recorded arguments and chooses no destination.
int MediaEngine::pushAudio(std::string_view name, media::AudioFrame* frame, int sourceId) {
    sim::Args args;
    args.set("sourceId", sourceId).set("samples", frame ? frame->samples : 0);
    return core_->callStarted(name, args, [&] {
        if (!frame || !frame->buffer || frame->bytesPerSample != static_cast<int>(sizeof(std::int16_t))) {
            return failure(rtc::ERR_INVALID_ARGUMENT);
        }
        const sim::AudioView view{.shape = {.sampleRate = frame->samplesPerSec, .channels = frame->channels},
                                  .samples = static_cast<const std::int16_t*>(frame->buffer),
                                  .timestampMs = frame->renderTimeMs};
        // The count is per channel: at 48000 Hz only 480 passes, also for stereo, and 960 is
        // refused.
        if (!view.shape.valid() || view.shape.samplesPerFrame() != frame->samples)
            return failure(rtc::ERR_INVALID_ARGUMENT);
        return core_->engine.pushAudio(core_->mainRoom(), view) ? 0 : failure(rtc::ERR_NOT_READY);
    });
}

int MediaEngine::pushVideoFrame(media::ExternalVideoFrame* frame) {
    sim::Args args;
    args.set("stride", frame ? frame->stride : 0).set("height", frame ? frame->height : 0);
    return core_->callStarted("IMediaEngine::pushVideoFrame", args, [&] {
        // Checked first, so while the external source is off even a null frame yields
        // ERR_NOT_READY, not ERR_INVALID_ARGUMENT.
        if (!externalVideo_) return failure(rtc::ERR_NOT_READY);
        const bool raw = frame && frame->buffer && frame->type == media::ExternalVideoFrame::kBufferRawData &&
                         frame->format == media::ExternalVideoFrame::kFormatI420;
        if (!raw) return failure(rtc::ERR_INVALID_ARGUMENT);
        // The stride serves as the picture width, so whole rows count as visible and no padding is
        // described.
        const sim::VideoShape shape{.width = frame->stride, .height = frame->height};
        if (!shape.valid()) return failure(rtc::ERR_INVALID_ARGUMENT);
        const auto* luma = static_cast<const std::uint8_t*>(frame->buffer);
        const auto lumaBytes = static_cast<std::size_t>(shape.width) * static_cast<std::size_t>(shape.height);
        // The planes follow one another without gaps. For 640 by 360, luma takes 230400 bytes and
        // each chroma plane 320 * 180 = 57600, so U starts at 230400, V at 288000, and the
        // caller's buffer must hold 345600 bytes.
        const auto chromaBytes =
            static_cast<std::size_t>(shape.chromaStride()) * static_cast<std::size_t>(shape.chromaHeight());
        const sim::VideoView view{.shape = shape,
                                  .planes = {luma, luma + lumaBytes, luma + lumaBytes + chromaBytes},
                                  .strides = {shape.width, shape.chromaStride(), shape.chromaStride()},
                                  .timestampMs = frame->timestamp};
        return core_->engine.pushVideo(core_->mainRoom(), view) ? 0 : failure(rtc::ERR_NOT_READY);
    });
}

}  // namespace

// The cast to the interface comes before the pointer turns into void*, so the receiver must cast
// back to exactly media::IMediaEngine*. It ends the object with release().
void* newMediaEngine(std::shared_ptr<Core> core) {
    return static_cast<media::IMediaEngine*>(new MediaEngine(std::move(core)));
}

}  // namespace agora::face
