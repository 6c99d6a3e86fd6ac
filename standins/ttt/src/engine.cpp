// The engine's life: creation, initialisation, the log callback, the interfaces it hands out and
// its channels.

#include "engine.h"

#include "channel.h"
#include "text.h"

namespace kestova {

namespace {

constexpr const char* kVersion = "3.9.12";
constexpr int kBuild = 0x2f1c;

}  // namespace

RtcEngine::RtcEngine() : core_(std::make_shared<Core>()) {}

RtcEngine::~RtcEngine() = default;

RtcEngine* RtcEngine::create() {
    auto* made = new RtcEngine();
    if (made->core_->engine.record("createInstance").has_value()) {
        made->core_->release();
        delete made;
        return nullptr;
    }
    return made;
}

void RtcEngine::release(bool sync) {
    core_->engine.record("release", sim::Args().set("sync", sync));
    core_->release();
    delete this;
}

int RtcEngine::initialize(const RtcEngineContext* context) {
    sim::Args args;
    if (context) {
        // The configuration is private to the service: the log shows only whether there is one.
        args.set("eventHandler", context->eventHandler != nullptr).set("areaCode", context->areaCode);
        args.set("signalServer", orEmpty(context->signalServer));
        args.set("backupSignalServer", orEmpty(context->backupSignalServer));
        args.set("logServer", orEmpty(context->logServer)).set("authUrl", orEmpty(context->authUrl));
        args.set("configuration", !orEmpty(context->configuration).empty());
        args.set("serviceLevel", context->serviceLevel).set("httpDnsEnabled", context->httpDnsEnabled);
        args.set("httpDnsPreferred", context->httpDnsPreferred);
    }
    return core_->call("initialize", args, [&] {
        if (!context || !context->eventHandler) return failure(ERR_INVALID_ARGUMENT);
        core_->handler.set(context->eventHandler);
        core_->setInitialized();
        return 0;
    });
}

int RtcEngine::setLogCallback(LogCallback callback) {
    return core_->call("setLogCallback", sim::Args().set("callback", callback != nullptr), [&] {
        core_->setLogCallback(callback);
        return 0;
    });
}

int RtcEngine::setAppID(const char* appId) {
    return core_->call("setAppID", sim::Args().set("appId", orEmpty(appId)), [&] {
        if (orEmpty(appId).empty()) return failure(ERR_INVALID_ARGUMENT);
        appId_ = appId;
        return 0;
    });
}

int RtcEngine::setLocalUserId(UserId uid) {
    return core_->callStarted("setLocalUserId", sim::Args().set("uid", static_cast<std::int64_t>(uid)),
                              [&] { return uid < 0 ? failure(ERR_INVALID_ARGUMENT) : 0; });
}

int RtcEngine::queryInterface(INTERFACE_ID iid, void** inter) {
    if (inter) *inter = nullptr;
    return core_->callStarted("queryInterface", sim::Args().set("iid", static_cast<int>(iid)), [&] {
        if (!inter) return failure(ERR_INVALID_ARGUMENT);
        using Maker = void* (*)(std::shared_ptr<Core>);
        static constexpr std::pair<INTERFACE_ID, Maker> kMakers[] = {
            {IID_AUDIO_DEVICE_MANAGER, newAudioDeviceManager},
            {IID_VIDEO_DEVICE_MANAGER, newVideoDeviceManager},
        };
        for (const auto& [id, make] : kMakers) {
            if (id == iid) *inter = make(core_);
        }
        return *inter ? 0 : failure(ERR_NOT_SUPPORTED);
    });
}

IChannel* RtcEngine::createChannel(const char* channelId) {
    IChannel* made = nullptr;
    core_->callStarted("createChannel", sim::Args().set("channelId", orEmpty(channelId)), [&] {
        std::string id(orEmpty(channelId));
        if (id.empty() || core_->channelFor(id) || id == room()) return failure(ERR_INVALID_ARGUMENT);
        made = new Channel(core_, id);
        return 0;
    });
    return made;
}

}  // namespace kestova

TTTRtc::IRtcEngine* TTTRtc::IRtcEngine::createInstance() {
    try {
        return kestova::RtcEngine::create();
    } catch (...) {
        return nullptr;
    }
}

const char* TTTRtc::IRtcEngine::getVersion(int* build) {
    if (build) *build = kestova::kBuild;
    return kestova::kVersion;
}
