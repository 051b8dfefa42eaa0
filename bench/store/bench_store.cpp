// Store timings: reading a category of 1,000 stations in list order (what the radio screen does
// on every category change) and appending 1,000 song-history rows one by one (what every song
// change does). Prints medians; run from a release build for figures worth comparing.
#include "BenchStats.h"
#include "core/store/StoreLibrary.h"
#include "core/store/StoreSongs.h"
#include "core/store/TDMUser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Builds the rows in memory before any timing begins; main hands them to InsertMany. The rows of
// both categories carry the same UUIDs, because those depend on i alone.
QList<Store::StationRow> Stations(qint64 categoryId, int count) {
    QList<Store::StationRow> rows;
    for (int i = 0; i < count; ++i) {
        Store::StationRow r;
        r.categoryId = categoryId;
        // With count 1000 the first row gets position 10000 and the last gets 10.
        r.listPos = (count - i) * 10; // stored in reverse, so the read really sorts
        // Padding i to four digits keeps the UUID at 36 characters up to i = 9999; i = 7 ends it
        // in 0007.
        r.uuid = QStringLiteral("9617a958-0601-11e8-ae97-52543be0%1").arg(i, 4, 10, QChar('0'));
        r.name = QStringLiteral("Station number %1 FM").arg(i);
        r.urlStream = QStringLiteral("https://stream.example.org/live/%1.mp3").arg(i);
        r.urlHomepage = QStringLiteral("https://example.org/station/%1").arg(i);
        r.urlFavicon = QStringLiteral("https://example.org/station/%1/logo.png").arg(i);
        r.tags = QStringLiteral("rock,pop,80s,classic rock");
        r.language = QStringLiteral("english");
        r.languageCodes = QStringLiteral("en");
        r.country = QStringLiteral("United Kingdom");
        r.countryCode = QStringLiteral("GB");
        r.state = QStringLiteral("London");
        r.geoLat = QStringLiteral("51.5072");
        r.geoLong = QStringLiteral("-0.1276");
        r.lastUsed = Store::DateTimeToDb(QDateTime::currentDateTime());
        rows.append(r);
    }
    return rows;
}

// CPU time of this thread: on a shared, loaded machine wall time mostly measures the neighbours.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    // Only the difference between two calls is of use here. As a conversion example, 2 s and
    // 500,000,000 ns give 2500 ms.
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Drops Qt's log messages from here on, so they can't mix with the figures or add output time
    // to the measurements.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Declared before user and so destroyed after it: the folder is deleted only once the database
    // object is gone.
    QTemporaryDir dir;
    TDMUserOptions options;
    options.localFilesPath = dir.path();
    TDMUser user(options);
    user.DataModuleCreate();
    if (!user.Connected()) {
        std::fprintf(stderr, "cannot open the database in %s\n", qPrintable(dir.path()));
        return 1;
    }

    constexpr int kStations = 1000;
    const auto cat = Store::Categories::Insert(user, QStringLiteral("Bench"), 10, true);
    Store::Categories::Insert(user, QStringLiteral("Other"), 20, true);
    // The short circuit keeps *cat from being read when the first insert failed. The second
    // thousand rows carry another category id, so ByCategory has to pick its own out of 2,000.
    if (!cat || !Store::Stations::InsertMany(user, Stations(*cat, kStations)) ||
        !Store::Stations::InsertMany(user, Stations(*cat + 1, kStations)))
        return 1;

    std::vector<double> reads;
    std::vector<double> readsCpu;
    // An odd number of rounds makes the median a value really measured, the 26th of the 51 sorted
    // ones.
    for (int i = 0; i < 51; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpu = ThreadCpuMs();
        const auto rows = Store::Stations::ByCategory(user, *cat);
        readsCpu.push_back(ThreadCpuMs() - cpu);
        reads.push_back(timer.nsecsElapsed() / 1e6);
        if (rows.size() != kStations)
            return 1;
    }

    const bool readsOnly = app.arguments().contains(QStringLiteral("--reads-only"));
    const int kHistory = readsOnly ? 0 : 1000;
    std::vector<double> appends;
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < kHistory; ++i) {
        QElapsedTimer timer;
        timer.start();
        // Both %1 marks take the same number, as in "Artist 7 - Title 7", so no two rows of a run
        // share a title.
        if (!Store::History::Append(user, QStringLiteral("Artist %1 - Title %1").arg(i),
                                    QStringLiteral("1999"), QStringLiteral("uuid"),
                                    QStringLiteral("Station")))
            return 1;
        appends.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double appendTotal = total.nsecsElapsed() / 1e6;

    // The 1000 and 51 in this text are literals and must be changed together with kStations and
    // the loop bound.
    std::printf("read 1000 stations of a category in LIST_POS order: median %.2f ms wall, "
                "%.2f ms CPU (51 runs)\n",
                Median(reads), Median(readsCpu));
    if (!readsOnly)
        std::printf("append 1000 history rows, one transaction each: median %.2f ms per row, "
                    "%.0f ms in all\n",
                    Median(appends), appendTotal);
    return 0;
}
