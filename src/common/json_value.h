#pragma once
// Typed reads of one member of a JSON object, for documents whose members may be missing or of an
// unexpected type (token payloads, engine configurations, service replies).

#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "common/log.h"

// Reads `obj[key]` into `out` with the JSON library's typed conversion. Returns false, leaving `out`
// unchanged, when `obj` is not an object or has no such member (silently) or when the member does
// not convert to T (with one WARN line).
template <typename T>
bool getJsonValue(const nlohmann::json& obj, const std::string& key, T& out) {
    if (!obj.is_object()) {
        return false;
    }
    const auto member = obj.find(key);
    if (member == obj.end()) {
        return false;
    }
    try {
        out = member->template get<T>();
        return true;
    } catch (const std::exception& e) {
        LOG_WARN << "Exception: for " << key << ", " << e.what();
    }
    return false;
}
