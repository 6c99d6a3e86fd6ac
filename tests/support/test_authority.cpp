#include "support/test_authority.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "support/trust_store.h"

namespace corvane::test {
namespace {

constexpr long kValiditySeconds = 30L * 24 * 3600;

void check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("test authority: ") + what);
    }
}

void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    check(extension != nullptr && X509_add_ext(certificate, extension, -1) == 1, "extension");
    X509_EXTENSION_free(extension);
}

struct Issuer {
    X509* certificate = nullptr;  // null: self-signed
    EVP_PKEY* key = nullptr;
};

// A certificate for `key` named `commonName`, signed by `issuer` (itself when the issuer is empty).
X509* makeCertificate(EVP_PKEY* key, const char* commonName, Issuer issuer, bool authority,
                      const char* altNames, long serial) {
    X509* certificate = X509_new();
    check(certificate != nullptr, "X509_new");
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), kValiditySeconds);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("corvane tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    X509* const signer = issuer.certificate != nullptr ? issuer.certificate : certificate;
    X509_set_issuer_name(certificate, X509_get_subject_name(signer));
    addExtension(certificate, signer, NID_subject_key_identifier, "hash");
    addExtension(certificate, signer, NID_authority_key_identifier, "keyid:always");
    if (authority) {
        addExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(certificate, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(certificate, signer, NID_key_usage, "critical,digitalSignature");
        addExtension(certificate, signer, NID_ext_key_usage, "serverAuth");
        addExtension(certificate, signer, NID_subject_alt_name, altNames);
    }
    check(X509_sign(certificate, issuer.key != nullptr ? issuer.key : key, EVP_sha256()) > 0, "X509_sign");
    return certificate;
}

EVP_PKEY* makeKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    check(key != nullptr, "EVP_EC_gen");
    return key;
}

struct Materials {
    TlsIdentity authority;
    TlsIdentity stranger;
    TlsIdentity valid;
    TlsIdentity wrongName;
    TlsIdentity unknownAuthority;
    std::string authorityFile;
};

std::string writeAuthority(X509* certificate) {
    std::string path = (std::filesystem::temp_directory_path() / "corvane-test-authority-XXXXXX").string();
    const int descriptor = ::mkstemp(path.data());
    check(descriptor >= 0, "mkstemp");
    FILE* file = ::fdopen(descriptor, "w");
    check(file != nullptr && PEM_write_X509(file, certificate) == 1, "PEM_write_X509");
    std::fclose(file);
    return path;
}

std::string g_authorityFileToRemove;

void removeAuthorityFile() {
    std::error_code ignored;
    std::filesystem::remove(g_authorityFileToRemove, ignored);
}

Materials* makeMaterials() {
    auto* materials = new Materials;
    EVP_PKEY* authorityKey = makeKey();
    // Test processes run side by side and share the root store under Wine, where a certificate with
    // the issuer and serial number of another replaces it: each process's authority is its own.
    const long tag = static_cast<long>(std::random_device{}() & 0x7fffffffU) | 1;
    const std::string authorityName = "corvane test authority " + std::to_string(tag);
    X509* authority = makeCertificate(authorityKey, authorityName.c_str(), {}, true, nullptr, tag);
    materials->authority = {.certificate = authority, .key = authorityKey};
    EVP_PKEY* strangerKey = makeKey();
    X509* stranger = makeCertificate(strangerKey, "corvane stranger authority", {}, true, nullptr, 2);
    materials->stranger = {.certificate = stranger, .key = strangerKey};

    EVP_PKEY* serverKey = makeKey();
    const Issuer trusted{.certificate = authority, .key = authorityKey};
    materials->valid = {.certificate = makeCertificate(serverKey, "localhost", trusted, false,
                                                       "DNS:localhost,IP:127.0.0.1", 10),
                        .key = serverKey};
    materials->wrongName = {.certificate = makeCertificate(serverKey, "localhost", trusted, false,
                                                           "DNS:elsewhere.invalid,IP:192.0.2.1", 11),
                            .key = serverKey};
    materials->unknownAuthority = {
        .certificate = makeCertificate(serverKey, "localhost", {.certificate = stranger, .key = strangerKey},
                                       false, "DNS:localhost,IP:127.0.0.1", 12),
        .key = serverKey};

    materials->authorityFile = writeAuthority(authority);
    g_authorityFileToRemove = materials->authorityFile;
    std::atexit(removeAuthorityFile);
    trustAuthority(authority, materials->authorityFile);
    return materials;
}

const Materials& materials() {
    static const Materials* const instance = makeMaterials();
    return *instance;
}

}  // namespace

const TlsIdentity& serverIdentity(Certificate which) {
    const Materials& m = materials();
    switch (which) {
        case Certificate::WrongName:
            return m.wrongName;
        case Certificate::UnknownAuthority:
            return m.unknownAuthority;
        case Certificate::Valid:
            break;
    }
    return m.valid;
}

const std::string& authorityFile() { return materials().authorityFile; }

}  // namespace corvane::test
