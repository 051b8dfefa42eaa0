/*
 * Builds a self-signed CA and a server certificate signed by it, using OpenSSL in memory. The
 * constructor does all the work and keeps only three PEM strings; the key and certificate objects
 * are freed when it returns. The CA's private key is not kept, so no further certificate can be
 * signed with it later.
 */
#include "TestCertificateAuthority.h"

#include <fstream>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace fakes {
namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertDeleter {
    void operator()(X509* c) const { X509_free(c); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using CertPtr = std::unique_ptr<X509, CertDeleter>;

// Turns a failed OpenSSL step into an exception, so a failure in the constructor leaves no
// half-built object behind.
void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test CA: ") + what + " failed");
}

KeyPtr NewKey() {
    KeyPtr key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key generation");
    return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context tells OpenSSL which certificates to read when a value such as "hash" or
    // "keyid:always" is computed from a key. The subject's public key must therefore be set
    // already.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    Check(ext != nullptr, "extension");
    // The certificate stores its own copy, so ext is still ours to free. Position -1 appends.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

CertPtr NewCertificate(EVP_PKEY* subjectKey, const char* commonName) {
    CertPtr cert(X509_new());
    Check(cert != nullptr, "certificate allocation");
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // Clearing the top bit lets the serial fit in 16 bytes as a positive ASN.1 integer, without a
    // leading zero byte.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Starting an hour back tolerates a clock that runs slightly behind. The end lies 60 * 60 * 24
    // * 30 = 2,592,000 seconds ahead, which is 30 days.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 30);
    X509_set_pubkey(cert.get(), subjectKey);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("VyrentaFM tests"), -1, -1,
                               0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return cert;
}

std::string CertToPem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    long len = BIO_get_mem_data(bio, &data);
    // The data belongs to the BIO, so it must be copied before BIO_free.
    std::string pem(data, static_cast<size_t>(len));
    BIO_free(bio);
    return pem;
}

std::string KeyToPem(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    // No cipher or passphrase is given, so the key is written unencrypted.
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    long len = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<size_t>(len));
    BIO_free(bio);
    return pem;
}

} // namespace

TestCertificateAuthority::TestCertificateAuthority() {
    KeyPtr caKey = NewKey();
    CertPtr ca = NewCertificate(caKey.get(), "VyrentaFM Test CA");
    // Issuer and subject are the same name, which makes this the self-signed root.
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // Must precede the server's authority key identifier, which copies this value from the CA.
    AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    // The signature covers the names and extensions, so signing comes after all of them; a later
    // change would invalidate it.
    Check(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "CA signing");

    KeyPtr serverKey = NewKey();
    CertPtr server = NewCertificate(serverKey.get(), "localhost");
    // Has to equal the CA's subject, because verifiers find the issuer by this name.
    X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
    AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature");
    AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    // Clients that connect by IP address compare it with the IP entries, not the DNS one, so both
    // loopback addresses are listed.
    AddExtension(server.get(), ca.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
    AddExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    Check(X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0, "server signing");

    caCertPem_ = CertToPem(ca.get());
    serverCertPem_ = CertToPem(server.get());
    serverKeyPem_ = KeyToPem(serverKey.get());
}

TestCertificateAuthority::~TestCertificateAuthority() = default;

bool TestCertificateAuthority::WriteCaPem(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << caCertPem_;
    // Flushing first brings buffered write errors into the result. A failed open has already set
    // the stream's fail state, so it gives false too.
    return static_cast<bool>(out.flush());
}

} // namespace fakes
