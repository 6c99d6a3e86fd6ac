#include <windows.h>
#include <wincrypt.h>
// OpenSSL's headers come after wincrypt.h, whose macros take names that they declare.
#include <openssl/x509.h>

#include "platform/trust_roots.h"

namespace corvane::platform {

bool addSystemTrustRoots(X509_STORE* store) noexcept {
    const HCERTSTORE roots = CertOpenSystemStoreW(0, L"ROOT");
    if (roots == nullptr) {
        return false;
    }
    for (PCCERT_CONTEXT entry = CertEnumCertificatesInStore(roots, nullptr); entry != nullptr;
         entry = CertEnumCertificatesInStore(roots, entry)) {
        const unsigned char* encoded = entry->pbCertEncoded;
        // A certificate that OpenSSL cannot read, or already holds, is left out.
        if (X509* certificate = d2i_X509(nullptr, &encoded, static_cast<long>(entry->cbCertEncoded))) {
            X509_STORE_add_cert(store, certificate);
            X509_free(certificate);
        }
    }
    CertCloseStore(roots, 0);
    return true;
}

}  // namespace corvane::platform
