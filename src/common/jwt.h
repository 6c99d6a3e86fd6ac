#pragma once
// Decoding of JSON Web Tokens in compact form: three dot-separated base64url segments, of which the
// header and the payload are JSON. Nothing is verified: neither the signature nor any claim.

#include <exception>
#include <nlohmann/json.hpp>
#include <string_view>

namespace corvane::jwt {

struct DecodedToken {
    nlohmann::json header;
    nlohmann::json payload;
};

// A token that does not have the form. Its text names the fault in fixed words and never quotes the
// token, which holds keys.
class MalformedToken : public std::exception {
  public:
    enum class Fault { Segments, Base64, Json };

    explicit MalformedToken(Fault fault) noexcept : m_fault(fault) {}
    Fault fault() const noexcept { return m_fault; }
    const char* what() const noexcept override;

  private:
    Fault m_fault;
};

// Splits `token` into exactly three segments and decodes the header and the payload. The segments may use
// the URL-safe or the standard base64 alphabet, with or without "=" padding; the signature segment is
// only checked for its alphabet and may be empty. Throws MalformedToken.
DecodedToken decode(std::string_view token);

}  // namespace corvane::jwt
