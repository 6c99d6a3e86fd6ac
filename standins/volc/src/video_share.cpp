// Stream pushes, screen capture and the managers the engine hands out.

#include "screen.h"
#include "video.h"

namespace bytertc::engine {

namespace {
// Ties pushes to task ids and answers the screen capture and manager calls. The map core_->pushes,
// guarded by core_->mutex, links the push methods: the start stores URL and observer under the
// task id, the update looks the id up, and the stop reads the URL back to end the push. For the
// args, a param is turned into text only if it is the engine's own TranscoderParam; a null or
// foreign one gives an empty string. The getters record their call first and return null if that
// gives a non-zero result or the engine is released.
std::string describe(ITranscoderParam* param) {
    auto* ours = dynamic_cast<TranscoderParam*>(param);
    return ours ? ours->describe() : std::string();
}
}  // namespace

// A push starts from the engine's first room; its progress comes to the observer.
int Video::startPushMixedStreamToCDN(const char* task_id, ITranscoderParam* param,
                                     ITranscoderObserver* observer) {
    auto args = sim::Args().set("task", textOf(task_id)).set("param", describe(param));
    return core_->call("startPushMixedStreamToCDN", args, [&] {
        // The order matters: param is tested before uri() is called on it. An empty task id or URL
        // is refused in the same way.
        if (textOf(task_id).empty() || !param || textOf(param->uri()).empty()) return kInvalidArgument;
        auto room = core_->firstRoom();
        // The arguments are fine at this point, so a missing room gives kFailed and not
        // kInvalidArgument.
        if (room.empty()) return kFailed;
        {
            // The inner block frees the mutex before startPush is called, so the engine does not
            // run under it.
            std::lock_guard lock(core_->mutex);
            // Stored before startPush, so the entry is already there when the push begins. The
            // observer is kept as a bare pointer and must stay alive as long as it can be called.
            // A repeated task id replaces both values.
            core_->pushes[textOf(task_id)] = {param->uri(), observer};
        }
        return core_->engine.startPush(room, param->uri()) ? 0 : kFailed;
    });
}

int Video::updatePushMixedStreamToCDN(const char* task_id, ITranscoderParam* param) {
    auto args = sim::Args().set("task", textOf(task_id)).set("param", describe(param));
    return core_->call("updatePushMixedStreamToCDN", args, [&] {
        std::lock_guard lock(core_->mutex);
        // Checks the param for null and the id for an entry. The stored URL stays that of the
        // start, and stopPushStreamToCDN goes by it.
        return param && core_->pushes.contains(textOf(task_id)) ? 0 : kInvalidArgument;
    });
}

int Video::stopPushStreamToCDN(const char* task_id) {
    return core_->call("stopPushStreamToCDN", sim::Args().set("task", textOf(task_id)), [&] {
        std::string url;
        {
            std::lock_guard lock(core_->mutex);
            auto found = core_->pushes.find(textOf(task_id));
            if (found == core_->pushes.end()) return kInvalidArgument;
            // Copied while the lock is held, because the iterator must not be used once another
            // thread can change the map.
            url = found->second.first;
        }
        auto room = core_->firstRoom();
        // The && is evaluated before the ?:, so without a room stopPush is not called and the
        // result is kFailed.
        return !room.empty() && core_->engine.stopPush(room, url) ? 0 : kFailed;
    });
}

IScreenCaptureSourceList* Video::getScreenCaptureSourceList() {
    if (core_->engine.record("getScreenCaptureSourceList") || core_->released()) return nullptr;
    // A new object for each call, which nothing here keeps, so the caller has to dispose of it.
    return new ScreenSources();
}

int Video::setScreenVideoEncoderConfig(const VideoEncoderConfig& config) {
    return core_->accept(
        "setScreenVideoEncoderConfig",
        sim::Args().set("width", config.width).set("height", config.height).set("fps", config.frame_rate));
}

int Video::startScreenVideoCapture(const ScreenCaptureSourceInfo& source,
                                   const ScreenCaptureParameters& params) {
    // Of the excluded windows only the count is passed on, and the border values go along even
    // when the highlight is off.
    auto args = sim::Args()
                    .set("type", static_cast<int>(source.type))
                    .set("source", static_cast<std::int64_t>(source.source_id))
                    .set("cursor", params.capture_mouse_cursor)
                    .set("excluded", params.excluded_window_count)
                    .set("highlight", params.highlight_config.enable_highlight)
                    .set("borderColor", static_cast<std::uint64_t>(params.highlight_config.border_color))
                    .set("borderWidth", params.highlight_config.border_width);
    return core_->call("startScreenVideoCapture", args,
                       [&] { return source.type == kScreenCaptureSourceTypeUnknown ? kInvalidArgument : 0; });
}

int Video::updateScreenCaptureRegion(const Rectangle& region) {
    return core_->accept("updateScreenCaptureRegion", sim::Args()
                                                          .set("x", region.x)
                                                          .set("y", region.y)
                                                          .set("width", region.width)
                                                          .set("height", region.height));
}

int Video::updateScreenCaptureMouseCursor(int capture_mouse_cursor) {
    return core_->accept("updateScreenCaptureMouseCursor", sim::Args().set("cursor", capture_mouse_cursor));
}

// A null list passes with count 0 but is refused with count 2.
int Video::updateScreenCaptureFilterConfig(const std::intptr_t* excluded_windows, int count) {
    return core_->call("updateScreenCaptureFilterConfig", sim::Args().set("count", count),
                       [&] { return count > 0 && !excluded_windows ? kInvalidArgument : 0; });
}

int Video::stopScreenVideoCapture() { return core_->accept("stopScreenVideoCapture"); }

IAudioDeviceManager* Video::getAudioDeviceManager() {
    if (core_->engine.record("getAudioDeviceManager")) return nullptr;
    // Points to a member of this Video, so the caller must not delete it or use it after the Video
    // is gone.
    return core_->released() ? nullptr : &audioDevices_;
}

IVideoDeviceManager* Video::getVideoDeviceManager() {
    if (core_->engine.record("getVideoDeviceManager")) return nullptr;
    return core_->released() ? nullptr : &videoDevices_;
}

IAudioMixingManager* Video::getAudioMixingManager() {
    if (core_->engine.record("getAudioMixingManager")) return nullptr;
    return core_->released() ? nullptr : &mixing_;
}

void MixingManager::startAudioMixing(int mix_id, const char* file_path, const AudioMixingConfig& config) {
    // The method returns void, so the result of record is dropped.
    core_->engine.record("startAudioMixing", sim::Args()
                                                 .set("id", mix_id)
                                                 .set("path", textOf(file_path))
                                                 .set("type", config.type)
                                                 .set("count", config.play_count)
                                                 .set("position", config.position)
                                                 .set("progressMs", config.callback_on_progress_interval)
                                                 .set("syncToRecord", config.sync_progress_to_record_frame));
}

void MixingManager::stopAudioMixing(int mix_id) {
    core_->engine.record("stopAudioMixing", sim::Args().set("id", mix_id));
}

}  // namespace bytertc::engine
