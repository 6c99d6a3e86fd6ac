#include "base/token_rows.h"

#include <type_traits>

#include "common/json_integer.h"
#include "common/json_value.h"
#include "common/log.h"

namespace rtc::token {
namespace {

using corvane::log::Level;

constexpr std::string_view kOverLongText = "roomid is over 64 places";

// The object that holds the row's keys: the payload, or its member `parent`; null when that is
// no object.
const nlohmann::json* holderOf(const nlohmann::json& payload, std::string_view parent) {
    const nlohmann::json* holder = &payload;
    if (!parent.empty()) {
        const auto found = payload.is_object() ? payload.find(parent) : payload.end();
        if (found == payload.end()) {
            return nullptr;
        }
        holder = &*found;
    }
    return holder->is_object() ? holder : nullptr;
}

// Writes `key` into the row's field with the JSON library's typed conversion, as getJsonValue does,
// which names a value that does not convert; true when it gave a value. Integers go through
// getJsonInteger, which refuses a fraction whose whole part the field cannot hold.
bool readKey(const nlohmann::json& payload, const FieldRow& row, std::string_view key,
             PayloadFields& fields) {
    const nlohmann::json* holder = holderOf(payload, row.parent);
    if (holder == nullptr) {
        return false;
    }
    const std::string name(key);
    return std::visit(
        [&](auto field) {
            using Value = typename std::decay_t<decltype(fields.*field)>::value_type;
            Value value{};
            const bool converted = [&] {
                if constexpr (std::is_integral_v<Value> && !std::is_same_v<Value, bool>) {
                    return getJsonInteger(*holder, name, value);
                } else {
                    return getJsonValue(*holder, name, value);
                }
            }();
            if (converted) {
                fields.*field = std::move(value);
            }
            return converted;
        },
        row.destination);
}

bool emptyText(const PayloadFields& fields, const Destination& destination) {
    const auto* text = std::get_if<std::optional<std::string> PayloadFields::*>(&destination);
    return text != nullptr && (fields.*(*text)).value_or(std::string{}).empty();
}

std::size_t textLength(const PayloadFields& fields, const Destination& destination) {
    const auto* text = std::get_if<std::optional<std::string> PayloadFields::*>(&destination);
    if (text == nullptr) {
        return 0;
    }
    const std::optional<std::string>& value = fields.*(*text);
    return value ? value->size() : 0;
}

bool present(const nlohmann::json& payload, const FieldRow& row) {
    const nlohmann::json* holder = holderOf(payload, row.parent);
    return holder != nullptr && holder->contains(row.key);
}

}  // namespace

bool readRows(const nlohmann::json& payload, std::span<const FieldRow> rows, PayloadFields& fields,
              corvane::log::Site site) {
    for (const FieldRow& row : rows) {
        bool supplied = readKey(payload, row, row.key, fields);
        if (!row.fallback.empty() && (!supplied || emptyText(fields, row.destination))) {
            supplied = readKey(payload, row, row.fallback, fields) || supplied;
        }
        if (!supplied && row.refusedUnconverted && present(payload, row)) {
            return false;  // the conversion's own line says why
        }
        if (!supplied && !row.refusal.empty()) {
            LOG_AT(site, Level::Warn) << row.refusal;
            return false;
        }
        if (row.maxLength > 0 && textLength(fields, row.destination) > row.maxLength) {
            LOG_AT(site, Level::Warn) << kOverLongText;
            return false;
        }
    }
    return true;
}

}  // namespace rtc::token
