#pragma once
// A certificate authority made for the tests, and the server certificates that it (or a stranger)
// signs. Made once per process on first use; nothing of it is ever freed.

#include <openssl/ossl_typ.h>

#include <string>

namespace corvane::test {

// What a TLS test server presents.
enum class Certificate {
    Valid,             // "localhost" and 127.0.0.1 in its alternative names, signed by the test authority
    WrongName,         // common name "localhost", but alternative names that match neither host
    UnknownAuthority,  // valid names, signed by an authority that no client trusts
};

struct TlsIdentity {
    X509* certificate = nullptr;
    EVP_PKEY* key = nullptr;
};

// The server identity for `which`. On first use also writes the test authority's certificate to a
// temporary file and points OpenSSL's SSL_CERT_FILE at it, so that clients of this process trust it
// (and only it).
const TlsIdentity& serverIdentity(Certificate which);

// The file holding the test authority's certificate (PEM).
const std::string& authorityFile();

}  // namespace corvane::test
