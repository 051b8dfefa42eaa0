/*
 * Builds canned ICY stations and runs a host that serves them through one stream peer. The station
 * builders only fill a Route; it is served once Add hands it to the peer. Both constructors end in
 * Start, so a constructed host already listens and Url can give its address.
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

FakeStreamPeer::Route TitleFloodStation(int metaint, bool distinct, int seconds, bool endless) {
    // The tone is 128 kbit/s: 16,000 bytes a second; MP3 frames find their own start again.
    const QByteArray audio = TestToneMp3().left(qsizetype(seconds) * 16000);
    // Whole stretches only: 2 seconds of audio at a metaint of 1000 give 32000 / 1000 = 32
    // numbered titles.
    const auto blocks = static_cast<std::size_t>(audio.size() / metaint);
    std::vector<QByteArray> texts(distinct ? blocks : 1, "StreamTitle='Flood Artist - Song';");
    for (std::size_t i = 0; distinct && i < blocks; ++i)
        texts[i] = QByteArray("StreamTitle='Flood Artist ") +
                   QByteArray::number(qulonglong(i + 1)) + " - Song " +
                   QByteArray::number(qulonglong(i + 1)) + "';";
    FakeStreamPeer::Route route;
    route.body = InterleaveIcy(audio, metaint, texts);
    // The listener counts metaint bytes across the join, so the audio should fill whole stretches;
    // numbered titles start again at 1.
    if (endless)
        route.repeat = route.body;
    route.headers.emplace_back("icy-metaint", std::to_string(metaint));
    route.headers.emplace_back("icy-name", "Flood Station");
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

// Running streams end too, because the peer looks up the fault for their path before each chunk.
void FakeStreamHost::SetDown(bool down) {
    if (down)
        host_.Faults().SetGlobal({FaultKind::Status, 503});
    else
        host_.Faults().Clear("*");
}

} // namespace fakes
