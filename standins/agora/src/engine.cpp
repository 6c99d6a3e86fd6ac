// The engine's life: the process's one engine, initialisation and the interfaces it hands out.

#include "engine.h"

#include <mutex>

#include "channel.h"
#include "text.h"

namespace agora::face {

namespace {

// A string literal, so the pointer getVersion returns stays valid after the engine is gone and
// must not be freed.
constexpr const char* kVersion = "3.7.200";
constexpr int kBuild = 1207;

// The process's engine; a plain pointer, so nothing runs at exit.
std::mutex engineMutex;
RtcEngine* currentEngine = nullptr;  // guarded by engineMutex

}  // namespace

// start() runs after make_shared has returned, because shared_from_this does not work inside
// Core's constructor.
RtcEngine::RtcEngine() : core_(std::make_shared<Core>()) { core_->start(); }

RtcEngine::~RtcEngine() {
    // Recorded while the simulated engine still runs. The result is ignored, so a forced one
    // cannot stop the teardown.
    core_->engine.record("release");
    // Closes the core without freeing it: channels and device managers may still hold it.
    core_->release();
}

int RtcEngine::initialize(const rtc::RtcEngineContext& context) {
    sim::Args args;
    args.set("appId", orEmpty(context.appId)).set("eventHandler", context.eventHandler != nullptr);
    args.set("areaCode", context.areaCode).set("logFile", orEmpty(context.logFile));
    return core_->call("initialize", args, [&] {
        // Refused before anything changes, so an earlier handler and the initialized flag survive
        // a bad call.
        if (orEmpty(context.appId).empty()) return failure(rtc::ERR_INVALID_ARGUMENT);
        // Set before the flag, so the handler is in place once initialized() turns true.
        core_->handler.set(context.eventHandler);
        core_->setInitialized();
        return 0;
    });
}

int RtcEngine::unregisterEventHandler(rtc::IRtcEngineEventHandler* handler) {
    return core_->call("unregisterEventHandler", {},
                       [&] { return core_->handler.clear(handler) ? 0 : failure(rtc::ERR_NOT_FOUND); });
}

const char* RtcEngine::getVersion(int* build) {
    // Does not go through call(), so a forced result has no effect here.
    core_->engine.record("getVersion");
    if (build) *build = kBuild;
    return kVersion;
}

int RtcEngine::queryInterface(rtc::INTERFACE_ID_TYPE iid, void** inter) {
    // Cleared ahead of call(), so a forced result or an error leaves null and not an old pointer.
    if (inter) *inter = nullptr;
    return core_->call("queryInterface", sim::Args().set("iid", static_cast<int>(iid)), [&] {
        if (!inter) return failure(rtc::ERR_INVALID_ARGUMENT);
        using Maker = void* (*)(std::shared_ptr<Core>);
        static constexpr std::pair<rtc::INTERFACE_ID_TYPE, Maker> kMakers[] = {
            {rtc::AGORA_IID_AUDIO_DEVICE_MANAGER, newAudioDeviceManager},
            {rtc::AGORA_IID_VIDEO_DEVICE_MANAGER, newVideoDeviceManager},
            {rtc::AGORA_IID_RTC_ENGINE_PARAMETER, newParameter},
            {rtc::AGORA_IID_MEDIA_ENGINE, newMediaEngine},
        };
        for (const auto& [id, make] : kMakers) {
            if (id == iid) *inter = make(core_);
        }
        return *inter ? 0 : failure(rtc::ERR_NOT_FOUND);
    });
}

rtc::IChannel* RtcEngine::createChannel(const char* channelId) {
    rtc::IChannel* made = nullptr;
    core_->callStarted("createChannel", sim::Args().set("channelId", orEmpty(channelId)), [&] {
        std::string id(orEmpty(channelId));
        // An empty name would clash with the empty owner that marks the main channel's data
        // streams.
        if (id.empty() || core_->channelFor(id) || id == core_->mainRoom())
            return failure(rtc::ERR_INVALID_ARGUMENT);
        auto link = std::make_shared<ChannelLink>(id);
        auto* channel = new Channel(core_, link);
        core_->addChannel(id, link);
        made = channel;
        return 0;
    });
    return made;
}

}  // namespace agora::face

void agora::rtc::IRtcEngine::release(bool sync) {
    agora::face::RtcEngine* engine = nullptr;
    {
        std::lock_guard lock(agora::face::engineMutex);
        // Of two simultaneous calls one gets the pointer and the other null, which delete ignores.
        engine = std::exchange(agora::face::currentEngine, nullptr);
    }
    (void)sync;
    // Done after unlocking, so engineMutex is not held while the destructor stops the engine's
    // threads.
    delete engine;
}

agora::rtc::IRtcEngine* createRtcEngine() {
    try {
        std::lock_guard lock(agora::face::engineMutex);
        // There is no reference count: repeated calls share one object, and a single release ends
        // it for all.
        if (!agora::face::currentEngine) agora::face::currentEngine = new agora::face::RtcEngine();
        return agora::face::currentEngine;
    } catch (...) {
        // After a failed construction currentEngine is still null, so a later call tries again.
        return nullptr;
    }
}
