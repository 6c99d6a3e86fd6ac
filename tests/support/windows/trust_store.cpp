#include <windows.h>
#include <wincrypt.h>
// OpenSSL's headers come after wincrypt.h, whose macros take names that they declare.
#include <openssl/x509.h>

#include <cstdlib>
#include <stdexcept>

#include "support/trust_store.h"

namespace corvane::test {
namespace {

// The user's own root store in the registry, which the system's root store includes; open until
// the added certificate is removed at exit.
HCERTSTORE g_store = nullptr;
PCCERT_CONTEXT g_added = nullptr;

void removeAddedAuthority() {
    if (g_added != nullptr) {
        CertDeleteCertificateFromStore(g_added);
        g_added = nullptr;
        CertControlStore(g_store, 0, CERT_STORE_CTRL_COMMIT, nullptr);
    }
    if (g_store != nullptr) {
        CertCloseStore(g_store, 0);
        g_store = nullptr;
    }
}

}  // namespace

void trustAuthority(X509* authority, const std::string& /*pemFile*/) {
    unsigned char* der = nullptr;
    const int length = i2d_X509(authority, &der);
    g_store = CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
    const bool added =
        length > 0 && g_store != nullptr &&
        CertAddEncodedCertificateToStore(g_store, X509_ASN_ENCODING, der, static_cast<DWORD>(length),
                                         CERT_STORE_ADD_REPLACE_EXISTING, &g_added) == TRUE &&
        // Written to the registry now, for the system's root store to see it.
        CertControlStore(g_store, 0, CERT_STORE_CTRL_COMMIT, nullptr) == TRUE;
    OPENSSL_free(der);
    std::atexit(removeAddedAuthority);
    if (!added) {
        throw std::runtime_error("test authority: cannot add it to the root certificate store");
    }
}

}  // namespace corvane::test
