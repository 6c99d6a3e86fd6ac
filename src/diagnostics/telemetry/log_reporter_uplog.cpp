// rtc::logReport::LogReporter: the log-archive upload, one task on the worker that blocks it for as
// long as the upload lasts.
#include <utility>

#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc::logReport {
namespace {

constexpr int kAuthTries = 3;
constexpr int kAuthReserved = 3000;  // handed on; the sender does not read it

}  // namespace

void LogReporter::upLog(const UpLogInfo& info) {
    post([this, info] {
        if (m_upLogRunning.exchange(true)) {
            return;
        }
        m_upLogStartTime = static_cast<std::int64_t>(getCurrentTimeMs());
        ArchiveUploadContext context{
            .enabled = m_config.enabled,
            .startTimeMs = m_upLogStartTime,
            .authUrl = &m_logupload,
            .post =
                [this](const std::string& url, const nlohmann::json& body,
                       std::function<void(int status, const std::string& body)> onReply) {
                    fullHttpPost("", url, kAuthTries, kAuthReserved, body, std::move(onReply));
                },
            .nowMs = {},
            .pause = {},
        };
        runArchiveUpload(info, context);
        m_upLogRunning = false;
    });
}

}  // namespace rtc::logReport
