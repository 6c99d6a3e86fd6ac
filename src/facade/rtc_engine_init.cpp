// rtc::RTCEngine: initialisation paths, the plan check they arm, and room entry.
#include <nlohmann/json.hpp>

#include "base/base_rtc_engine.h"
#include "common/json_integer.h"
#include "common/jwt.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"
#include "facade/adapter_factory.h"
#include "facade/rtc_engine.h"

namespace rtc {
namespace {

constexpr int kRefused = 1;
constexpr int kTokenRefused = 7;
constexpr int kOtherEngineType = 1088;
constexpr int kNoEngineType = -1;
constexpr int kRetiredType = 3;

struct EngineTypeRow {
    int type;
    const char* chosenLine;
};
constexpr EngineTypeRow kServedTypes[] = {
    {1, "use agora Engine!"}, {7, "use ttt Engine!"}, {8, "use volc Engine!"}};
constexpr const char* kRetiredLine = "use kolva Engine!";

const EngineTypeRow* servedRow(int type) {
    for (const EngineTypeRow& row : kServedTypes) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

void tell(InitResultCallback callback, int code) {
    if (callback != nullptr) {
        callback(code);
    }
}

}  // namespace

bool RTCEngine::createAdapter(int engineType, corvane::log::Site site) {
    const EngineTypeRow* row = servedRow(engineType);
    if (row == nullptr) {
        return false;
    }
    releaseAdapter(site);
    std::unique_ptr<BaseRtcEngine> adapter = corvane::facade::createAdapterOfType(engineType);
    if (adapter == nullptr) {
        return false;
    }
    m_engineImpl.reset(std::move(adapter));
    LOG_AT(site, corvane::log::Level::Info) << row->chosenLine;
    return true;
}

void RTCEngine::releaseAdapter(corvane::log::Site site) {
    IRTCEngine* adapter = m_engineImpl.get();
    if (adapter == nullptr) {
        return;
    }
    LOG_AT(site, corvane::log::Level::Info) << "start release engineImpl";
    adapter->registerEventHandler(nullptr);
    adapter->registerVideoFrameObserver(nullptr);
    adapter->registerAudioFrameObserver(nullptr);
    if (auto* base = dynamic_cast<BaseRtcEngine*>(adapter)) {
        base->reportStopPlay();
    }
    LOG_AT(site, corvane::log::Level::Info) << "start delete engineImpl";
    m_engineImpl.reset(nullptr);
    LOG_AT(site, corvane::log::Level::Info) << "engineImpl deleted!";
}

void RTCEngine::handOver(IRTCEngine& adapter, HandOver form, corvane::log::Site site) {
    const LogConfig& config = corvane::log::logConfig();
    const LogFunc logFunc = config.logFunc.load(std::memory_order_acquire);
    const LogSinkFunc sink = config.sink.load(std::memory_order_acquire);
    const auto level = static_cast<RTCLOGTYPE>(config.level.load(std::memory_order_acquire));
    const bool engineForm = form == HandOver::Engine;
    if (logFunc != nullptr && sink != nullptr) {
        if (engineForm) {
            adapter.registerLogFunc(logFunc, level);
        } else {
            // The channel paths give the sink, which the adapter keeps only as a sign of a function.
            adapter.registerLogFunc(reinterpret_cast<LogFunc>(reinterpret_cast<void (*)()>(sink)), level);
        }
    } else if (engineForm) {
        LOG_AT(site, corvane::log::Level::Warn) << "log function invalid!";
    }
    struct Missing {
        bool missing;
        const char* line;
    };
    IRTCEngineEventHandler* handler = m_eventHandler.load();
    IVideoFrameObserver* video = m_videoFrameObserver.load();
    IAudioFrameObserver* audio = m_audioFrameObserver.load();
    adapter.registerEventHandler(handler);
    adapter.registerVideoFrameObserver(video);
    adapter.registerAudioFrameObserver(audio);
    const Missing lines[] = {{handler == nullptr, "eventHandler is null!"},
                             {video == nullptr, "videoFrameObserver is null!"},
                             {audio == nullptr, "audioFrameObserver is null!"}};
    for (const Missing& item : lines) {
        if (engineForm && item.missing) {
            LOG_AT(site, corvane::log::Level::Error) << item.line;
        }
    }
}

void RTCEngine::startPlanCheck() {
    if (m_planCheck != nullptr) {
        m_planCheck->cancel();
    }
    corvane::facade::PlanCheckConfig config{.appId = m_planCheckSettings.adaptAppId,
                                            .planId = static_cast<std::uint32_t>(m_planId),
                                            .signKey = m_planCheckSettings.checkEngineSignKey,
                                            .url = m_planCheckSettings.checkEngineUrl,
                                            .engineType = m_engineType.load(),
                                            .intervalSeconds = m_planCheckSettings.checkEngineInterval};
    // Only the handler registered when the answer comes is told.
    m_planCheck = std::make_unique<corvane::facade::PlanCheck>(std::move(config), [this](int /*plannedType*/) {
        IRTCEngineEventHandler* handler = m_eventHandler.load();
        if (handler == nullptr) {
            return false;
        }
        handler->onEngineChangeNotify();
        return true;
    });
    m_planCheck->start();
}

void RTCEngine::applyEngineConfig(const nlohmann::json& engineConfig, bool store, corvane::log::Site site) {
    try {
        LOG_AT(site, corvane::log::Level::Info) << "Parse engineConfig success: " << corvane::facade::loggableEngineConfig(engineConfig);
        if (!store) {
            return;
        }
        m_planCheckSettings.read(engineConfig);
        if (m_planCheckSettings.checkEngineEnable) {
            startPlanCheck();
        }
    } catch (const std::exception& e) {
        LOG_AT(site, corvane::log::Level::Error) << "Parse engineConfig failed: " << e.what();
    }
}

int RTCEngine::initWithToken(const char* token, InitResultCallback callback) {
    LOG_INFO << "begin initWithToken";
    if (token == nullptr || *token == '\0') {
        LOG_ERROR << "token is empty!!";
        tell(callback, kRefused);
        return kRefused;
    }
    const std::optional<corvane::facade::EngineTokenPeek> peek = corvane::facade::peekEngineToken(token);
    if (!peek) {
        LOG_ERROR << "token is invalid";
        tell(callback, kRefused);
        return kRefused;
    }
    const int entryType = m_engineType;
    const bool otherType = m_engineImpl.get() != nullptr && entryType != kNoEngineType && entryType != peek->type;
    // A token refused for its type leaves the live call's room, user, plan and plan check alone.
    if (!otherType) {
        m_roomStr = peek->roomStr;
        m_user = peek->user;
        m_planId = static_cast<int>(peek->planId);
        m_engineType = peek->type;
    }
    applyEngineConfig(peek->engineConfig, !otherType);
    IRTCEngine* adapter = m_engineImpl.get();
    if (adapter != nullptr) {
        LOG_INFO << "m_engineImpl!=nullptr not need create m_engineImpl";
        if (otherType) {
            LOG_ERROR << "Token engine type errorCode: " << kOtherEngineType;
            tell(callback, kOtherEngineType);
            return kOtherEngineType;
        }
    } else {
        LOG_INFO << "m_engineImpl=nullptr need create m_engineImpl";
        if (peek->type == kRetiredType) {
            LOG_INFO << kRetiredLine;
        } else if (servedRow(peek->type) == nullptr) {
            LOG_INFO << "engine type error, type=" << peek->type;
            tell(callback, kRefused);
            return kRefused;
        } else {
            createAdapter(peek->type);
        }
        adapter = m_engineImpl.get();
        if (adapter == nullptr) {
            LOG_WARN << "not init engine.";
            tell(callback, kRefused);
            return kRefused;
        }
        handOver(*adapter, HandOver::Engine);
    }
    logReport::LogReporter::getInstance()->resetTraceId();
    m_tokenLoaded = true;
    return adapter->initWithToken(token, callback);
}

int RTCEngine::init(const RTCEngineParam* param) {
    LOG_INFO << "begin!";
    if (param == nullptr) {
        LOG_ERROR << "param is null";
        return kRefused;
    }
    const int type = param->engineType;
    const bool hadAdapter = m_engineImpl.get() != nullptr;
    if (servedRow(type) != nullptr) {
        m_engineType = type;
        createAdapter(type);
    } else {
        // A type that no adapter serves leaves a live adapter's type in place.
        if (!hadAdapter) {
            m_engineType = type;
        }
        if (type != kRetiredType) {
            LOG_INFO << "engine type error, type=" << type;
            return kRefused;
        }
        LOG_INFO << kRetiredLine;
    }
    IRTCEngine* adapter = m_engineImpl.get();
    if (adapter == nullptr) {
        LOG_WARN << "not init engine.";
        return kRefused;
    }
    handOver(*adapter, HandOver::Engine);
    return adapter->init(param);
}

IRTCChannel* RTCEngine::initChannelToken(const char* token, InitResultCallback callback) {
    if (token == nullptr) {
        LOG_WARN << "token is nullptr.";
        tell(callback, kTokenRefused);
        return nullptr;
    }
    const std::optional<int> type = corvane::facade::peekTokenType(token);
    if (!type) {
        LOG_ERROR << "token is invalid";
        tell(callback, kRefused);
        return nullptr;
    }
    IRTCEngine* adapter = m_engineImpl.get();
    if (adapter != nullptr) {
        if (m_engineType != kNoEngineType && m_engineType != *type) {
            LOG_ERROR << "Token engine type errorCode: " << kOtherEngineType;
            tell(callback, kOtherEngineType);
            return nullptr;
        }
    } else {
        m_engineType = *type;
        if (*type == kRetiredType) {
            LOG_INFO << kRetiredLine;
        } else {
            createAdapter(*type);
        }
        adapter = m_engineImpl.get();
        if (adapter == nullptr) {
            LOG_WARN << "not init engine.";
            tell(callback, kRefused);
            return nullptr;
        }
        handOver(*adapter, HandOver::Channel);
    }
    return adapter->initChannelToken(token, nullptr);
}

int RTCEngine::initWithEngineInfo(const char* token, const char* appId, const char* roomId, unsigned int userId,
                                  int engineType) {
    LOG_INFO << "begin!";
    IRTCEngine* adapter = m_engineImpl.get();
    if (adapter == nullptr) {
        if (token == nullptr) {
            LOG_ERROR << "token is empty!!";
            return kRefused;
        }
        m_engineType = engineType;
        m_roomStr = roomId != nullptr ? roomId : "";
        m_user = userId;
        if (servedRow(engineType) == nullptr) {
            LOG_INFO << "engine type error, type=" << engineType;
            return kRefused;
        }
        createAdapter(engineType);
        adapter = m_engineImpl.get();
        if (adapter == nullptr) {
            LOG_WARN << "not init engine.";
            return kRefused;
        }
        handOver(*adapter, HandOver::Engine);
    }
    m_tokenLoaded = true;
    return adapter->initWithEngineInfo(token, appId, roomId, userId, engineType);
}

IRTCChannel* RTCEngine::initWithChannelInfo(const char* token, const char* appId, const char* channelId,
                                            unsigned int userId, int engineType) {
    LOG_INFO;
    IRTCEngine* adapter = m_engineImpl.get();
    if (adapter == nullptr) {
        if (token == nullptr) {
            LOG_WARN << "token is nullptr.";
            return nullptr;
        }
        m_engineType = engineType;
        createAdapter(engineType);
        adapter = m_engineImpl.get();
        if (adapter == nullptr) {
            LOG_WARN << "not init engine.";
            return nullptr;
        }
        handOver(*adapter, HandOver::Channel);
    }
    return adapter->initWithChannelInfo(token, appId, channelId, userId, engineType);
}

bool RTCEngine::joinRoom() {
    if (!m_tokenLoaded) {
        logReport::LogReporter::getInstance()->reportError({.error = "-5",
                                                            .errorMsg = "joinRoomWithoutToken",
                                                            .module = "engineError",
                                                            .roomStr = m_roomStr,
                                                            .uid = m_user});
        LOG_ERROR << "joinRoomWithoutToken";
        return false;
    }
    LOG_INFO;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    if (adapter == nullptr) {
        return false;
    }
    logReport::LogReporter* reporter = logReport::LogReporter::getInstance();
    reporter->setRoomID(m_roomStr);
    reporter->setHeartbeatEnabled(true);
    return adapter->joinRoom();
}

bool RTCEngine::parseToken(const char* token, unsigned long long& roomId, unsigned long long& userId) {
    nlohmann::json payload;
    try {
        payload = corvane::jwt::decode(token != nullptr ? token : "").payload;
    } catch (const std::exception&) {
        LOG_WARN << "token is invalid";
        return false;
    }
    LOG_INFO << "token: " << std::char_traits<char>::length(token);
    std::uint64_t room = 0;
    if (!getJsonInteger(payload, "room", room)) {
        LOG_WARN << "roomid is null";
        return false;
    }
    std::uint64_t user = 0;
    if (!getJsonInteger(payload, "user", user)) {
        LOG_WARN << "userid is null";
        return false;
    }
    roomId = room;
    userId = user;
    return true;
}

}  // namespace rtc
