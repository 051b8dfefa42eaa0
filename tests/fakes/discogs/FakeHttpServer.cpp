/*
 * Runs an httplib server on its own thread: start() registers the subclass's routes, binds and
 * listens, and stop() ends the listening and joins the thread before the server is freed. The
 * request log has its own lock and outlives a restart.
 */
#include "FakeHttpServer.h"

#include <chrono>
#include <httplib.h>

namespace fakes {

FakeHttpServer::FakeHttpServer() = default;

FakeHttpServer::~FakeHttpServer() {
    stop();
}

bool FakeHttpServer::start(int port) {
    stop();
    FServer = std::make_unique<httplib::Server>();
    Routes(*FServer);
    if (port == 0) {
        FPort = FServer->bind_to_any_port("127.0.0.1");
    } else {
        FPort = FServer->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (FPort <= 0) {
        FServer.reset();
        return false;
    }
    // The port is already bound, so FPort is final; the loop below waits up to about 200 x 5 ms =
    // 1 s for the listener.
    FThread = std::thread([server = FServer.get()] { server->listen_after_bind(); });
    for (int i = 0; i < 200 && !FServer->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
}

void FakeHttpServer::stop() {
    if (!FServer)
        return;
    FServer->stop();
    if (FThread.joinable())
        FThread.join();
    FServer.reset();
}

std::vector<LoggedRequest> FakeHttpServer::requests() const {
    std::lock_guard guard(FLock);
    return FRequests;
}

void FakeHttpServer::clearRequests() {
    std::lock_guard guard(FLock);
    FRequests.clear();
}

void FakeHttpServer::LogRequest(LoggedRequest request) {
    std::lock_guard guard(FLock);
    FRequests.push_back(std::move(request));
}

} // namespace fakes
