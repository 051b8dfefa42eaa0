#pragma once

#include "FaultPlan.h"
#include "RequestLog.h"
#include "TestCertificateAuthority.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
class SSLServer;
struct Response;
} // namespace httplib

namespace fakes {

// One fake peer (directory, Discogs, backend, pictures, stream...): it mounts its routes on a
// server. The host mounts every peer on both the HTTP and the HTTPS server.
class FakePeer {
public:
    virtual ~FakePeer() = default;
    virtual void Mount(httplib::Server& server) = 0;
    // The host is stopping: answers still running (streams, held requests) end now, so the
    // server threads can be joined.
    virtual void Release() {}
};

// The certificate and key (PEM) the HTTPS server shows instead of the one the host's own CA
// signed, for tests of trusted and untrusted servers.
struct ServerIdentity {
    std::string certificatePem;
    std::string keyPem;
};

// Runs an HTTP and an HTTPS server on 127.0.0.1 with the peers mounted on both, applies the
// fault plan to every request and records every request in the log.
class FakeServerHost {
public:
    FakeServerHost();
    explicit FakeServerHost(const ServerIdentity& identity);
    ~FakeServerHost();
    FakeServerHost(const FakeServerHost&) = delete;
    FakeServerHost& operator=(const FakeServerHost&) = delete;

    void AddPeer(std::shared_ptr<FakePeer> peer);
    // Port 0 picks a free port. False when a port cannot be bound.
    bool Start(int httpPort = 0, int httpsPort = 0);
    void Stop();

    int HttpPort() const { return httpPort_; }
    int HttpsPort() const { return httpsPort_; }
    std::string HttpBaseUrl() const;
    std::string HttpsBaseUrl() const;

    FaultPlan& Faults() { return faults_; }
    RequestLog& Requests() { return requests_; }
    const TestCertificateAuthority& Ca() const { return ca_; }

private:
    void CreateServers(const ServerIdentity& identity);
    void Configure(httplib::Server& server, const std::string& scheme);
    void MountControl(httplib::Server& server);
    bool WaitWhileSilent(const std::string& path);

    TestCertificateAuthority ca_;
    FaultPlan faults_;
    RequestLog requests_;
    std::vector<std::shared_ptr<FakePeer>> peers_;
    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<httplib::SSLServer> https_;
    std::thread httpThread_;
    std::thread httpsThread_;
    int httpPort_ = 0;
    int httpsPort_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex silentMutex_;
    std::condition_variable silentWake_;
};

} // namespace fakes
