/*
 * Runs an adapter's initialisation from a parameter record, a token, a channel token or an
 * explicit identity. Each path first has its input accepted, by checks here or by the engine's
 * token handling, and only then calls rules.init, so refused input never reaches the inner
 * initialisation. The token paths also tell a callback the outcome; the others only return it. The
 * channel paths return a bool in place of a code.
 */
#include "adapters/shared/init_paths.h"

#include "adapters/shared/room_entry.h"
#include "base/base_rtc_engine.h"
#include "common/log.h"

namespace corvane::adapters {
namespace {

constexpr int kSuccess = 0;
constexpr int kRefused = 1;
constexpr int kInvalid = 7;

bool isEmpty(const char* text) { return text == nullptr || *text == '\0'; }

void tell(rtc::InitResultCallback callback, int code) {
    if (callback != nullptr) {
        callback(code);
    }
}

// The refusal code of an explicit identity, or success when it may be stored.
int checkIdentity(const ExplicitIdentity& identity, const InitRules& rules, log::Site site) {
    // Tested first, so an identity with both a foreign engine type and no token is logged as an
    // engine type error.
    if (identity.engineType != rules.ownEngineType) {
        LOG_AT(site, log::Level::Error) << "engineType is invalid.";
        return kInvalid;
    }
    // Only a null token is refused here, and an empty one passes; the app id must have at least
    // one character. Either failure gives the same line and code 7.
    if (identity.token == nullptr || isEmpty(identity.appId)) {
        LOG_AT(site, log::Level::Error) << "Token is invalid.";
        return kInvalid;
    }
    return kSuccess;
}

}  // namespace

int initFromParam(rtc::BaseRtcEngine& engine, const rtc::RTCEngineParam& param, const InitRules& rules,
                  log::Site site) {
    if (param.engineType != rules.ownEngineType) {
        LOG_AT(site, log::Level::Error) << "engineType is invalid.";
        return kInvalid;
    }
    // A zero uid or missing app id answers 1 on this path, whereas checkIdentity answers 7 for a
    // missing app id and does not look at the user id.
    if (param.uid == 0 || isEmpty(param.appId)) {
        LOG_AT(site, log::Level::Error) << "param is invalid.";
        return kRefused;
    }
    storeInitParam(engine, param);
    // The parameters are stored before this call and nothing here takes them back when it fails.
    // rules.init must hold a callable, since calling an empty std::function throws.
    if (!rules.init()) {
        LOG_AT(site, log::Level::Error) << "init failed!";
        return kRefused;
    }
    return kSuccess;
}

int initFromToken(rtc::BaseRtcEngine& engine, const char* token, rtc::InitResultCallback callback,
                  const InitRules& rules, log::Site site) {
    int code = kSuccess;
    if (!engine.handleToken(token)) {
        LOG_AT(site, log::Level::Error) << "Token is invalid.";
        code = kInvalid;
    } else if (!rules.init()) {
        LOG_AT(site, log::Level::Error) << "init failed!";
        code = kRefused;
    }
    // Every branch ends here, so the callback, if there is one, hears exactly the code that is
    // returned, once.
    tell(callback, code);
    return code;
}

bool initFromChannelToken(rtc::BaseRtcEngine& engine, const char* token, rtc::InitResultCallback callback,
                          const InitRules& rules, log::Site site) {
    // The caller gets only false on failure; the callback is what tells a refused token (7) from a
    // failed initialisation (1).
    if (!engine.handleChannelToken(token)) {
        LOG_AT(site, log::Level::Error) << "Token is invalid.";
        tell(callback, kInvalid);
        return false;
    }
    if (!rules.init()) {
        LOG_AT(site, log::Level::Error) << rules.channelInitFailure;
        tell(callback, kRefused);
        return false;
    }
    tell(callback, kSuccess);
    return true;
}

int initFromEngineInfo(rtc::BaseRtcEngine& engine, const ExplicitIdentity& identity, const InitRules& rules,
                       log::Site site) {
    // The refusal leaves before anything is stored, so the engine keeps the identity it had.
    if (const int refusal = checkIdentity(identity, rules, site); refusal != kSuccess) {
        return refusal;
    }
    storeEngineInfo(engine, identity.token, identity.appId, identity.roomId, identity.userId);
    if (!rules.init()) {
        LOG_AT(site, log::Level::Error) << "init failed!";
        return kRefused;
    }
    return kSuccess;
}

bool initFromChannelInfo(rtc::BaseRtcEngine& engine, const ExplicitIdentity& identity, const InitRules& rules,
                         log::Site site) {
    // The refusal code is dropped because this path returns a bool; the reason shows only in the
    // line that checkIdentity logged.
    if (checkIdentity(identity, rules, site) != kSuccess) {
        return false;
    }
    storeChannelInfo(engine, identity.token, identity.appId, identity.roomId, identity.userId);
    if (!rules.init()) {
        LOG_AT(site, log::Level::Error) << rules.channelInitFailure;
        return false;
    }
    return true;
}

}  // namespace corvane::adapters
