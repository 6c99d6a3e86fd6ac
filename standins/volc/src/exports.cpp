// The library's exported functions.

#include <memory>
#include <mutex>
#include <set>

#include "video.h"

namespace bytertc {

namespace {
constexpr const char* kVersion = "3.26.0";

// Holds at most one main engine and any number of further ones. The bare pointers are owned: each
// engine lives until its destroy function deletes it.
struct Engines {
    std::mutex mutex;
    engine::Video* main = nullptr;     // guarded by mutex
    std::set<engine::Video*> further;  // guarded by mutex
};

// Never destroyed: engines may still be released while the process ends.
Engines& engines() {
    static auto* all = new Engines();
    return *all;
}

bool empty(const char* text) { return !text || !*text; }
}  // namespace

IRTCVideo* createRTCVideo(const char* app_id, IRTCVideoEventHandler* handler, const char* parameters) {
    if (empty(app_id)) return nullptr;
    auto& all = engines();
    std::lock_guard lock(all.mutex);
    // The mutex stays held from this check until main is set, so two callers at once cannot both
    // create a main engine.
    if (all.main) return nullptr;
    auto video = std::make_unique<engine::Video>(handler, app_id, parameters, "createRTCVideo");
    if (video->refused()) return nullptr;
    all.main = video.release();
    return all.main;
}

void destroyRTCVideo() {
    engine::Video* video = nullptr;
    {
        auto& all = engines();
        std::lock_guard lock(all.mutex);
        // Taking the pointer out under the lock lets the engine be deleted without it. A second
        // call finds null, and deleting null does nothing.
        video = std::exchange(all.main, nullptr);
    }
    delete video;
}

IRTCVideo* createRTCVideoMulti(const char* app_id, IRTCVideoEventHandler* handler, const char* parameters) {
    if (empty(app_id)) return nullptr;
    auto video = std::make_unique<engine::Video>(handler, app_id, parameters, "createRTCVideoMulti");
    if (video->refused()) return nullptr;
    auto& all = engines();
    std::lock_guard lock(all.mutex);
    // Inserted before release, so if the insertion throws, the unique_ptr still frees the engine.
    all.further.insert(video.get());
    return video.release();
}

void destroyRTCVideoMulti(IRTCVideo* engine) {
    auto* video = static_cast<engine::Video*>(engine);
    {
        auto& all = engines();
        std::lock_guard lock(all.mutex);
        // Null or a pointer not in the set is ignored, including the main engine.
        if (all.further.erase(video) == 0) return;
    }
    delete video;
}

const char* getSDKVersion() { return kVersion; }

}  // namespace bytertc
