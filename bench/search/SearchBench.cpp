// The result list's timings, offscreen: FillResults of a 75-row page into a list that already
// holds 5,000 (and 10,000) stations with the ban and duplicate checks, and one combined search
// page from the in-process fake directory over loopback HTTPS until its rows are painted.
// Prints medians. Run: search_bench [rounds]
#include "BenchStats.h"
#include "FakeRadioBrowser.h"
#include "FakeServerHost.h"
#include "LocalDirectory.h"
#include "core/directory/DirectoryService.h"
#include "core/util/NetworkTrust.h"
#include "ui/frames/search/TFrameSearchResults.h"
#include "ui/frames/search/TSearchResultsModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Rows first..first+count-1; every third row repeats the stream address of an earlier station
// and every tenth is named so the ban list drops it.
TRowTable Page(int first, int count) {
    // Every row is written with a comma behind it, and the last comma is cut off after the loop.
    QByteArray json = "[";
    for (int i = first; i < first + count; ++i) {
        // Row 9 gets the address s4, which row 4 already has. Row 0 keeps its own, as nothing
        // comes before it.
        const int url = i % 3 == 0 && i > 0 ? i / 2 : i;
        // Each arg call fills the lowest marker still left, so the calls must stay in the order %1
        // to %5. The number is padded with zeros to 36 characters, the length of a UUID.
        json += QStringLiteral(
                    R"({"stationuuid":"%1","name":"%2 Station %3","url":"http://127.0.0.1/s%4",)"
                    R"("country":"Germany","tags":"rock,pop","favicon":"%5"},)")
                    .arg(QStringLiteral("%1").arg(i, 36, 10, QLatin1Char('0')))
                    .arg(i % 10 == 0 ? QStringLiteral("Shop") : QStringLiteral("Bench"))
                    .arg(i)
                    .arg(url)
                    .arg(i % 2 ? QStringLiteral("http://127.0.0.1/p.png") : QString())
                    .toUtf8();
    }
    // Needs a count of at least 1; with no rows this would cut the opening bracket.
    json.chop(1);
    json += "]";
    return TRowTable::FromJson(json).value_or(TRowTable());
}

double FillMedian(int listed, int rounds) {
    std::vector<double> ms;
    const TBanList bans({QStringLiteral("shop station*"), QStringLiteral("a;b")});
    for (int r = 0; r < rounds; ++r) {
        TSearchResultsModel model;
        model.Start(nullptr, {}, bans, {}); // no directory: pages come only from here
        for (int first = 0; first < listed; first += 1000)
            model.Search()->TakePage(Page(first, 1000), 1000);
        const TRowTable page = Page(listed + 7, 75);
        QElapsedTimer t;
        t.start();
        model.Search()->TakePage(page, 75);
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return Median(ms);
}

double LoopbackMedian(int rounds) {
    auto data = fakes::RadioBrowserData::Generate(3, 2000);
    for (int i = 0; i < 200; ++i) {
        fakes::FakeStation s;
        s.name = "Benchwave " + std::to_string(i);
        s.url = "http://127.0.0.1:9/" + std::to_string(i);
        s.country = "Germany";
        s.tags = "rock";
        s.clickcount = 1000 - i;
        data.AddStation(s);
    }
    TLocalDirectory directory(std::move(data));
    if (!directory.Started())
        return -1;
    const auto results = directory.NewResults();
    TFrameSearchResults& frame = *results;
    frame.resize(420, 900);
    frame.show();
    std::vector<double> ms;
    for (int r = 0; r < rounds; ++r) {
        TSearchRequest request;
        request.SearchStr = QStringLiteral("benchwave");
        QElapsedTimer t;
        t.start();
        frame.StartSearch(request);
        while (frame.Loading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        frame.findChild<QListView*>(QStringLiteral("lbs"))->grab();
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (frame.Model()->rowCount() != 75)
            std::fprintf(stderr, "unexpected row count %d\n", frame.Model()->rowCount());
    }
    return Median(ms);
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which settles the platform when it is constructed.
    DefaultToOffscreen();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 21;
    std::printf("FillResults 75 rows into 5000 listed:  median %.3f ms\n",
                FillMedian(5000, rounds));
    std::printf("FillResults 75 rows into 10000 listed: median %.3f ms\n",
                FillMedian(10000, rounds));
    // If the fake server cannot start, -1 is printed here in place of a median.
    std::printf("combined search page over loopback to painted rows: median %.3f ms\n",
                LoopbackMedian(rounds));
    return 0;
}
