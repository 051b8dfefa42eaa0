// Directory timings against the in-process fake over HTTPS: one search page of 75 stations as
// the combined search asks for it (request, TLS, JSON to rows), and turning a 75-row answer
// into rows alone, and answers with a new member name in every row as a hostile mirror might
// send them (time should grow in step with the size). Prints medians; run from a release build
// for figures worth comparing.
#include "BenchStats.h"
#include "FakeRadioBrowser.h"
#include "FakeServerHost.h"
#include "core/directory/TDMRadio.h"
#include "core/util/NetworkTrust.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// [{"k0":0},{"k1":1},...]: every row brings a member name no row before it had.
QByteArray DistinctKeyAnswer(int keys) {
    QByteArray json = "[";
    for (int i = 0; i < keys; ++i)
        json +=
            (i ? ",{\"k" : "{\"k") + QByteArray::number(i) + "\":" + QByteArray::number(i) + "}";
    return json + "]";
}

// Runs one request of the client and turns the event loop until its answer has come.
template <typename Call> void Answered(Call call) {
    QEventLoop loop;
    bool ended = false;
    call([&](bool) {
        ended = true;
        loop.quit();
    });
    if (!ended)
        loop.exec();
}

template <typename F> double MedianMs(int runs, F work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work(i);
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return Median(ms);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    auto directory =
        std::make_shared<fakes::FakeRadioBrowser>(fakes::RadioBrowserData::Generate(1));
    fakes::FakeServerHost host;
    host.AddPeer(directory);
    if (!host.Start())
        return 1;
    QTemporaryDir dir;
    const QString ca = dir.filePath(QStringLiteral("ca.pem"));
    host.Ca().WriteCaPem(ca.toStdString());
    VyrUtil::InstallExtraCaFile(ca);

    TDirectorySettings settings;
    const QString entry = QStringLiteral("127.0.0.1:%1").arg(host.HttpsPort());
    settings.RadioServerList = QStringList{entry};
    settings.DefaultRadioServer = entry;
    settings.InternetPresent = [] { return true; };
    TDMRadio radio(settings, nullptr);
    Answered([&](auto done) { radio.Init(done); });

    const char* tags[] = {"pop", "rock", "news", "jazz", "dance"};
    const double page = MedianMs(20, [&](int i) {
        radio.CloseSearch();
        Answered([&](auto done) {
            radio.SearchStations({}, QString::fromLatin1(tags[i % 5]), {}, {}, false, 0, 75, done);
        });
    });
    const QByteArray body = [&] {
        fakes::FakeAnswer a = directory->Search({{"tag", "pop"}, {"limit", "75"}});
        return QByteArray::fromStdString(a.body);
    }();
    const double server = MedianMs(20, [&](int i) {
        (void)directory->Search({{"tag", tags[i % 5]},
                                 {"limit", "75"},
                                 {"hidebroken", "true"},
                                 {"reverse", "true"},
                                 {"order", "clickcount"}});
    });
    const double parse = MedianMs(200, [&](int) { (void)TRowTable::FromJson(body); });
    std::printf("search page of 75 over HTTPS (fresh connection each): %.2f ms median\n", page);
    std::printf("  of which the fake server's own search: %.2f ms median\n", server);
    std::printf("75-row answer (%lld bytes) to rows: %.3f ms median\n",
                static_cast<long long>(body.size()), parse);
    for (const int keys : {5000, 10000, 20000}) {
        const QByteArray hostile = DistinctKeyAnswer(keys);
        const double ms = MedianMs(5, [&](int) { (void)TRowTable::FromJson(hostile); });
        std::printf("%d distinct member names (%lld bytes) to rows: %.2f ms median\n", keys,
                    static_cast<long long>(hostile.size()), ms);
    }
    host.Stop();
    return 0;
}
