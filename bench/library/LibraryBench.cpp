// Loading a category of 1,000 stations into the radio screen's list: the store query, the
// model and the first paint of the list (offscreen, QWidget::grab). Prints the median and the
// spread over repeated loads. Run: QT_QPA_PLATFORM=offscreen library_bench [rounds]
#include "BenchStats.h"
#include "FixedLibraryHost.h"
#include "core/library/TStationListModel.h"
#include "core/store/StoreLibrary.h"
#include "core/store/TDMUser.h"
#include "ui/frames/radio/library/TRadioLibrary.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

constexpr int cStations = 1000;

// Hands the new category's id back through cat, or 0 when the insert yields none. The loop only
// builds rows; they reach the store in a single InsertMany call.
void Seed(TDMUser& user, qint64& cat) {
    cat = Store::Categories::Insert(user, QStringLiteral("Bench"), 10, true).value_or(0);
    QList<Store::StationRow> rows;
    for (int i = 0; i < cStations; ++i) {
        Store::StationRow r;
        r.categoryId = cat;
        r.listPos = 10 * (i + 1);
        r.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        r.name = QStringLiteral("Station %1 & Friends").arg(i);
        r.urlStream = QStringLiteral("http://127.0.0.1:8000/stream%1").arg(i);
        r.urlHomepage = QStringLiteral("http://127.0.0.1/home%1").arg(i);
        // Odd rows get a picture address and even rows an empty one, so 500 of the 1,000 stations
        // have a favicon.
        r.urlFavicon = i % 2 ? QStringLiteral("http://127.0.0.1/pic%1.png").arg(i) : QString();
        r.country = QStringLiteral("Germany");
        r.tags = QStringLiteral("rock,pop,classic rock,80s");
        rows.append(r);
    }
    Store::Stations::InsertMany(user, rows);
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, because Qt picks its platform plugin while that object is
    // constructed.
    DefaultToOffscreen();
    QApplication app(argc, argv);
    // An argument that is not a number makes atoi return 0, which the lower bound turns into 3
    // rounds.
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 31;
    QTemporaryDir dir;
    TDMUserOptions options;
    options.localFilesPath = dir.path();
    options.lastVacuum = [] { return QDateTime::currentDateTime(); };
    options.saveLastVacuum = [](const QDateTime&) {};
    TDMUser user(options);
    user.DataModuleCreate();
    qint64 cat = 0;
    Seed(user, cat);

    QWidget host;
    TFixedLibraryHost around;
    around.PictureFolder = dir.filePath(QStringLiteral("ImgCache"));
    TLibrarySources s;
    s.User = &user;
    s.Playback = &around;
    s.Host = &around;
    // The library is handed pointers to user and around. Both are declared before it and so are
    // destroyed after it.
    TRadioLibrary library(s);
    auto* box = new QVBoxLayout(&host);
    box->addWidget(library.TopArea());
    box->addWidget(library.StationArea(), 1);
    host.resize(440, 720);
    host.show();
    // Works off the events that show() leaves behind, so the first round is not charged for them.
    QApplication::processEvents();

    std::vector<double> total, query;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        library.LoadStations(cat);
        // One timer is read twice without a restart, so total includes query: a load of 6 ms and a
        // paint of 4 ms are stored as 6 and 10.
        const qint64 loaded = t.nsecsElapsed();
        // grab() renders the list before it returns, so no event loop has to run between the load
        // and the second reading.
        const QPixmap shot = library.StationList().grab();
        total.push_back(double(t.nsecsElapsed()) / 1e6);
        query.push_back(double(loaded) / 1e6);
        // The list reads its rows a page at a time as it scrolls: a load lists the first page.
        const int firstPage = std::min(cStations, TStationListModel::cPageRows);
        // Checked after both readings, so it costs no measured time. With a page of 200 rows the
        // model must list exactly 200, otherwise the bench ends with exit code 1.
        if (shot.isNull() || library.StationList().model()->rowCount() != firstPage)
            return 1;
    }
    QTextStream out(stdout);
    out << "library_bench: " << cStations << " stations, " << rounds << " rounds\n"
        << "  load (query + model) median " << Median(query) << " ms\n"
        << "  load + first paint   median " << Median(total) << " ms, min "
        << *std::min_element(total.begin(), total.end()) << " ms, max "
        << *std::max_element(total.begin(), total.end()) << " ms\n";
    return 0;
}
