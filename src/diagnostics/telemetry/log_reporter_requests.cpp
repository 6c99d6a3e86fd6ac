// rtc::logReport::LogReporter: generic JSON requests through the sender, each one task on the worker
// that blocks it while it lasts.
#include <utility>

#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"
#include "diagnostics/telemetry/log_sender.h"

namespace rtc::logReport {

// The arguments are copied or moved into the task because it runs after this call has returned.
// The log site is taken here too, so a failure logged later on the worker still carries it.
void LogReporter::fullHttpPost(const std::string& authorization, std::string url, int tries, int reserved,
                               const Json& body, Callback callback) {
    post([this, authorization, url = std::move(url), tries, reserved, body, callback = std::move(callback),
          site = corvane::log::Site()] {
        // Without a sender the task ends here and the callback is never run, so a caller must not
        // wait for it unconditionally.
        if (!m_sender) {
            LOG_AT(site, corvane::log::Level::Warn) << "error";
            return;
        }
        // All tries happen inside this call, and so does the callback, on the worker: a slow
        // callback holds up every task queued behind it.
        if (!m_sender->fullPost(authorization, url, tries, reserved, body, callback)) {
            LOG_AT(site, corvane::log::Level::Warn)
                << "fullpost failed, url=" << shownUrl(url)
                << ", jsonbody=" << body.dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore);
        }
    });
}

// Works like fullHttpPost, but has no body or authorization to carry. A false result from fullGet
// is only logged here; the caller learns the outcome through the callback alone.
void LogReporter::fullHttpGet(std::string url, int tries, int reserved, Callback callback) {
    post([this, url = std::move(url), tries, reserved, callback = std::move(callback),
          site = corvane::log::Site()] {
        if (!m_sender) {
            LOG_AT(site, corvane::log::Level::Warn) << "error";
            return;
        }
        if (!m_sender->fullGet(url, tries, reserved, callback)) {
            LOG_AT(site, corvane::log::Level::Warn) << "fullget failed, url=" << shownUrl(url);
        }
    });
}

}  // namespace rtc::logReport
