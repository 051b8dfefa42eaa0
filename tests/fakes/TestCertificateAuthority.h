#pragma once

#include <memory>
#include <string>

namespace fakes {

// A throw-away certificate authority made in memory, plus one server certificate it signed for
// 127.0.0.1 / localhost. Tests hand the CA's PEM to the client as an extra trusted root; the
// machine's own trust store is never touched.
class TestCertificateAuthority {
public:
    TestCertificateAuthority();
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    const std::string& CaCertificatePem() const { return caCertPem_; }
    const std::string& ServerCertificatePem() const { return serverCertPem_; }
    const std::string& ServerKeyPem() const { return serverKeyPem_; }

    // Writes the CA certificate as PEM; false when the file cannot be written.
    bool WriteCaPem(const std::string& path) const;

private:
    std::string caCertPem_;
    std::string serverCertPem_;
    std::string serverKeyPem_;
};

} // namespace fakes
