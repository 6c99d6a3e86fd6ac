#include "platform/trust_roots.h"

#include <openssl/x509_vfy.h>

namespace corvane::platform {

bool addSystemTrustRoots(X509_STORE* store) noexcept { return X509_STORE_set_default_paths(store) == 1; }

}  // namespace corvane::platform
