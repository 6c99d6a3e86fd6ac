#include <windows.h>
#include <wincrypt.h>

#include <openssl/x509.h>

#include <cstdlib>
#include <stdexcept>

#include "support/trust_store.h"

namespace corvane::test {
namespace {

// The added certificate, kept for its removal at exit.
PCCERT_CONTEXT g_added = nullptr;

void removeAddedAuthority() {
    if (g_added != nullptr) {
        CertDeleteCertificateFromStore(CertDuplicateCertificateContext(g_added));
        CertFreeCertificateContext(g_added);
        g_added = nullptr;
    }
}

}  // namespace

void trustAuthority(X509* authority, const std::string& /*pemFile*/) {
    unsigned char* der = nullptr;
    const int length = i2d_X509(authority, &der);
    HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
    const bool added = length > 0 && store != nullptr &&
                       CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, der, static_cast<DWORD>(length),
                                                        CERT_STORE_ADD_REPLACE_EXISTING, &g_added) == TRUE;
    OPENSSL_free(der);
    if (store != nullptr) {
        CertCloseStore(store, 0);
    }
    if (!added) {
        throw std::runtime_error("test authority: cannot add it to the root certificate store");
    }
    std::atexit(removeAddedAuthority);
}

}  // namespace corvane::test
