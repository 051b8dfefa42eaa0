#pragma once

#include "FakeServerHost.h"
#include "FakeStreamPeer.h"
#include "StreamContent.h"

#include <QString>
#include <memory>
#include <string>

namespace fakes {

// A station sending the test tone at `bytesPerSecond` with one ICY title every 16,000 bytes.
FakeStreamPeer::Route TitledStation(const QByteArray& title, int bytesPerSecond);
// A station that floods its listeners with titles: a metadata block after every `metaint` bytes
// of audio, each with a title of its own ("Flood Artist <n> - Song <n>", n counting the blocks
// from 1) or, unless `distinct`, all with the same one. `seconds` of the test tone, then (when
// `endless`) the same again without end, as fast as the listener reads.
FakeStreamPeer::Route TitleFloodStation(int metaint, bool distinct, int seconds, bool endless);

// A host with one stream peer, started at once: the usual set-up of a test that plays a
// station. Addresses are http://, or https:// when the host shows a given identity.
class FakeStreamHost {
public:
    using Route = FakeStreamPeer::Route;

    FakeStreamHost();
    explicit FakeStreamHost(const ServerIdentity& identity);

    void Add(const std::string& path, Route route) { stream_->Add(path, std::move(route)); }
    QString Url(const std::string& path) const;
    int Port() const { return https_ ? host_.HttpsPort() : host_.HttpPort(); }
    void ServeFolder(const std::string& prefix, const QString& folder) {
        stream_->ServeFolder(prefix, folder);
    }
    // While down every request gets 503 and every running stream is cut off.
    void SetDown(bool down);
    int ActiveStreams() const { return stream_->ActiveStreams(); }
    int Requests(const std::string& path) { return int(host_.Requests().CountForPath(path)); }
    FakeServerHost& Host() { return host_; }

private:
    void Start();

    FakeServerHost host_;
    bool https_ = false;
    std::shared_ptr<FakeStreamPeer> stream_;
};

} // namespace fakes
