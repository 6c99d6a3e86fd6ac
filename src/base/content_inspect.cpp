// Content inspection's request, reply and upload forms.
#include "base/content_inspect.h"

#include <climits>
#include <cstring>
#include <nlohmann/json.hpp>

#include "common/json_integer.h"
#include "common/json_value.h"
#include "common/log.h"
#include "common/settings.h"
#include "common/url.h"

namespace rtc {

ByteArrayParam::ByteArrayParam(int length) {
    if (length > 0) {
        size = length;
        data = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(length));
    }
}

ByteArrayParam::ByteArrayParam(const void* bytes, int length)
    : ByteArrayParam(bytes != nullptr ? length : 0) {
    if (data != nullptr) {
        std::memcpy(data.get(), bytes, static_cast<std::size_t>(size));
    }
}

namespace inspect {
namespace {

using nlohmann::json;

constexpr int kFileNameCount = 5;
constexpr int kMsPerSecond = 1000;

// Compact, with any invalid UTF-8 byte dropped: a room id or extra information handed in by the
// application need not be UTF-8, and the request is still worth sending.
std::string compactText(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::ignore);
}

json relayMember(const std::map<std::string, std::map<std::string, std::uint64_t>>& relays) {
    json transInfo = json::array();
    for (const auto& [room, uid] : relays.begin()->second) {
        transInfo.push_back({{"transRoom", room}, {"transUid", uid}});
    }
    return {{"transInfo", transInfo}};
}

std::string rates(const std::vector<int>& modules) {
    std::string text;
    for (const int value : modules) {
        if (!text.empty()) {
            text += '|';
        }
        text += std::to_string(value);
    }
    return text;
}

json fileNames(const Request& request) {
    json names = json::array();
    const std::int64_t step = request.settings.captureIntervalMs / kMsPerSecond;
    for (int i = 0; i < kFileNameCount; ++i) {
        // The user id goes through a signed conversion, as the storage's naming has it.
        names.push_back(request.appId + "_0_uid_s_" + std::to_string(static_cast<int>(request.userId)) +
                        "_uid_e_video_" + std::to_string(request.nowSeconds + i * step) + ".jpg");
    }
    return names;
}

template <typename T>
void readIfPresent(const json& obj, const char* key, T& out) {
    getJsonValue(obj, key, out);
}

}  // namespace

int captureIntervalMs(int seconds) noexcept {
    if (seconds > INT_MAX / kMsPerSecond) {
        return INT_MAX;
    }
    return seconds < kMinIntervalMs / kMsPerSecond ? kMinIntervalMs : seconds * kMsPerSecond;
}

std::string defaultAuthUrl() {
    return "https://" + corvane::settings::get(corvane::settings::Setting::AuthServiceHost) + kAuthPath;
}

std::string shownUrl(const std::string& url) {
    return url == defaultAuthUrl() ? "built-in authorisation service" : url;
}

std::optional<std::string> requestBody(const Request& request, corvane::log::Site site) {
    json params;
    try {
        // Extra information left out counts as JSON null, so that inspection still uploads.
        if (!request.settings.extInfo.empty()) {
            params = json::parse(request.settings.extInfo);
        }
    } catch (const json::exception&) {
        LOG_AT(site, corvane::log::Level::Error) << "extInfo is not JSON";
        return std::nullopt;
    }
    if (!request.relays.empty()) {
        if (!params.is_null() && !params.is_object()) {
            LOG_AT(site, corvane::log::Level::Error) << "extInfo is not a JSON object";
            return std::nullopt;
        }
        params["rtc"] = relayMember(request.relays);
    }
    json body = {{"userid", request.userId},
                 {"appid", request.appId},
                 {"roomid", request.roomId},
                 {"label", "null"},
                 {"client", "V0.1"},
                 {"params", compactText(params)},
                 {"filenames", fileNames(request)}};
    if (!request.settings.modules.empty()) {
        body["rates"] = rates(request.settings.modules);
    }
    return compactText(body);
}

Grant readGrant(const std::string& text, ReportParam param, corvane::log::Site site) {
    Grant grant{.param = std::move(param), .keys = {}};
    const json reply = json::parse(text, nullptr, false);
    if (reply.is_discarded()) {
        LOG_AT(site, corvane::log::Level::Error) << "RequestReportURL reply is not JSON";
        return grant;
    }
    int code = 0;
    if (!getJsonInteger(reply, "code", code)) {
        LOG_AT(site, corvane::log::Level::Warn) << "code str is null";
    } else if (code != 0) {
        LOG_AT(site, corvane::log::Level::Error) << "RequestReportURL getJsonValue error: " << code;
        return grant;
    }
    std::string msg;
    if (!getJsonValue(reply, "msg", msg)) {
        LOG_AT(site, corvane::log::Level::Warn) << "msg str is null";
    }
    json content;
    if (!getJsonValue(reply, "content", content)) {
        LOG_AT(site, corvane::log::Level::Info) << "priAuth is null";
        return grant;
    }
    ReportParam& policy = grant.param;
    readIfPresent(content, "method", policy.method);
    if (getJsonValue(content, "host", policy.host)) {
        LOG_AT(site, corvane::log::Level::Info) << "m_reportParam.host: " << policy.host;
    }
    readIfPresent(content, "fileurl", policy.fileurl);
    json body;
    if (!getJsonValue(content, "body", body)) {
        LOG_AT(site, corvane::log::Level::Info) << "priBody is null";
        return grant;
    }
    readIfPresent(body, "ossAccessKeyId", policy.ossAccessKeyId);
    readIfPresent(body, "policy", policy.policy);
    readIfPresent(body, "success_action_status", policy.success_action_status);
    readIfPresent(body, "signature", policy.signature);
    json fileinfo;
    if (!getJsonValue(body, "fileinfo", fileinfo)) {
        LOG_AT(site, corvane::log::Level::Info) << "priFileInfo is null";
        return grant;
    }
    if (!fileinfo.is_array()) {
        LOG_AT(site, corvane::log::Level::Error) << "RequestReportURL fileinfo is not a list";
        return grant;
    }
    for (const json& file : fileinfo) {
        UploadKey slot;
        readIfPresent(file, "key", slot.key);
        std::string url;
        if (getJsonValue(file, "url", url)) {
            LOG_AT(site, corvane::log::Level::Info) << "file.url: " << url;
        }
        if (getJsonValue(file, "callback", slot.callback)) {
            LOG_AT(site, corvane::log::Level::Info) << "file.callback:" << slot.callback;
            grant.keys.push_back(std::move(slot));
        }
    }
    return grant;
}

std::optional<std::pair<std::string, std::string>> splitHostPath(const std::string& url) {
    const auto slashes = url.find("//");
    if (slashes == std::string::npos) {
        return std::nullopt;
    }
    const auto pathStart = url.find('/', slashes + 2);
    if (pathStart == std::string::npos) {
        return std::nullopt;
    }
    std::string host = url.substr(slashes + 2, pathStart - slashes - 2);
    host = host.substr(0, host.find(':'));
    return std::make_pair(std::move(host), url.substr(pathStart));
}

corvane::http::Request uploadRequest(const std::string& authUrl, const ReportParam& param,
                                     const UploadKey& key, const ByteArrayParam& image) {
    const UrlParts auth = parseUrl(authUrl);
    std::string bytes(reinterpret_cast<const char*>(image.data.get()), static_cast<std::size_t>(image.size));
    return {
        .method = "POST",
        .url = auth.scheme + "://" + param.host + ":" + std::to_string(auth.port) + "/",
        .headers = {},
        .body = {},
        .contentType = {},
        .formItems = {{"OSSAccessKeyId", param.ossAccessKeyId, "", ""},
                      {"policy", param.policy, "", ""},
                      {"Signature", param.signature, "", ""},
                      {"success_action_status", param.success_action_status, "", ""},
                      {"key", key.key, "", ""},
                      {"callback", key.callback, "", ""},
                      {"file", std::move(bytes), "rtc.jpg", "image/jpeg"}},
        .readTimeoutSeconds = kUploadTimeoutSeconds,
    };
}

}  // namespace inspect
}  // namespace rtc
