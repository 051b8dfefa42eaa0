/*
 * Puts one stream peer on a server host and starts both in the constructor, so a test can ask for
 * a station address as soon as the object exists. Both constructors end in Start, and Url picks
 * the base address by the flag that the identity constructor sets.
 */
#include "FakeStreamHost.h"

#include <stdexcept>

namespace fakes {

FakeStreamPeer::Route TitledStation(const QByteArray& title, int bytesPerSecond) {
    const int metaint = 16000;
    FakeStreamPeer::Route route;
    route.body = InterleaveIcy(TestToneMp3(), metaint, {"StreamTitle='" + title + "';"});
    route.headers.emplace_back("icy-metaint", std::to_string(metaint));
    route.bytesPerSecond = bytesPerSecond;
    return route;
}

FakeStreamHost::FakeStreamHost() {
    Start();
}

FakeStreamHost::FakeStreamHost(const ServerIdentity& identity) : host_(identity), https_(true) {
    Start();
}

void FakeStreamHost::Start() {
    stream_ = std::make_shared<FakeStreamPeer>(host_);
    host_.AddPeer(stream_);
    if (!host_.Start())
        throw std::runtime_error("the fake stream host could not bind a port");
}

QString FakeStreamHost::Url(const std::string& path) const {
    const std::string base = https_ ? host_.HttpsBaseUrl() : host_.HttpBaseUrl();
    return QString::fromStdString(base + path);
}

void FakeStreamHost::SetDown(bool down) {
    // Running streams end too, because the peer asks the host for faults before each piece it
    // sends.
    if (down)
        host_.Faults().SetGlobal({FaultKind::Status, 503});
    else
        host_.Faults().Clear("*");
}

} // namespace fakes
