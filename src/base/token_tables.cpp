#include "base/token_tables.h"

#include <cstddef>

namespace rtc::token {
namespace {

using F = PayloadFields;

constexpr std::size_t kMaxRoomLength = 64;

constexpr FieldRow kEngineIdentityRows[] = {
    {.key = "roomStr",
     .destination = &F::roomStr,
     .refusal = "roomid int is null",
     .maxLength = kMaxRoomLength},
    {.key = "user", .destination = &F::user, .refusal = "userid is null"},
};
constexpr FieldRow kChannelIdentityRows[] = {
    {.key = "roomStr", .destination = &F::roomStr, .refusal = "roomid is null", .maxLength = kMaxRoomLength},
    {.key = "user", .destination = &F::user, .refusal = "userid is null"},
};
constexpr FieldRow kRelayIdentityRows[] = {
    {.key = "roomStr", .destination = &F::roomStr, .refusal = "roomid is null", .maxLength = kMaxRoomLength},
    {.key = "user", .destination = &F::relayUser, .refusal = "userid is null"},
};

// Read by engine and channel tokens alike.
constexpr FieldRow kSharedRows[] = {
    {.key = "planid", .destination = &F::planId},
    {.key = "fullLogPc", .destination = &F::fullLogPc, .parent = "urls"},
    {.key = "logUpload", .destination = &F::logUpload, .parent = "urls"},
    {.key = "kibana", .destination = &F::kibana, .parent = "urls"},
    {.key = "inspect", .destination = &F::inspect, .parent = "urls"},
    {.key = "coreSlb", .destination = &F::coreSlb, .parent = "urls"},
    {.key = "coreSlbBackup", .destination = &F::coreSlbBackup, .parent = "urls"},
    {.key = "coreServerLog", .destination = &F::coreServerLog, .parent = "urls"},
    {.key = "reportImage", .destination = &F::reportImage},
};

constexpr FieldRow kTypeRows[] = {
    {.key = "type",
     .destination = &F::type,
     .refusal = "Exception: engine type is missing",
     .refusedUnconverted = true},
};

constexpr FieldRow kPsUserRows[] = {
    {.key = "psuser", .destination = &F::psUser},
};

// Vendor ids, by engine type.
constexpr FieldRow kAttachedAppId = {.key = "attachAppid", .destination = &F::appId, .fallback = "appid"};
constexpr FieldRow kPlainAppId = {.key = "appid", .destination = &F::appId};
constexpr FieldRow kAttachedToken = {.key = "attachToken", .destination = &F::joinToken, .fallback = "token"};
constexpr FieldRow kPlainToken = {.key = "token", .destination = &F::joinToken};
constexpr FieldRow kUploadLogLevel = {.key = "uploadLogLevel", .destination = &F::uploadLogLevel};
constexpr FieldRow kIsUserLog = {.key = "isUserLog", .destination = &F::isUserLog};

constexpr FieldRow kAttachedIds[] = {kAttachedAppId, kAttachedToken};
constexpr FieldRow kPlainIds[] = {kPlainAppId, kPlainToken};
constexpr FieldRow kAttachedAppPlainToken[] = {kAttachedAppId, kPlainToken};
constexpr FieldRow kPlainIdsWithLog[] = {kPlainAppId, kPlainToken, kUploadLogLevel, kIsUserLog};
constexpr FieldRow kAttachedIdsWithLog[] = {kAttachedAppId, kAttachedToken, kUploadLogLevel, kIsUserLog};
constexpr FieldRow kAttachedTokenOnly[] = {kAttachedToken};
constexpr FieldRow kPlainTokenOnly[] = {kPlainToken};

struct VendorRows {
    int type;
    std::span<const FieldRow> rows;
};

constexpr VendorRows kEngineVendorRows[] = {
    {1, kAttachedIds}, {3, kPlainIds}, {4, kAttachedAppPlainToken}, {7, kPlainIdsWithLog}, {8, kAttachedIds},
};
constexpr VendorRows kChannelVendorRows[] = {
    {1, kAttachedIds},
    {7, kPlainIdsWithLog},
    {8, kAttachedIdsWithLog},
};
constexpr VendorRows kRelayVendorRows[] = {
    {1, kAttachedTokenOnly},
    {7, kPlainTokenOnly},
    {8, kPlainTokenOnly},
};

// The rows of `type`; empty for a type that carries no vendor ids.
std::span<const FieldRow> vendorRowsIn(std::span<const VendorRows> table, int type) {
    for (const VendorRows& entry : table) {
        if (entry.type == type) {
            return entry.rows;
        }
    }
    return {};
}

}  // namespace

const TokenTables kEngineTables = {
    .identity = kEngineIdentityRows, .shared = kSharedRows, .type = kTypeRows, .psUser = kPsUserRows};
const TokenTables kChannelTables = {
    .identity = kChannelIdentityRows, .shared = kSharedRows, .type = kTypeRows, .psUser = {}};
const TokenTables kRelayTables = {
    .identity = kRelayIdentityRows, .shared = {}, .type = kTypeRows, .psUser = {}};

std::span<const FieldRow> vendorRowsOf(TokenKind kind, int type) {
    switch (kind) {
        case TokenKind::Engine:
            return vendorRowsIn(kEngineVendorRows, type);
        case TokenKind::Channel:
            return vendorRowsIn(kChannelVendorRows, type);
        case TokenKind::Relay:
            return vendorRowsIn(kRelayVendorRows, type);
    }
    return {};
}

}  // namespace rtc::token
