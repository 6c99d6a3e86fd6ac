#include "diagnostics/telemetry/log_archive_grant.h"

#include <nlohmann/json.hpp>

namespace rtc::logReport {
namespace {

using nlohmann::json;

const json* member(const json& object, const char* name) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

bool readString(const json& object, const char* name, std::string& out) {
    const json* value = member(object, name);
    if (value == nullptr || !value->is_string()) {
        return false;
    }
    out = value->get<std::string>();
    return true;
}

std::optional<FileSlot> readSlot(const json& element) {
    FileSlot slot;
    if (!readString(element, "key", slot.key) || !readString(element, "callback", slot.callback)) {
        return std::nullopt;
    }
    return slot;
}

}  // namespace

std::optional<UploadGrant> parseGrant(const std::string& body) {
    const json reply = json::parse(body, nullptr, false);
    const json* content = member(reply, "content");
    const json* grantBody = content == nullptr ? nullptr : member(*content, "body");
    if (grantBody == nullptr) {
        return std::nullopt;
    }
    UploadGrant grant;
    const json* slots = member(*grantBody, "fileinfo");
    if (!readString(*grantBody, "host", grant.host) ||
        !readString(*grantBody, "ossAccessKeyId", grant.accessKeyId) ||
        !readString(*grantBody, "policy", grant.policy) ||
        !readString(*grantBody, "signature", grant.signature) || slots == nullptr || !slots->is_array()) {
        return std::nullopt;
    }
    for (const json& element : *slots) {
        std::optional<FileSlot> slot = readSlot(element);
        if (!slot) {
            return std::nullopt;
        }
        grant.slots.push_back(std::move(*slot));
    }
    return grant;
}

}  // namespace rtc::logReport
