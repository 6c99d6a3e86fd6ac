#include "base/token_rows.h"

#include "common/log.h"

namespace rtc::token {
namespace {

using corvane::log::Level;

constexpr std::string_view kOverLongText = "roomid is over 64 places";

bool accepts(JsonKind kind, const nlohmann::json& value) {
    switch (kind) {
        case JsonKind::String:
            return value.is_string();
        case JsonKind::Integer:
            return value.is_number_integer();
        case JsonKind::Boolean:
            return value.is_boolean();
    }
    return false;
}

std::string_view kindName(JsonKind kind) {
    switch (kind) {
        case JsonKind::String:
            return "string";
        case JsonKind::Integer:
            return "integer";
        case JsonKind::Boolean:
            return "boolean";
    }
    return "value";
}

// The member `key` of `parent` (or of the payload), when it is there.
const nlohmann::json* memberOf(const nlohmann::json& payload, std::string_view parent, std::string_view key) {
    const nlohmann::json* holder = &payload;
    if (!parent.empty()) {
        const auto found = payload.is_object() ? payload.find(parent) : payload.end();
        if (found == payload.end()) {
            return nullptr;
        }
        holder = &*found;
    }
    if (!holder->is_object()) {
        return nullptr;
    }
    const auto member = holder->find(key);
    return member == holder->end() ? nullptr : &*member;
}

// Writes `key` into the row's field; true when it gave a value. The conversions cannot throw once
// the kind was checked; integers wrap into narrower fields.
bool readKey(const nlohmann::json& payload, const FieldRow& row, std::string_view key, PayloadFields& fields,
             corvane::log::Site site) {
    const nlohmann::json* value = memberOf(payload, row.parent, key);
    if (value == nullptr) {
        return false;
    }
    if (!accepts(row.accepts, *value)) {
        LOG_AT(site, Level::Warn) << "Exception: for " << key << ", type must be " << kindName(row.accepts)
                                  << ", but is " << value->type_name();
        return false;
    }
    std::visit(
        [&](auto field) {
            fields.*field = value->get<typename std::decay_t<decltype(fields.*field)>::value_type>();
        },
        row.destination);
    return true;
}

bool emptyText(const PayloadFields& fields, const Destination& destination) {
    const auto* text = std::get_if<std::optional<std::string> PayloadFields::*>(&destination);
    return text != nullptr && (fields.*(*text)).value_or(std::string{}).empty();
}

std::size_t textLength(const PayloadFields& fields, const Destination& destination) {
    const auto* text = std::get_if<std::optional<std::string> PayloadFields::*>(&destination);
    return text != nullptr && (fields.*(*text)) ? (fields.*(*text))->size() : 0;
}

}  // namespace

bool readRows(const nlohmann::json& payload, std::span<const FieldRow> rows, PayloadFields& fields,
              corvane::log::Site site) {
    for (const FieldRow& row : rows) {
        bool supplied = readKey(payload, row, row.key, fields, site);
        if (!row.fallback.empty() && (!supplied || emptyText(fields, row.destination))) {
            supplied = readKey(payload, row, row.fallback, fields, site) || supplied;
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
