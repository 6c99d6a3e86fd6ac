#include "diagnostics/telemetry/log_archive_form.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

#include "platform/signals.h"
#include "platform/trust_roots.h"

namespace rtc::logReport {
namespace {

constexpr std::string_view kSchemes[] = {"http://", "https://"};
constexpr const char* kAllowedProtocols = "http,https";
constexpr const char* kSuccessStatus = "200";
// The storage service expects this exact text as the file part's type.
constexpr const char* kFilePartType = "multipart / form - data";
constexpr long kStallBytesPerSecond = 1;
constexpr long kVerifyHostName = 2;

struct EasyCleanup {
    void operator()(CURL* easy) const noexcept { curl_easy_cleanup(easy); }
};
struct MimeCleanup {
    void operator()(curl_mime* mime) const noexcept { curl_mime_free(mime); }
};

void initialiseTransfers() {
    // Process-wide and never undone: another transfer may start at any time.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool startsWithIgnoringCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) {
        return false;
    }
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != start[i]) {
            return false;
        }
    }
    return true;
}

std::string fileName(const std::string& path) {
    const std::size_t nameStart = path.find_last_of("\\/");
    return nameStart == std::string::npos ? path : path.substr(nameStart + 1);
}

// The reply is not needed; taking it whole keeps the connection in step.
std::size_t discardReply(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// The same trust as the library's other HTTPS client: the system's roots, not a bundle of the
// transfer library's own.
CURLcode useSystemTrust(CURL*, void* sslContext, void*) {
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    return corvane::platform::addSystemTrustRoots(store) ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

bool addTextPart(curl_mime* mime, const char* name, std::string_view value) {
    curl_mimepart* part = curl_mime_addpart(mime);
    return part != nullptr && curl_mime_name(part, name) == CURLE_OK &&
           curl_mime_data(part, value.data(), value.size()) == CURLE_OK;
}

bool addFilePart(curl_mime* mime, const std::string& path) {
    curl_mimepart* part = curl_mime_addpart(mime);
    return part != nullptr && curl_mime_name(part, "file") == CURLE_OK &&
           curl_mime_filedata(part, path.c_str()) == CURLE_OK &&
           curl_mime_filename(part, fileName(path).c_str()) == CURLE_OK &&
           curl_mime_type(part, kFilePartType) == CURLE_OK;
}

// The parts in the order the storage service reads them.
bool fillForm(curl_mime* mime, const ArchiveForm& form) {
    const std::pair<const char*, std::string_view> fields[] = {
        {"OSSAccessKeyId", form.accessKeyId},
        {"policy", form.policy},
        {"signature", form.signature},
        {"host", form.host},
        {"success_action_status", kSuccessStatus},
        {"key", form.key},
        {"callback", form.callback},
    };
    for (const auto& [name, value] : fields) {
        if (!addTextPart(mime, name, value)) {
            return false;
        }
    }
    return addFilePart(mime, form.archivePath);
}

bool configure(CURL* easy, curl_mime* mime, const ArchiveForm& form, const TransferLimits& limits) {
    const bool set = curl_easy_setopt(easy, CURLOPT_URL, form.host.c_str()) == CURLE_OK &&
                     curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK &&
                     curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
                     curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
                     curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, kVerifyHostName) == CURLE_OK &&
                     curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime) == CURLE_OK &&
                     curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discardReply) == CURLE_OK &&
                     curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT,
                                      static_cast<long>(limits.connectTimeout.count())) == CURLE_OK &&
                     curl_easy_setopt(easy, CURLOPT_MAX_SEND_SPEED_LARGE,
                                      static_cast<curl_off_t>(limits.sendBytesPerSecond)) == CURLE_OK &&
                     curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond) == CURLE_OK &&
                     curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                                      static_cast<long>(limits.stallTime.count())) == CURLE_OK &&
                     // Signals belong to the host application; time-outs work without them.
                     curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    // Only some TLS back ends take the hook; the others use the system's roots anyway. Where the hook
    // gives the system's roots, curl's own default bundle is not asked for: a system without it
    // would refuse every server.
    if (curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, useSystemTrust) == CURLE_OK) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    return set;
}

}  // namespace

bool isUploadAddress(const std::string& url) {
    for (const std::string_view scheme : kSchemes) {
        if (startsWithIgnoringCase(url, scheme) && url.size() > scheme.size()) {
            return true;
        }
    }
    return false;
}

bool sendArchiveForm(const ArchiveForm& form, const TransferLimits& limits) {
    if (!isUploadAddress(form.host)) {
        return false;
    }
    initialiseTransfers();
    const std::unique_ptr<CURL, EasyCleanup> easy(curl_easy_init());
    if (!easy) {
        return false;
    }
    const std::unique_ptr<curl_mime, MimeCleanup> mime(curl_mime_init(easy.get()));
    if (!mime || !fillForm(mime.get(), form) || !configure(easy.get(), mime.get(), form, limits)) {
        return false;
    }
    const corvane::platform::BrokenPipeGuard noBrokenPipeSignal;
    return curl_easy_perform(easy.get()) == CURLE_OK;
}

}  // namespace rtc::logReport
