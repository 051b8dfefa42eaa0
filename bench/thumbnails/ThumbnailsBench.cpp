// 100 station pictures from a loopback server that answers each after 50 ms, five at a time,
// over TLS: the physical limit is 100 / 5 x 50 ms = 1 s. Prints the median and spread of the
// whole batch (request to the last picture stored and handed out) and the longest time the UI
// thread was kept from its event loop while pictures landed.
// Run: thumbnails_bench [rounds] [latency ms]
#include "BenchStats.h"
#include "PicturePeer.h"
#include "core/thumbs/ThumbnailDownloader.h"
#include "core/util/NetworkTrust.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

constexpr int cPictures = 100;
int gLatencyMs = 50;
constexpr int cTickMs = 2;

struct Round {
    double totalMs = 0;
    double longestBlockMs = 0;
};

QString Uuid(int round, int i) {
    return QStringLiteral("00000000-0000-4000-%1-%2")
        .arg(round, 4, 10, QLatin1Char('0'))
        .arg(i, 12, 10, QLatin1Char('0'));
}

Round RunOnce(const QString& base, int round) {
    QTemporaryDir cache;
    TThumbnailDownloader downloader(cache.path(), [] { return std::shared_ptr<TDMUser>(); });
    QStringList batch;
    for (int i = 0; i < cPictures; ++i)
        batch << Uuid(round, i) + ':' + base + QStringLiteral("/n/%1.png").arg(i);
    int landed = 0;
    QEventLoop loop;
    QObject::connect(&downloader, &TThumbnailDownloader::ThumbnailReady, [&] { ++landed; });
    QObject::connect(&downloader, &TThumbnailDownloader::Idle, &loop, &QEventLoop::quit);
    // A short timer measures how long the event loop was kept from it.
    QElapsedTimer sinceTick;
    double longest = 0;
    QTimer ticker;
    ticker.setInterval(cTickMs);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6 - cTickMs);
        sinceTick.restart();
    });
    QElapsedTimer total;
    total.start();
    sinceTick.start();
    ticker.start();
    downloader.Download(batch);
    loop.exec();
    Round r{double(total.nsecsElapsed()) / 1e6, longest};
    if (landed != cPictures)
        QTextStream(stderr) << "round " << round << ": only " << landed << " pictures landed\n";
    return r;
}

} // namespace

int main(int argc, char** argv) {
    DefaultToOffscreen();
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    fakes::FakeServerHost host;
    auto peer = std::make_shared<PicturePeer>();
    if (argc > 2)
        gLatencyMs = std::max(0, atoi(argv[2]));
    peer->LatencyMs = gLatencyMs;
    host.AddPeer(peer);
    QTemporaryDir caDir;
    const QString caFile = caDir.filePath(QStringLiteral("ca.pem"));
    if (!host.Start() || !host.Ca().WriteCaPem(caFile.toStdString()) ||
        VyrUtil::InstallExtraCaFile(caFile) != 1) {
        QTextStream(stderr) << "cannot start the picture server\n";
        return 1;
    }
    const QString base = QString::fromStdString(host.HttpsBaseUrl());
    std::vector<double> totals;
    std::vector<double> blocks;
    for (int round = 0; round < rounds; ++round) {
        const Round r = RunOnce(base, round);
        totals.push_back(r.totalMs);
        blocks.push_back(r.longestBlockMs);
    }
    QTextStream out(stdout);
    out << "thumbnails: " << cPictures << " pictures, " << gLatencyMs
        << " ms latency each, 5 at a time, " << rounds << " rounds\n"
        << "  whole batch  median " << Median(totals) << " ms, min "
        << *std::min_element(totals.begin(), totals.end()) << ", max "
        << *std::max_element(totals.begin(), totals.end()) << " (limit 1000 ms, goal 1300 ms)\n"
        << "  UI thread longest block  median " << Median(blocks) << " ms, max "
        << *std::max_element(blocks.begin(), blocks.end()) << " ms (goal 16 ms)\n";
    return 0;
}
