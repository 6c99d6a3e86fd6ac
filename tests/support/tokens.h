#pragma once
// Tokens for tests: compact JSON Web Tokens built from a payload, with a fixed header and signature.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace corvane::test {

// Unpadded base64url of `bytes`.
std::string base64Url(std::string_view bytes);

// "<header>.<payload>.<signature>" with the payload serialised as given.
std::string makeToken(const nlohmann::json& payload);
// The same from a payload text, which need not be JSON.
std::string makeTokenFromText(std::string_view payloadText);

}  // namespace corvane::test
