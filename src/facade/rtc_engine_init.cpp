// rtc::RTCEngine: the five initialisation paths.
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"
#include "facade/engine_types.h"
#include "facade/rtc_engine.h"

namespace rtc {
namespace {

constexpr int kRefused = 1;
constexpr int kTokenRefused = 7;
constexpr int kOtherEngineType = 1088;
constexpr int kNoEngineType = -1;

void tell(InitResultCallback callback, int code) {
    if (callback != nullptr) {
        callback(code);
    }
}

}  // namespace

int RTCEngine::initWithToken(const char* token, InitResultCallback callback) {
    LOG_INFO << "begin initWithToken";
    const std::optional<corvane::facade::EngineTokenPeek> peek = peekInitToken(token);
    if (!peek) {
        tell(callback, kRefused);
        return kRefused;
    }
    const int entryType = m_engineType;
    const bool otherType =
        m_engineImpl.get() != nullptr && entryType != kNoEngineType && entryType != peek->type;
    // A token refused for its type leaves the live call's room, user, plan and plan check alone.
    if (!otherType) {
        m_roomStr = peek->roomStr;
        m_user = peek->user;
        m_planId = peek->planId;
        m_engineType = peek->type;
    }
    applyEngineConfig(peek->engineConfig, !otherType);
    const TokenAdapter chosen =
        m_engineImpl.get() != nullptr ? keepAdapterForToken(otherType) : makeAdapterForToken(peek->type);
    if (chosen.adapter == nullptr) {
        tell(callback, chosen.refusal);
        return chosen.refusal;
    }
    logReport::LogReporter::getInstance()->resetTraceId();
    m_tokenLoaded = true;
    return chosen.adapter->initWithToken(token, callback);
}

std::optional<corvane::facade::EngineTokenPeek> RTCEngine::peekInitToken(const char* token,
                                                                         corvane::log::Site site) {
    if (token == nullptr || *token == '\0') {
        LOG_AT(site, corvane::log::Level::Error) << "token is empty!!";
        return std::nullopt;
    }
    std::optional<corvane::facade::EngineTokenPeek> peek = corvane::facade::peekEngineToken(token);
    if (!peek) {
        LOG_AT(site, corvane::log::Level::Error) << "token is invalid";
    }
    return peek;
}

RTCEngine::TokenAdapter RTCEngine::keepAdapterForToken(bool otherType, corvane::log::Site site) {
    LOG_AT(site, corvane::log::Level::Info) << "m_engineImpl!=nullptr not need create m_engineImpl";
    if (otherType) {
        LOG_AT(site, corvane::log::Level::Error) << "Token engine type errorCode: " << kOtherEngineType;
        return {.adapter = nullptr, .refusal = kOtherEngineType};
    }
    return {.adapter = m_engineImpl.get(), .refusal = 0};
}

RTCEngine::TokenAdapter RTCEngine::makeAdapterForToken(int type, corvane::log::Site site) {
    LOG_AT(site, corvane::log::Level::Info) << "m_engineImpl=nullptr need create m_engineImpl";
    if (type == corvane::facade::kRetiredEngineType) {
        LOG_AT(site, corvane::log::Level::Info) << corvane::facade::kRetiredEngineLine;
    } else if (corvane::facade::servedEngineType(type) == nullptr) {
        LOG_AT(site, corvane::log::Level::Info) << "engine type error, type=" << type;
        return {.adapter = nullptr, .refusal = kRefused};
    } else {
        createAdapter(type, site);
    }
    IRTCEngine* adapter = m_engineImpl.get();
    if (adapter == nullptr) {
        LOG_AT(site, corvane::log::Level::Warn) << "not init engine.";
        return {.adapter = nullptr, .refusal = kRefused};
    }
    handOver(*adapter, HandOver::Engine, site);
    return {.adapter = adapter, .refusal = 0};
}

int RTCEngine::init(const RTCEngineParam* param) {
    LOG_INFO << "begin!";
    if (param == nullptr) {
        LOG_ERROR << "param is null";
        return kRefused;
    }
    const int type = param->engineType;
    const bool hadAdapter = m_engineImpl.get() != nullptr;
    if (corvane::facade::servedEngineType(type) != nullptr) {
        m_engineType = type;
        createAdapter(type);
    } else {
        // A type that no adapter serves leaves a live adapter's type in place.
        if (!hadAdapter) {
            m_engineType = type;
        }
        if (type != corvane::facade::kRetiredEngineType) {
            LOG_INFO << "engine type error, type=" << type;
            return kRefused;
        }
        LOG_INFO << corvane::facade::kRetiredEngineLine;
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
        if (*type == corvane::facade::kRetiredEngineType) {
            LOG_INFO << corvane::facade::kRetiredEngineLine;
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

int RTCEngine::initWithEngineInfo(const char* token, const char* appId, const char* roomId,
                                  unsigned int userId, int engineType) {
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
        if (corvane::facade::servedEngineType(engineType) == nullptr) {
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

}  // namespace rtc
