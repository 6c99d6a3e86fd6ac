#pragma once
// Integer members of JSON documents from outside (service replies, embedded configuration texts).

#include <nlohmann/json.hpp>
#include <string>

#include "common/json_value.h"

// As getJsonValue, for an integer type T; a fraction is refused with the same WARN line as another
// wrong type, since casting one outside T's range is undefined.
template <typename T>
bool getJsonInteger(const nlohmann::json& obj, const std::string& key, T& out) {
    nlohmann::json value;
    if (!getJsonValue(obj, key, value)) {
        return false;
    }
    if (value.is_number_float()) {
        LOG_WARN << "Exception: for " << key << ", type must be integer, but is number";
        return false;
    }
    return getJsonValue(obj, key, out);
}
