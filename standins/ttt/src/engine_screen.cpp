// Screen sharing and content inspection. The simulated machine has one screen and two windows.

#include <string>

#include "engine.h"
#include "sim/devices.h"
#include "text.h"

namespace kestova {

namespace {

struct Source {
    SCREEN_CAPTURE_SOURCE_TYPE type;
    int id;
    const char* name;
    const char* title;
    bool primary;
    bool deepPath;   // the window's program lies deeper than its path field holds
    bool longTexts;  // the window's name and title are longer than their fields
};

constexpr Source kSources[] = {
    {SOURCE_TYPE_SCREEN, 1, "Screen 1", "", true, false, false},
    {SOURCE_TYPE_WINDOW, 101, "Test Pattern", "Test Pattern - Viewer", false, true, false},
    {SOURCE_TYPE_WINDOW, 102, "Long Document", "Long Document - Editor", false, false, true},
};

// A program path longer than MAX_SOURCE_TEXT_LENGTH, which therefore fills the field with no end.
std::string deepProgramPath() {
    std::string path = "/opt";
    while (path.size() < static_cast<std::size_t>(MAX_SOURCE_TEXT_LENGTH)) path += "/test-pattern";
    return path + "/viewer";
}

// `text` repeated until it is longer than MAX_SOURCE_TEXT_LENGTH, which therefore fills its field.
std::string beyondField(const char* text) {
    std::string repeated = text;
    while (repeated.size() <= static_cast<std::size_t>(MAX_SOURCE_TEXT_LENGTH)) {
        repeated += std::string(" ") + text;
    }
    return repeated;
}

ScreenCaptureSourceInfo sourceInfo(const Source& source, const Size& thumb, const Size& icon) {
    ScreenCaptureSourceInfo info;
    info.type = source.type;
    info.sourceId = source.id;
    const std::string name = source.longTexts ? beyondField(source.name) : source.name;
    const std::string title = source.longTexts ? beyondField(source.title) : source.title;
    sim::writeFixedText(name, info.sourceName, sizeof info.sourceName);
    sim::writeFixedText(title, info.sourceTitle, sizeof info.sourceTitle);
    if (source.deepPath) sim::writeFixedText(deepProgramPath(), info.processPath, sizeof info.processPath);
    info.thumbImage.width = static_cast<unsigned>(thumb.width);
    info.thumbImage.height = static_cast<unsigned>(thumb.height);
    info.iconImage.width = static_cast<unsigned>(icon.width);
    info.iconImage.height = static_cast<unsigned>(icon.height);
    info.primaryMonitor = source.primary;
    return info;
}

sim::Args rectArgs(sim::Args args, std::string_view prefix, const Rectangle& rect) {
    std::string name(prefix);
    return args.set(name + ".x", rect.x)
        .set(name + ".y", rect.y)
        .set(name + ".width", rect.width)
        .set(name + ".height", rect.height);
}

sim::Args paramArgs(sim::Args args, const ScreenCaptureParameters& params) {
    return args.set("width", params.width)
        .set("height", params.height)
        .set("frameRate", params.frameRate)
        .set("bitrate", params.bitrate)
        .set("captureMouseCursor", params.captureMouseCursor)
        .set("windowFocus", params.windowFocus)
        .set("excludeWindowCount", params.excludeWindowCount);
}

bool validParams(const ScreenCaptureParameters& params) {
    return params.width >= 0 && params.height >= 0 && params.frameRate >= 0 &&
           (params.excludeWindowCount == 0 || params.excludeWindowList);
}

bool knownSource(SCREEN_CAPTURE_SOURCE_TYPE type, long long id) {
    for (const auto& source : kSources) {
        if (source.type == type && source.id == id) return true;
    }
    return false;
}

}  // namespace

std::vector<ScreenCaptureSourceInfo> RtcEngine::getScreenCaptureSources(const Size& thumbSize,
                                                                        const Size& iconSize,
                                                                        bool includeScreen) {
    std::vector<ScreenCaptureSourceInfo> found;
    auto args = sim::Args().set("thumbWidth", thumbSize.width).set("thumbHeight", thumbSize.height);
    args.set("iconWidth", iconSize.width)
        .set("iconHeight", iconSize.height)
        .set("includeScreen", includeScreen);
    core_->callStarted("getScreenCaptureSources", args, [&] {
        for (const auto& source : kSources) {
            if (includeScreen || source.type != SOURCE_TYPE_SCREEN)
                found.push_back(sourceInfo(source, thumbSize, iconSize));
        }
        return 0;
    });
    return found;
}

int RtcEngine::startScreenCaptureByDisplayId(unsigned int displayId, const Rectangle& regionRect,
                                             const ScreenCaptureParameters& params) {
    auto args = paramArgs(rectArgs(sim::Args().set("displayId", displayId), "region", regionRect), params);
    return core_->callStarted("startScreenCaptureByDisplayId", args, [&] {
        if (!validParams(params)) return failure(ERR_INVALID_ARGUMENT);
        return knownSource(SOURCE_TYPE_SCREEN, displayId) ? 0 : failure(ERR_INVALID_ARGUMENT);
    });
}

int RtcEngine::startScreenCaptureByScreenRect(const Rectangle& screenRect, const Rectangle& regionRect,
                                              const ScreenCaptureParameters& params) {
    auto args = paramArgs(rectArgs(rectArgs({}, "screen", screenRect), "region", regionRect), params);
    return core_->callStarted("startScreenCaptureByScreenRect", args,
                              [&] { return validParams(params) ? 0 : failure(ERR_INVALID_ARGUMENT); });
}

int RtcEngine::startScreenCaptureByWindowId(view_t windowId, const Rectangle& regionRect,
                                            const ScreenCaptureParameters& params) {
    const auto id = static_cast<long long>(reinterpret_cast<std::intptr_t>(windowId));
    auto args = paramArgs(
        rectArgs(sim::Args().set("windowId", static_cast<std::int64_t>(id)), "region", regionRect), params);
    return core_->callStarted("startScreenCaptureByWindowId", args, [&] {
        if (!validParams(params)) return failure(ERR_INVALID_ARGUMENT);
        return knownSource(SOURCE_TYPE_WINDOW, id) ? 0 : failure(ERR_INVALID_ARGUMENT);
    });
}

int RtcEngine::updateScreenCaptureParameters(const ScreenCaptureParameters& params) {
    return core_->callStarted("updateScreenCaptureParameters", paramArgs({}, params),
                              [&] { return validParams(params) ? 0 : failure(ERR_INVALID_ARGUMENT); });
}

int RtcEngine::updateScreenCaptureRegion(const Rectangle& regionRect) {
    return core_->accept("updateScreenCaptureRegion", rectArgs({}, "region", regionRect));
}

int RtcEngine::stopScreenCapture() { return core_->accept("stopScreenCapture"); }

int RtcEngine::takePreEncodeSnapshot() {
    return core_->callStarted("takePreEncodeSnapshot", {},
                              [&] { return core_->engine.snapshot({}, 0) ? 0 : failure(ERR_FAILED); });
}

int RtcEngine::enableContentInspect(bool enabled, int intervalMs) {
    return core_->accept("enableContentInspect",
                         sim::Args().set("enabled", enabled).set("intervalMs", intervalMs));
}

int RtcEngine::configContentInspect(const char* extraInfo, const int* modules, int moduleCount) {
    std::string list;
    for (int index = 0; modules && index < moduleCount; ++index) {
        if (!list.empty()) list += ';';
        list += std::to_string(modules[index]);
    }
    auto args =
        sim::Args().set("extraInfo", orEmpty(extraInfo)).set("modules", list).set("moduleCount", moduleCount);
    return core_->call("configContentInspect", args, [&] {
        return moduleCount < 0 || (moduleCount > 0 && !modules) ? failure(ERR_INVALID_ARGUMENT) : 0;
    });
}

}  // namespace kestova
