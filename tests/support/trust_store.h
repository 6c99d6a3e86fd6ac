#pragma once
// Makes the clients of this process trust one extra authority, the way each system's clients
// look for trust roots.

#include <openssl/ossl_typ.h>

#include <string>

namespace corvane::test {

// `pemFile` holds `authority` in PEM form. OpenSSL's default verify paths follow SSL_CERT_FILE; on
// Windows the clients read the user's root certificate store instead, from which the authority is
// removed again when the process ends.
void trustAuthority(X509* authority, const std::string& pemFile);

}  // namespace corvane::test
