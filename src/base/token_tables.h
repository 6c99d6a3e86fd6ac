#pragma once
// The rows that each kind of token reads: identity, shared keys, engine type and vendor ids by type.

#include <span>

#include "base/token_rows.h"

namespace rtc::token {

struct TokenTables {
    std::span<const FieldRow> identity;  // room and user, both required
    std::span<const FieldRow> shared;    // what engine and channel tokens have in common; none for relays
    std::span<const FieldRow> type;      // the engine type, required
    std::span<const FieldRow> psUser;    // engine tokens only
};

extern const TokenTables kEngineTables;
extern const TokenTables kChannelTables;
extern const TokenTables kRelayTables;

enum class TokenKind { Engine, Channel, Relay };

// The vendor-id rows of `kind` for an engine type; empty for a type that carries no vendor ids.
std::span<const FieldRow> vendorRowsOf(TokenKind kind, int type);

}  // namespace rtc::token
