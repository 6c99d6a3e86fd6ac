#pragma once
// The keys of a token payload as a table. Each row names a key, the field
// of PayloadFields that receives it and a key to read when the first leaves the field absent or
// empty. A row with a refusal text is required: when its key gives no value the token is refused
// with that text.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "common/log_site.h"

namespace rtc::token {

// What one payload supplied, and nothing else: a field stays empty when its key was absent or did
// not convert.
struct PayloadFields {
    std::optional<std::string> roomStr;
    std::optional<std::uint32_t> user;
    std::optional<std::int64_t> relayUser;  // relay tokens read "user" wider
    std::optional<std::uint32_t> planId;
    std::optional<std::string> fullLogPc;
    std::optional<std::string> logUpload;
    std::optional<std::string> kibana;
    std::optional<std::string> inspect;
    std::optional<std::string> coreSlb;
    std::optional<std::string> coreSlbBackup;
    std::optional<std::string> coreServerLog;
    std::optional<bool> reportImage;
    std::optional<int> type;
    std::optional<std::string> appId;
    std::optional<std::string> joinToken;
    std::optional<int> uploadLogLevel;
    std::optional<bool> isUserLog;
    std::optional<std::string> psUser;
};

using Destination =
    std::variant<std::optional<std::string> PayloadFields::*, std::optional<std::uint32_t> PayloadFields::*,
                 std::optional<std::int64_t> PayloadFields::*, std::optional<int> PayloadFields::*,
                 std::optional<bool> PayloadFields::*>;

struct FieldRow {
    std::string_view key;
    Destination destination;
    std::string_view fallback{};      // read when `key` leaves the field absent or empty
    std::string_view parent{};        // the member object that holds `key`; empty for the payload itself
    std::string_view refusal{};       // required: the WARN text when the key gives no value
    std::size_t maxLength = 0;        // for a room text, refused as over-long beyond it; 0: no limit
    bool refusedUnconverted = false;  // a value that does not convert refuses the token by its own line
};

// Reads the rows in order into `fields`. Returns false at the first required row that gives no
// value, or a text over its limit, after its WARN line; a key that does not convert gets
// getJsonValue's WARN line and counts as absent.
bool readRows(const nlohmann::json& payload, std::span<const FieldRow> rows, PayloadFields& fields,
              corvane::log::Site site);

}  // namespace rtc::token
