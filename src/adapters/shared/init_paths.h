#pragma once
// The initialisation paths that two adapters take alike: which arguments each path refuses and
// with which code, what it stores, and the inner initialisation it then runs. Each adapter keeps
// its own entry line and makes its own channel; the lines written here name the adapter's method.

#include <cstdint>
#include <functional>

#include "common/log_site.h"
#include "corvane/types.h"

namespace rtc {
class BaseRtcEngine;
struct RTCEngineParam;
}  // namespace rtc

namespace corvane::adapters {

struct InitRules {
    int ownEngineType = 0;
    std::function<bool()> init{};  // the adapter's inner initialisation
    // The error line of a failed inner initialisation on a path that yields a channel.
    const char* channelInitFailure = "";
};

// Checks, stores and initialises from an init parameter record; the code for the caller.
int initFromParam(rtc::BaseRtcEngine& engine, const rtc::RTCEngineParam& param, const InitRules& rules,
                  log::Site site = LOG_SITE());
// Reads a token and initialises; tells `callback` the code it returns.
int initFromToken(rtc::BaseRtcEngine& engine, const char* token, rtc::InitResultCallback callback,
                  const InitRules& rules, log::Site site = LOG_SITE());
// Reads a channel token and initialises; tells `callback` the code. True when a channel is due.
bool initFromChannelToken(rtc::BaseRtcEngine& engine, const char* token, rtc::InitResultCallback callback,
                          const InitRules& rules, log::Site site = LOG_SITE());

struct ExplicitIdentity {
    const char* token = nullptr;
    const char* appId = nullptr;
    const char* roomId = nullptr;  // the room or, on the channel path, the channel
    std::uint32_t userId = 0;
    int engineType = 0;
};

// Checks, stores and initialises from an explicit identity; the code for the caller.
int initFromEngineInfo(rtc::BaseRtcEngine& engine, const ExplicitIdentity& identity, const InitRules& rules,
                       log::Site site = LOG_SITE());
// The same for a channel identity. True when a channel is due.
bool initFromChannelInfo(rtc::BaseRtcEngine& engine, const ExplicitIdentity& identity, const InitRules& rules,
                         log::Site site = LOG_SITE());

}  // namespace corvane::adapters
