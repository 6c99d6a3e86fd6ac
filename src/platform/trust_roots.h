#pragma once
// The certificate authorities that the system trusts, for the library's TLS connections.

#include <openssl/ossl_typ.h>

namespace corvane::platform {

// Adds the system's trusted roots to `store`: OpenSSL's default locations on POSIX (which follow
// SSL_CERT_FILE and SSL_CERT_DIR), the root certificate store on Windows. False when they cannot
// be read.
bool addSystemTrustRoots(X509_STORE* store) noexcept;

}  // namespace corvane::platform
