/*
 * Answers GET requests from a table of routes and feeds each body to the client through an httplib
 * content provider. The handler set in Mount looks up the route, and Serve chooses a provider with
 * or without a known length. Providers run after the handler has returned, so they share ownership
 * of the route. They poll Interrupted between chunks, which is how a fault or Release ends a
 * running stream.
 */
#include "FakeStreamPeer.h"

#include <QFile>
#include <algorithm>
#include <chrono>
#include <httplib.h>
#include <thread>

namespace fakes {

FakeStreamPeer::FakeStreamPeer(FakeServerHost& host) : host_(host) {}

void FakeStreamPeer::Add(const std::string& path, Route route) {
    // Set before the route is stored, so no request can find the new route while its fault is
    // still missing.
    if (route.hang)
        host_.Faults().Set(path, {FaultKind::Silent, 0});
    std::lock_guard lock(mutex_);
    // A stream already running on this path keeps the old route through its own shared pointer.
    routes_[path] = std::make_shared<const Route>(std::move(route));
}

void FakeStreamPeer::ServeFolder(const std::string& prefix, const QString& folder) {
    const std::string path = QFile::encodeName(folder).toStdString();
    std::lock_guard lock(mutex_);
    // Folders and servers are both remembered, so ServeFolder and Mount may come in either order.
    folders_.emplace_back(prefix, path);
    for (httplib::Server* server : servers_)
        server->set_mount_point(prefix, path);
}

void FakeStreamPeer::Release() {
    released_ = true;
}

std::shared_ptr<const FakeStreamPeer::Route>
FakeStreamPeer::RouteFor(const std::string& path) const {
    std::shared_ptr<const Route> route;
    {
        std::lock_guard lock(mutex_);
        const auto it = routes_.find(path);
        if (it == routes_.end())
            return nullptr;
        route = it->second;
    }
    // The host logged this request before it reached the peer, so it is counted.
    const auto seen = static_cast<int>(host_.Requests().CountForPath(path));
    // With maxRequests 2, the first two requests see counts 1 and 2 and are answered; the third
    // sees 3 and gets null, hence a 404.
    return route->maxRequests == 0 || seen <= route->maxRequests ? route : nullptr;
}

bool FakeStreamPeer::Interrupted(const std::string& path) const {
    if (released_)
        return true;
    const auto fault = host_.Faults().For(path);
    return fault && fault->kind != FaultKind::None && fault->kind != FaultKind::Delay;
}

void FakeStreamPeer::Serve(const std::string& path, std::shared_ptr<const Route> route,
                           httplib::Response& response) {
    response.status = route->status;
    for (const auto& [key, value] : route->headers)
        response.set_header(key, value);
    // Balanced by the release callback of whichever provider is set, which httplib runs whether
    // the stream completed or broke off.
    ++active_;
    if (route->noLength || !route->repeat.isEmpty() || route->byteEveryMs > 0 ||
        route->stallAfterBody) {
        ServeWithoutLength(path, std::move(route), response);
        return;
    }
    response.set_content_provider(
        static_cast<std::size_t>(route->body.size()), route->contentType,
        [this, path, route](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            if (Interrupted(path))
                return false;
            std::size_t chunk = std::min<std::size_t>(length, 4096);
            // Paced in 20 slices a second: 16,000 bytes a second gives 800 bytes every 50 ms.
            // Rates from 20 to 81,920 work this way; below that the slice rounds to 0, above it
            // the 4096 cap decides.
            if (route->bytesPerSecond > 0) {
                chunk = std::min<std::size_t>(chunk,
                                              static_cast<std::size_t>(route->bytesPerSecond / 20));
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            return sink.write(route->body.constData() + offset, chunk);
        },
        [this](bool) { --active_; });
}

// Sleeps in steps of at most 20 ms so that an interruption is noticed early in a long pause: 50 ms
// becomes 20, 20 and 10.
bool FakeStreamPeer::PauseUnlessInterrupted(const std::string& path, int ms) const {
    for (int waited = 0; waited < ms; waited += 20) {
        if (Interrupted(path))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(20, ms - waited)));
    }
    return !Interrupted(path);
}

void FakeStreamPeer::ServeWithoutLength(const std::string& path, std::shared_ptr<const Route> route,
                                        httplib::Response& response) {
    response.set_content_provider(
        route->contentType,
        [this, path, route](std::size_t offset, httplib::DataSink& sink) {
            if (Interrupted(path))
                return false;
            const auto bodySize = static_cast<std::size_t>(route->body.size());
            const char* data = nullptr;
            std::size_t left = 0;
            if (offset < bodySize) {
                data = route->body.constData() + offset;
                left = bodySize - offset;
            } else if (!route->repeat.isEmpty()) {
                const auto block = static_cast<std::size_t>(route->repeat.size());
                // The offset counts all bytes sent so far: with a body of 1000 and a block of 300,
                // offset 1700 resumes at byte 100 with 200 left.
                const std::size_t at = (offset - bodySize) % block;
                data = route->repeat.constData() + at;
                left = block - at;
            } else if (route->stallAfterBody) {
                // Holds the connection open without sending; only an interruption ends the loop,
                // and false then breaks the stream off.
                while (PauseUnlessInterrupted(path, 100)) {
                }
                return false;
            } else {
                sink.done();
                return true;
            }
            if (route->byteEveryMs > 0) {
                if (!PauseUnlessInterrupted(path, route->byteEveryMs))
                    return false;
                left = 1;
            }
            return sink.write(data, std::min<std::size_t>(left, 16384));
        },
        [this](bool) { --active_; });
}

void FakeStreamPeer::Mount(httplib::Server& server) {
    {
        std::lock_guard lock(mutex_);
        servers_.push_back(&server);
        for (const auto& [prefix, path] : folders_)
            server.set_mount_point(prefix, path);
    }
    server.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        auto route = RouteFor(request.path);
        if (!route) {
            response.status = 404;
            return;
        }
        Serve(request.path, std::move(route), response);
    });
}

} // namespace fakes
