#include "support/trust_store.h"

#include <cstdlib>

namespace corvane::test {

void trustAuthority(X509* /*authority*/, const std::string& pemFile) {
    // Only this authority: the system's own roots are left out.
    ::setenv("SSL_CERT_FILE", pemFile.c_str(), 1);
}

}  // namespace corvane::test
