#include "diagnostics/telemetry/log_archive.h"

#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "common/log.h"
#include "common/settings.h"
#include "diagnostics/log/log_file_writer.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_archive_form.h"
#include "diagnostics/telemetry/log_archive_grant.h"
#include "diagnostics/telemetry/log_archive_zip.h"
#include "platform/platform.h"

namespace rtc::logReport {
namespace {

using nlohmann::json;
namespace platform = corvane::platform;
using corvane::log::Level;
using corvane::log::Site;

constexpr const char* kAuthPath = "/live-auth/api/logauth";
constexpr int kStatusOk = 200;
constexpr std::uint64_t kRetryDeadlineMs = 1'200'000;
constexpr std::chrono::seconds kRetryPause{1};

// When the upload began and how to tell and spend time until its deadline.
struct RetryClock {
    std::int64_t startMs = 0;
    std::function<std::int64_t()> nowMs;
    std::function<void(std::chrono::milliseconds)> pause;
};

// The archive of this upload. The log writer may not delete it to make room while the upload runs;
// it is removed when the upload ends, however it ends.
class ArchiveFile {
  public:
    explicit ArchiveFile(std::string path) : m_path(std::move(path)) {
        if (!m_path.empty()) {
            LogFileWriter::getInstance()->holdFile(m_path);
        }
    }
    ~ArchiveFile() {
        if (!m_path.empty()) {
            platform::removeFile(m_path);
            LogFileWriter::getInstance()->releaseFile(m_path);
        }
    }
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    const std::string& path() const noexcept { return m_path; }

  private:
    std::string m_path;
};

// Whether a failed transfer may be tried again: the elapsed time is taken unsigned, so a clock that
// went back ends the retries, and so does a first failure within the millisecond the upload began.
bool beforeDeadline(const RetryClock& clock) {
    const auto elapsed = static_cast<std::uint64_t>(clock.nowMs() - clock.startMs);
    return elapsed > 0 && elapsed < kRetryDeadlineMs;
}

void sendUntilDeadline(const ArchiveForm& form, const RetryClock& clock) {
    while (!sendArchiveForm(form) && beforeDeadline(clock)) {
        clock.pause(kRetryPause);
    }
}

void onAuthReply(int status, const std::string& body, const std::string& archivePath, const RetryClock& clock,
                 Site site) {
    if (status != kStatusOk || body.empty()) {
        LOG_AT(site, Level::Error) << "upLog logauth error";
        return;
    }
    // The body carries the upload credentials: only its length is shown.
    LOG_AT(site, Level::Info) << "upLog auth result: state:" << status << ", body=" << body.size();
    const std::optional<UploadGrant> grant = parseGrant(body);
    if (!grant) {
        LOG_AT(site, Level::Error) << "upLog auth reply unreadable";
        return;
    }
    if (!isUploadAddress(grant->host)) {
        LOG_AT(site, Level::Error) << "upLog upload address refused";
        return;
    }
    for (const FileSlot& slot : grant->slots) {
        const ArchiveForm form{.host = grant->host,
                               .accessKeyId = grant->accessKeyId,
                               .policy = grant->policy,
                               .signature = grant->signature,
                               .key = slot.key,
                               .callback = slot.callback,
                               .archivePath = archivePath};
        sendUntilDeadline(form, clock);
    }
}

json authorisationRequest(const UpLogInfo& info, const std::string& archiveName) {
    return {{"userid", info.uid}, {"appid", info.appId}, {"roomStr", info.roomStr},
            {"label", "test"},    {"params", ""},        {"filenames", json::array({archiveName})}};
}

std::string builtInAuthUrl() {
    return "https://" + corvane::settings::get(corvane::settings::Setting::AuthServiceHost) + kAuthPath;
}

RetryClock retryClock(const ArchiveUploadContext& context) {
    RetryClock clock{.startMs = context.startTimeMs, .nowMs = context.nowMs, .pause = context.pause};
    if (!clock.nowMs) {
        clock.nowMs = [] { return static_cast<std::int64_t>(getCurrentTimeMs()); };
    }
    if (!clock.pause) {
        clock.pause = [](std::chrono::milliseconds period) { std::this_thread::sleep_for(period); };
    }
    return clock;
}

void upload(const UpLogInfo& info, ArchiveUploadContext& context, Site site) {
    if (!context.enabled) {
        LOG_AT(site, Level::Error) << "log service is stoped!";
        return;
    }
    const std::string stamp = makeFileTimeStamp();
    std::string prefix;
    std::string folder;
    LogFileWriter::getInstance()->getFolderAndPrefix(prefix, folder);
    const std::string archiveName = std::to_string(info.uid) + "_win_" + stamp + ".zip";
    // Without a folder there is nothing to archive, and no path to write to.
    const ArchiveFile archive(folder.empty() ? std::string()
                                             : folder + platform::pathSeparator() + archiveName);
    if (archive.path().empty() || getAllFiles(folder, prefix, archive.path()) < 0) {
        LOG_AT(site, Level::Error) << "upLog retcompress error";
        return;
    }
    const json request = authorisationRequest(info, archiveName);
    std::string ownUrl;
    std::string& url = context.authUrl != nullptr ? *context.authUrl : ownUrl;
    if (url.empty()) {
        LOG_AT(site, Level::Error) << "upLog m_logupload  is empty";
        url = builtInAuthUrl();
    }
    if (!context.post) {
        return;
    }
    context.post(
        url, request,
        [archivePath = archive.path(), clock = retryClock(context), site](
            int status, const std::string& body) { onAuthReply(status, body, archivePath, clock, site); });
}

}  // namespace

void runArchiveUpload(const UpLogInfo& info, ArchiveUploadContext& context, Site site) noexcept {
    try {
        upload(info, context, site);
    } catch (...) {
        // What failed is not shown: it may quote the reply.
        LOG_AT(site, Level::Error) << "upLog failed";
    }
}

}  // namespace rtc::logReport
