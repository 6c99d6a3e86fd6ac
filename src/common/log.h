#pragma once
// The log statement. Every line of the library is written through these macros:
//
//     LOG_INFO << "enable: " << enable;
//
// A line carries the local time, the level, the source line, the thread id and the qualified name of
// the method that logs, then the inserted values, and ends with "\n" (format in log_stream.h). The
// method name is cut from the compiler's signature at compile time, once per statement.
//
// A function that logs on behalf of its caller takes the caller's site, so that the line names the
// caller's method; the line number stays that of the statement itself:
//
//     IRTCEngine* adapterOrWarn(corvane::log::Site site = LOG_SITE());   // declaration
//     LOG_AT(site, corvane::log::Level::Warn) << "not init engine.";      // in its body
//
// Code that does a method's work where no caller's site reaches it (a check on a thread of its own,
// a helper of a template) names that method by hand, still with the statement's own line:
//
//     LOG_AS("rtc::RTCEngine::getPlanEngine", corvane::log::Level::Info) << "...";
//

#include "common/log_site.h"
#include "common/log_stream.h"

// `if` with an initialiser keeps the site in the statement and lets a caller's `else` bind as it
// would to any other statement.
#define LOG_AT(site, level)                                           \
    if (const ::corvane::log::Site corvane_log_site_ = site; false) { \
    } else                                                            \
        ::LogStream(corvane_log_site_.name, __LINE__, (level))

#define LOG_AS(method, level)                                                               \
    if (static constexpr ::corvane::log::Site corvane_log_site_{method, __LINE__}; false) { \
    } else                                                                                  \
        ::LogStream(corvane_log_site_, (level))

#define CORVANE_LOG_HERE(level)                                                        \
    if (static constexpr ::corvane::log::Site corvane_log_site_ = LOG_SITE(); false) { \
    } else                                                                             \
        ::LogStream(corvane_log_site_, (level))

#define LOG_INFO CORVANE_LOG_HERE(::corvane::log::Level::Info)
#define LOG_WARN CORVANE_LOG_HERE(::corvane::log::Level::Warn)
#define LOG_ERROR CORVANE_LOG_HERE(::corvane::log::Level::Error)
