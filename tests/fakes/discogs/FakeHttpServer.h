#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace fakes {

// One request as a fake peer saw it.
struct LoggedRequest {
    std::string Method;
    std::string Path;
    std::multimap<std::string, std::string> Params; // decoded query items
    std::string Body;
    std::string UserAgent;
};

// An in-process HTTP server on 127.0.0.1 that runs on its own thread and logs every
// request. Subclasses register their routes in Routes().
class FakeHttpServer {
public:
    FakeHttpServer();
    virtual ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    // Binds (port 0: any free port) and starts serving. False when it cannot bind.
    bool start(int port = 0);
    int port() const { return FPort; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(FPort); }
    void stop();

    std::vector<LoggedRequest> requests() const;
    void clearRequests();

protected:
    virtual void Routes(httplib::Server& server) = 0;
    void LogRequest(LoggedRequest request);

private:
    std::unique_ptr<httplib::Server> FServer;
    std::thread FThread;
    int FPort = 0;
    mutable std::mutex FLock;
    std::vector<LoggedRequest> FRequests;
};

} // namespace fakes
