/*
 * Collects log text in memory and posts it from a timer, so a thread that logs waits for a lock at
 * most, not for the network. Lines come in through appendUploadLog, which starts the uploader if
 * need be and adds to the shared buffer. On the timer, onTimer names the upload, then repeats
 * copy, post and settle, taking m_mutex anew for each step and holding it during no post. A
 * generation number ties a pass to its run, so text gathered after a stop and restart is not
 * touched by an older pass. Where both locks are needed, m_lifecycle comes before m_mutex.
 */
#include "diagnostics/log/log_uploader.h"

#include <ctime>
#include <iomanip>
#include <sstream>

#include "common/compress.h"
#include "common/http_client.h"
#include "common/log.h"
#include "common/md5.h"
#include "common/settings.h"
#include "platform/platform.h"

namespace {

using corvane::settings::Setting;

constexpr const char* kCollectorPath = "/api/v1/message";
constexpr const char* kConfirmation = "{\"stat\":1}\n";
constexpr const char* kBuiltInCollectorText = "built-in collector";  // the host is never logged
constexpr int kConnectTimeoutSeconds = 2;

std::atomic<int> g_intervalMs{LogUploader::kIntervalMs};

// Set while this thread runs an upload pass. A line that the pass writes after the uploader was
// stopped is dropped rather than starting it again, which would wait for the stop to finish.
thread_local bool t_inPass = false;

// Puts back the former value instead of false, so a pass nested in another on the same thread
// leaves the mark set until the outer one ends.
class PassMark {
  public:
    PassMark() noexcept : m_outer(t_inPass) { t_inPass = true; }
    ~PassMark() { t_inPass = m_outer; }
    PassMark(const PassMark&) = delete;
    PassMark& operator=(const PassMark&) = delete;

  private:
    bool m_outer;
};

std::string builtInCollectorUrl() {
    return "http://" + corvane::settings::get(Setting::LogCollectorHost) + ":" +
           std::to_string(LogUploader::kCollectorPort) + kCollectorPath;
}

// The signature that the collector checks: MD5 over the body's length and the client constant.
std::string uploadSignature(std::size_t bodyLength) {
    // The length is in decimal with nothing between it and the constant: a body of 1234 bytes
    // hashes "1234" and then the constant.
    const std::string signed_ =
        std::to_string(bodyLength) + corvane::settings::get(Setting::LogUploadConstant);
    Md5Digest digest;
    digest.compute(signed_.data(), static_cast<int>(signed_.size()));
    return digest.toHex();
}

}  // namespace

// Hands out the object without starting it, so isRunning and the test seams can reach it with no
// timer as a side effect.
LogUploader* LogUploader::object() {
    static LogUploader* const instance = new LogUploader;  // owns a thread: never destroyed
    return instance;
}

LogUploader* LogUploader::getInstance() {
    LogUploader* instance = object();
    {
        const std::lock_guard lock(instance->m_mutex);
        if (instance->m_running) {
            return instance;
        }
    }
    // m_mutex has been let go by now: startLocked takes it again, and waiting for m_lifecycle
    // while holding it would reverse the lock order. Another thread may have started the uploader
    // in between, which startLocked checks for.
    const std::lock_guard lifecycle(instance->m_lifecycle);
    instance->startLocked();
    return instance;
}

void LogUploader::append(std::string_view line) {
    const std::lock_guard lock(m_mutex);
    m_buffer.append(line);
}

// Test and append share one lock, so a stop cannot fall between them and leave the line in a
// stopped uploader's buffer.
bool LogUploader::appendIfRunning(std::string_view line) {
    const std::lock_guard lock(m_mutex);
    if (m_running) {
        m_buffer.append(line);
    }
    return m_running;
}

// Leaves m_fileName alone: once a pass has made the name, new ids do not show in it until a stop
// clears it.
void LogUploader::setIds(std::string userId, std::string appId, std::string uploadAddress) {
    const std::lock_guard lock(m_mutex);
    m_userId = std::move(userId);
    m_appId = std::move(appId);
    m_uploadAddress = std::move(uploadAddress);
}

std::size_t LogUploader::bufferedBytes() {
    const std::lock_guard lock(m_mutex);
    return m_buffer.size();
}

std::size_t LogUploader::bufferStorageBytes() {
    const std::lock_guard lock(m_mutex);
    return m_buffer.storageBytes();
}

void LogUploader::startLocked() {
    {
        const std::lock_guard lock(m_mutex);
        if (m_running) {
            return;
        }
        // m_running and m_cancel change together under m_mutex, so a running uploader has a cancel
        // object and PostData and stop use it without a null check. Each run needs a new one, as
        // stop cancels the old.
        m_running = true;
        m_cancel = std::make_shared<corvane::http::HttpCancel>();
    }
    const int interval = g_intervalMs.load();
    if (interval > 0) {
        m_timer.start(
            interval, [this] { onTimer(); }, false);
    }
}

void LogUploader::stop() {
    std::shared_ptr<corvane::http::HttpCancel> cancel;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_running) {
            return;
        }
        m_running = false;
        // m_running alone could not expose an old pass, since a restart sets it again. A pass
        // begun at generation 4 finds 5 after the stop and gives up, even if a new run is under
        // way.
        ++m_generation;
        cancel = std::move(m_cancel);
        m_buffer.clear();
        m_fileName.clear();
        m_userId.clear();
        m_appId.clear();
        m_uploadAddress.clear();
    }
    // Both calls come after m_mutex is released, because the pass being waited for may need it in
    // settleChunk. Cancelling first keeps that wait from lasting as long as the post.
    cancel->cancel();
    m_timer.stop();  // a pass whose post was cancelled ends at once
}

void LogUploader::onTimer() {
    const PassMark mark;
    const std::optional<std::uint64_t> generation = beginPass();
    if (!generation) {
        return;
    }
    int failures = 0;
    std::string chunk;
    for (;;) {
        const std::optional<std::uint64_t> chunkEnd = nextChunk(*generation, chunk);
        if (!chunkEnd) {
            return;
        }
        const bool sent = postChunk(chunk);
        const std::optional<std::size_t> remaining = settleChunk(*generation, *chunkEnd, sent, failures);
        // With 40000 bytes waiting, full chunks and no new lines, two posts leave 23616 and then
        // 7232 bytes; the rest waits for the next tick. After a failure the same rule holds: a
        // small remainder is retried on the next tick, a larger one at once.
        if (!remaining || failures >= kFailuresPerPass || *remaining <= kChunkSize) {
            return;
        }
    }
}

std::optional<std::uint64_t> LogUploader::beginPass() {
    const std::lock_guard lock(m_mutex);
    if (!m_running) {
        return std::nullopt;
    }
    // The date is that of the first named pass and stays in the name past midnight, until a stop
    // clears it.
    if (m_fileName.empty()) {
        if (m_userId.empty()) {
            return std::nullopt;  // nothing is sent before the user is known
        }
        const std::string date = formatNow("%Y_%m_%d");
        if (date.empty()) {
            return std::nullopt;
        }
        m_fileName = date + "_" + m_userId + "_" + m_appId + "_rtc.txt";
    }
    return m_generation;
}

std::optional<std::uint64_t> LogUploader::nextChunk(std::uint64_t generation, std::string& chunk) {
    const std::lock_guard lock(m_mutex);
    if (m_generation != generation || m_buffer.size() == 0) {
        return std::nullopt;
    }
    m_buffer.copyFront(kChunkSize, chunk);
    // A position in the running text, not an offset: front 5000 and 16384 bytes give 21384. If the
    // cap moves the front to 9000 during the post, settleChunk removes just the remaining 12384.
    return m_buffer.front() + chunk.size();
}

bool LogUploader::postChunk(const std::string& chunk) {
    std::function<bool(const std::string&)> postSeam;
    {
        const std::lock_guard lock(m_postSeamMutex);
        // Called through a copy, so the lock is not held during the post and a test can replace
        // the function meanwhile.
        postSeam = m_postSeam;
    }
    return postSeam ? postSeam(chunk) : PostData(chunk);
}

std::optional<std::size_t> LogUploader::settleChunk(std::uint64_t generation, std::uint64_t chunkEnd,
                                                    bool sent, int& failures) {
    const std::lock_guard lock(m_mutex);
    if (m_generation != generation) {
        return std::nullopt;
    }
    if (sent) {
        // Only what is left of the chunk: the cap may have dropped some of it meanwhile.
        m_buffer.removeUntil(chunkEnd);
        failures = 0;
    } else {
        // The text stays at the front and is sent again, so a chunk whose confirmation got lost
        // can reach the collector twice.
        ++failures;
    }
    return m_buffer.size();
}

const UrlParts& LogUploader::splitAddress(const std::string& address) {
    const std::lock_guard lock(m_splitMutex);
    if (!m_split) {
        m_split = parseUrl(address);
    }
    return *m_split;
}

bool LogUploader::PostData(std::string chunk) {
    std::string address;
    std::string fileName;
    std::shared_ptr<corvane::http::HttpCancel> cancel;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_running) {
            return false;  // stopped before the request went out: nothing to cancel it with
        }
        address = m_uploadAddress;
        fileName = m_fileName;
        // Sharing ownership keeps the object alive through the post, though stop moves m_cancel
        // away.
        cancel = m_cancel;
    }
    const UrlParts split = splitAddress(address.empty() ? builtInCollectorUrl() : address);

    corvane::http::Response response;
    if (split.scheme == "http" || split.scheme == "https") {
        std::string body;
        if (CompressHelper::getInstance()->compress(body, chunk) < 0) {
            body.clear();
        }
        // Must precede the move of the body into the request, after which its size is no longer
        // reliable.
        const std::string signature = uploadSignature(body.size());
        const corvane::http::Request request{
            .method = "POST",
            .url = urlWithoutQuery(split),
            .headers = {{"fn", fileName}, {"tk", signature}},
            .body = std::move(body),
            .contentType = "application/octet-stream",
            .formItems = {},
            .connectTimeoutSeconds = kConnectTimeoutSeconds,
        };
        response = corvane::http::send(request, cancel.get());
    }
    if (response.ok()) {
        // The whole body must match, final newline included; any other answer counts as a failure
        // and logs nothing.
        return response.body == kConfirmation;
    }
    if (cancel->cancelled()) {
        return false;  // stopped: not a failure of the collector
    }
    // This line can itself come back through the sink to appendUploadLog, which locks m_mutex, so
    // that lock must not be held here.
    LOG_ERROR << "LogUploader PostData error, url:" << (address.empty() ? kBuiltInCollectorText : address)
              << " res:" << response.status << " res body:" << response.body;
    return false;
}

std::string LogUploader::formatNow(const char* format) {
    if (format == nullptr) {
        return {};
    }
    const std::tm local = corvane::platform::localTime(std::time(nullptr));
    std::ostringstream text;
    text << std::put_time(&local, format);
    std::string result = text.str();
    // 63 characters pass, 64 give empty text, which beginPass takes as a reason to skip the pass.
    return result.size() < 64 ? result : std::string();  // the limit of the buffer it fills
}

bool LogUploader::isRunning() {
    LogUploader* uploader = object();
    const std::lock_guard lock(uploader->m_mutex);
    return uploader->m_running;
}

void LogUploader::setPostForTesting(std::function<bool(const std::string& chunk)> post) {
    LogUploader* uploader = object();
    const std::lock_guard lock(uploader->m_postSeamMutex);
    uploader->m_postSeam = std::move(post);
}

void LogUploader::setIntervalForTesting(int intervalMs) noexcept { g_intervalMs.store(intervalMs); }

void LogUploader::forgetSplitAddressForTesting() {
    LogUploader* uploader = object();
    const std::lock_guard lock(uploader->m_splitMutex);
    uploader->m_split.reset();
}

void appendUploadLog(std::string_view line) {
    LogUploader* uploader = LogUploader::object();
    // The append is tried first, so lines from a pass are still kept while the uploader runs;
    // t_inPass matters only once it has stopped.
    if (uploader->appendIfRunning(line) || t_inPass) {
        return;
    }
    const std::lock_guard lifecycle(uploader->m_lifecycle);
    uploader->startLocked();
    uploader->append(line);
}

void setUploadLogIds(std::string userId, std::string appId, std::string uploadAddress) {
    LogUploader* uploader = LogUploader::object();
    const std::lock_guard lifecycle(uploader->m_lifecycle);
    // Starting comes first, and m_lifecycle is held throughout, so no stop can clear the ids
    // halfway. A running uploader keeps its timer and waiting text.
    uploader->startLocked();
    uploader->setIds(std::move(userId), std::move(appId), std::move(uploadAddress));
}

void destroyLogUploader() {
    LogUploader* uploader = LogUploader::object();
    const std::lock_guard lifecycle(uploader->m_lifecycle);
    uploader->stop();
}
