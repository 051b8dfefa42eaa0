#pragma once

#include "FakeServerHost.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace fakes {

// Radio stations as a peer of the host: canned answers per path (ICY streams, playlists, error
// statuses) and folders of files (HLS segments). Its GET route takes every path, so the host
// mounts it after the other peers. Outages and hanging answers are faults of the host: while a
// fault other than a delay holds for a path, streams running on it are cut off.
class FakeStreamPeer : public FakePeer {
public:
    struct Route {
        int status = 200;
        std::string contentType = "audio/mpeg";
        std::vector<std::pair<std::string, std::string>> headers;
        QByteArray body;
        int bytesPerSecond = 0; // 0: as fast as the client reads
        bool hang = false;      // accept, then never answer (the host's silent fault)
        int maxRequests = 0;    // answer 404 after this many requests (0: no limit)
        // Hostile and careless servers. Any of these sends the body without Content-Length and
        // closes the connection after the last byte, as a plain server without a length does.
        bool noLength = false;
        QByteArray repeat;   // after the body, this block again and again, without end
        int byteEveryMs = 0; // one byte, then this pause (a server that barely sends)
        // After the body the connection stays open and nothing more comes (a server that
        // froze), until a fault cuts it or the host stops.
        bool stallAfterBody = false;
    };

    explicit FakeStreamPeer(FakeServerHost& host);
    void Mount(httplib::Server& server) override;
    void Release() override;

    void Add(const std::string& path, Route route);
    // Serves the files of `folder` below `prefix` ("/hls"), on every server of the host.
    void ServeFolder(const std::string& prefix, const QString& folder);
    int ActiveStreams() const { return active_.load(); }

private:
    std::shared_ptr<const Route> RouteFor(const std::string& path) const;
    bool Interrupted(const std::string& path) const;
    void Serve(const std::string& path, std::shared_ptr<const Route> route,
               httplib::Response& response);
    void ServeWithoutLength(const std::string& path, std::shared_ptr<const Route> route,
                            httplib::Response& response);
    bool PauseUnlessInterrupted(const std::string& path, int ms) const;

    FakeServerHost& host_;
    std::atomic<bool> released_{false};
    std::atomic<int> active_{0};
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const Route>> routes_;
    std::vector<httplib::Server*> servers_;
    std::vector<std::pair<std::string, std::string>> folders_; // prefix, folder
};

} // namespace fakes
