// What a listed search result costs in memory, offscreen at 420 x 720: a genre search over the
// in-process fake directory scrolled page by page to 1,200 and to 20,000 stations, every row
// with a picture address: once without pictures (what the rows themselves cost) and once with a
// picture landing at once for each row that asks for it. Prints the heap in use (malloc's
// count) per row with the list on screen and after leaving the list.
// Run: search_memory_bench [rows...]
#include "BenchStats.h"
#include "FakeRadioBrowser.h"
#include "FakeServerHost.h"
#include "LocalDirectory.h"
#include "core/directory/DirectoryService.h"
#include "core/util/NetworkTrust.h"
#include "ui/frames/search/TFrameSearchResults.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <malloc.h>

namespace {

const QString kTag = QStringLiteral("membench");

double HeapMiB() {
    malloc_trim(0);
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

fakes::RadioBrowserData Stations(int count) {
    auto data = fakes::RadioBrowserData::Generate(5, 200);
    for (int i = 0; i < count; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "%06d", i);
        fakes::FakeStation s;
        s.stationuuid = std::string("00000000-0000-4000-8000-") + "000000" + n;
        s.name = std::string("Membench Radio ") + n;
        s.url = std::string("http://127.0.0.1:9/stream/") + n;
        s.url_resolved = s.url;
        s.homepage = std::string("https://example.invalid/station/") + n;
        s.favicon = std::string("https://127.0.0.1:9/pictures/") + n + ".png";
        s.tags = "membench,pop,rock,news";
        s.country = "Germany";
        s.countrycode = "DE";
        s.language = "german";
        s.clickcount = 1000000 - i;
        data.AddStation(s);
    }
    return data;
}

struct TFigures {
    int rows = 0;
    double listedMiB = 0;
    double leftMiB = 0;
};

void WaitIdle(TFrameSearchResults& frame) {
    while (frame.Loading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
}

TFigures Measure(int target, bool pictures) {
    TLocalDirectory directory(Stations(target));
    if (!directory.Started())
        return {};
    const auto results = directory.NewResults();
    TFrameSearchResults& frame = *results;
    // A station picture as the downloader hands it on, landing for every row that asks.
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QObject::connect(&frame, &TFrameSearchResults::ThumbnailsWanted, &frame,
                     [&frame, picture, pictures](const QStringList& requests) {
                         if (!pictures)
                             return;
                         for (const QString& entry : requests) {
                             const QString uuid = entry.section(QLatin1Char(':'), 0, 0);
                             QTimer::singleShot(0, &frame, [&frame, uuid, picture] {
                                 frame.SetThumbnail(uuid, picture);
                             });
                         }
                     });
    frame.resize(420, 720);
    frame.show();
    QCoreApplication::processEvents();
    const double before = HeapMiB();

    TSearchRequest request;
    request.Mode = TSearchMode::Tag;
    request.SearchStr = kTag;
    frame.StartSearch(request);
    WaitIdle(frame);
    // The result list, found by name as a listener's tools find it.
    QListView* list = frame.findChild<QListView*>(QStringLiteral("lbs"));
    int listed = -1;
    while (list->model()->rowCount() < target && list->model()->rowCount() != listed) {
        listed = list->model()->rowCount();
        list->scrollToBottom();
        QCoreApplication::processEvents();
        WaitIdle(frame);
    }
    list->grab();
    QCoreApplication::processEvents();
    TFigures f;
    f.rows = list->model()->rowCount();
    f.listedMiB = HeapMiB() - before;
    frame.hide(); // the listener leaves the list
    QCoreApplication::processEvents();
    f.leftMiB = HeapMiB() - before;
    return f;
}

} // namespace

int main(int argc, char** argv) {
    DefaultToOffscreen();
    QApplication app(argc, argv);
    std::vector<int> targets;
    for (int i = 1; i < argc; ++i)
        targets.push_back(std::max(25, atoi(argv[i])));
    if (targets.empty())
        targets = {1200, 20000};
    for (int target : targets) {
        for (bool pictures : {false, true}) {
            const TFigures f = Measure(target, pictures);
            const double perRowKiB = f.rows > 0 ? f.listedMiB * 1024.0 / f.rows : 0;
            std::printf("%d results listed, %s: heap +%.1f MiB, %.2f KiB per row; after "
                        "leaving the list +%.1f MiB\n",
                        f.rows, pictures ? "pictures landing" : "no pictures", f.listedMiB,
                        perRowKiB, f.leftMiB);
        }
    }
    return 0;
}
