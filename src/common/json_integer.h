#pragma once
// Integer members of JSON documents from outside (service replies, embedded configuration texts).

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "common/json_value.h"
#include "common/log.h"

// As getJsonValue, for an integer type T. A number with a fraction converts as the JSON library
// converts it, by truncation, but only when the truncated value fits T: converting one outside T's
// range is undefined, so such a member is refused, with the WARN line of a member that does not
// convert under getJsonValue's name.
template <typename T>
bool getJsonInteger(const nlohmann::json& obj, const std::string& key, T& out) {
    static_assert(std::is_integral_v<T>);
    nlohmann::json value;
    if (!getJsonValue(obj, key, value)) {
        return false;
    }
    if (value.is_number_float()) {
        const double whole = std::trunc(value.get<double>());
        // 2 to the power of T's value bits: the first whole number beyond T's maximum.
        const double beyond = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
        if (!(whole >= static_cast<double>(std::numeric_limits<T>::min()) && whole < beyond)) {
            LOG_AS("getJsonValue", corvane::log::Level::Warn)
                << "Exception: for " << key << ", number out of range";
            return false;
        }
    }
    return getJsonValue(obj, key, out);
}
