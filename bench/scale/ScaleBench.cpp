// How the lists grow with what they hold. Each part runs in its own process (RSS figures):
//   scale_bench library [rounds]   categories of 100 / 1,000 / 10,000 / 50,000 stations: the
//                                  switch from a small category (load + first paint: the UI
//                                  thread's stall) and the RSS with the category listed
//   scale_bench history [rounds]   song histories of 1,000 / 100,000 rows: the newest-first
//                                  query and the longest UI stall while the screen opens
//   scale_bench pictures           1,000 fresh pictures handed in, then 1,000 stations with
//                                  cached pictures scrolled through: RSS growth for each
// Run offscreen: QT_QPA_PLATFORM=offscreen scale_bench <part>
#include "BenchStats.h"
#include "FixedLibraryHost.h"
#include "core/config/Settings.h"
#include "core/store/StoreLibrary.h"
#include "core/store/StoreSongs.h"
#include "core/store/StoreSql.h"
#include "core/store/TDMUser.h"
#include "ui/frames/radio/library/TRadioLibrary.h"
#include "ui/frames/songs/TSongListFrame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// One stream shared by all parts of the bench. It buffers, so the parts with several sizes flush
// after each row to show it before the next, slower size begins.
QTextStream& Out() {
    static QTextStream out(stdout);
    return out;
}

// Reads the resident memory of this process from procfs, where the kernel gives it in kB: "VmRSS:
// 204800 kB" loses its label and unit and becomes 200. Gives 0 when the file cannot be opened or
// has no such line.
double RssMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

double MsSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// Pads the number to the 12 digits of the last group, so 200007 ends in 000000200007. The same
// number gives the same id each time, which lets Pictures() name rows and cache files without
// asking the store.
QString Uuid(int i) {
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
}

// The store works in the folder of dir, so the caller must keep dir alive longer than the returned
// object. Callers declare dir first for that reason.
std::unique_ptr<TDMUser> OpenDb(const QTemporaryDir& dir) {
    TDMUserOptions options;
    options.localFilesPath = dir.path();
    // Reports the last vacuum as done just now, and the next callback discards any new time, so no
    // state is carried between runs.
    options.lastVacuum = [] { return QDateTime::currentDateTime(); };
    options.saveLastVacuum = [](const QDateTime&) {};
    auto user = std::make_unique<TDMUser>(options);
    user->DataModuleCreate();
    return user;
}

// Adds a category with the given number of stations and returns its id, or 0 when the insert
// yields none.
qint64 SeedCategory(TDMUser& user, const QString& name, int pos, int stations, bool pictures) {
    const qint64 cat = Store::Categories::Insert(user, name, pos, true).value_or(0);
    QList<Store::StationRow> rows;
    rows.reserve(stations);
    for (int i = 0; i < stations; ++i) {
        Store::StationRow r;
        r.categoryId = cat;
        r.listPos = 10 * (i + 1);
        // Each position has its own block of 100,000 ids: position 1 starts at 100000 and position
        // 2 at 200000. More than 100,000 stations in one category would run into the next block,
        // and Pictures() counts on these numbers.
        r.uuid = Uuid(pos * 100000 + i);
        r.name = QStringLiteral("%1 station %2 & Friends").arg(name).arg(i);
        r.urlStream = QStringLiteral("http://127.0.0.1:8000/stream%1").arg(i);
        r.urlHomepage = QStringLiteral("http://127.0.0.1/home%1").arg(i);
        r.urlFavicon = pictures ? QStringLiteral("http://127.0.0.1/pic%1.png").arg(i) : QString();
        r.country = QStringLiteral("Germany");
        r.tags = QStringLiteral("rock,pop,classic rock,80s");
        rows.append(r);
    }
    Store::Stations::InsertMany(user, rows);
    return cat;
}

// The radio screen's library in a 420 x 720 window, as the program shows it.
struct LibraryHost {
    // Passes on the address of user, so the store must outlive this object. The window is shown
    // and its events are processed here, which keeps the first show out of the callers' timings.
    explicit LibraryHost(TDMUser& user, const QString& pictures) {
        around.PictureFolder = pictures;
        TLibrarySources s;
        s.User = &user;
        s.Playback = &around;
        s.Host = &around;
        library = std::make_unique<TRadioLibrary>(s);
        auto* box = new QVBoxLayout(&host);
        box->addWidget(library->TopArea());
        box->addWidget(library->StationArea(), 1);
        host.resize(420, 720);
        host.show();
        QApplication::processEvents();
    }
    TFixedLibraryHost around; // outlives the library
    // Members are destroyed in reverse order: the library goes first, then this window, then
    // around.
    QWidget host;
    std::unique_ptr<TRadioLibrary> library;
};

// Measures each size with a new folder and store. The sizes share one process and run upwards, so
// the RSS of a later row may include memory kept from the smaller ones.
int Library(int rounds) {
    Out() << "stations  switch stall median  min      max      RSS listed\n";
    for (const int n : {100, 1000, 10000, 50000}) {
        QTemporaryDir dir;
        auto user = OpenDb(dir);
        const qint64 small = SeedCategory(*user, QStringLiteral("Small"), 1, 10, false);
        const qint64 big = SeedCategory(*user, QStringLiteral("Big"), 2, n, false);
        LibraryHost view(*user, dir.filePath(QStringLiteral("ImgCache")));
        std::vector<double> stall;
        for (int i = 0; i < rounds; ++i) {
            // Going back to the 10 stations is not timed. It makes each timed load a real switch
            // of category instead of a reload of the one already listed.
            view.library->LoadStations(small);
            view.library->StationList().grab();
            QElapsedTimer t;
            t.start();
            view.library->LoadStations(big);
            // The paint belongs to the stall: grab() draws the list on this thread before the time
            // is taken.
            view.library->StationList().grab();
            stall.push_back(MsSince(t));
        }
        Out() << QString::asprintf("%8d  %12.2f ms  %6.2f   %6.2f   %6.1f MiB\n", n, Median(stall),
                                   *std::min_element(stall.begin(), stall.end()),
                                   *std::max_element(stall.begin(), stall.end()), RssMiB());
        Out().flush();
    }
    return 0;
}

// Writes the whole history in one Write call. The callback returns false at the first insert that
// fails, so later rows are not tried.
void SeedHistory(TDMUser& user, int rows) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    user.Write(QStringLiteral("bench"), [&](Store::StoreTx& tx) {
        for (int i = 0; i < rows; ++i)
            if (!tx.Exec(QStringLiteral("INSERT INTO RADIO_HISTORY (DATEPLAY, SONGTITLE, SONGYEAR, "
                                        "STATIONUUID, STATIONNAME) VALUES (?, ?, ?, ?, ?)"),
                         {Store::DateTimeToDb(now.addSecs(-i * 5)),
                          QStringLiteral("Artist %1 - Song %1").arg(i), QString(), Uuid(i % 50),
                          QStringLiteral("Station %1").arg(i % 50)}))
                return false;
        return true;
    });
}

// The longest time the event loop was kept from a 1 ms timer until `done` turned true.
double LongestStall(const std::function<void()>& start, const bool& done) {
    QElapsedTimer sinceTick;
    double longest = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // The timer's own interval is taken off: a tick that comes 9 ms after the last one counts
        // as a stall of 8 ms.
        longest = std::max(longest, MsSince(sinceTick) - 1);
        sinceTick.restart();
    });
    QElapsedTimer limit;
    limit.start();
    // Started before start() is called, so work that start() does directly on this thread counts
    // towards the first gap.
    sinceTick.start();
    ticker.start();
    start();
    // The ticker wakes the wait about every millisecond, so done is looked at again even when
    // nothing else happens. If it never turns true, the loop gives up after 10 s and the longest
    // gap so far still counts.
    while (!done && limit.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QApplication::processEvents(); // the paint that follows the rows
    // No tick need follow the last paint, so the time since the latest tick is compared by hand.
    return std::max(longest, MsSince(sinceTick));
}

// The bench presses no button of the list.
class TNoSongActions final : public ISongActions {
public:
    void LaunchSpotify(const QString&) override {}
    void LaunchYoutube(const QString&) override {}
    void LaunchDiscogs(const QString&) override {}
    void Share(const TSongItem&) override {}
    void ShowMessage(const QString&) override {}
};

// Times the bare query first and then the opening of the screen on the same store, once for each
// history size.
int History(int rounds) {
    Out() << "rows      Recent() median  open stall median  max\n";
    for (const int n : {1000, 100000}) {
        QTemporaryDir dir;
        auto user = OpenDb(dir);
        SeedHistory(*user, n);
        std::vector<double> query;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer t;
            t.start();
            // An empty result means there is nothing to measure and ends the part with exit code
            // 1.
            if (Store::History::Recent(*user).isEmpty())
                return 1;
            query.push_back(MsSince(t));
        }
        TServiceSlot<TDMUser> userDb;
        // Hands the store over and leaves user empty, so the query rounds that use *user have to
        // come before this.
        userDb.Set(std::move(user));
        TSettings settings(nullptr); // no cover folder: the history shows none
        TNoSongActions actions;
        QWidget host; // after what its list uses, so the list goes first
        host.resize(420, 720);
        // The host is the parent and deletes the frame, so there is no delete here.
        auto* frame = new TFrameRadioHistory(userDb, settings, actions, &host);
        frame->setGeometry(0, 0, 420, 720);
        host.show();
        // The first show is dealt with before the rounds begin, so it does not count as a stall.
        QApplication::processEvents();
        std::vector<double> stall;
        bool loaded = false;
        QObject::connect(frame, &TSongListFrame::ListLoaded, [&loaded] { loaded = true; });
        for (int i = 0; i < rounds; ++i) {
            // Without this reset the flag would still be true from the round before, and
            // LongestStall would stop waiting at once.
            loaded = false;
            stall.push_back(LongestStall([frame] { frame->LoadHistory(); }, loaded));
        }
        Out() << QString::asprintf("%7d   %9.3f ms     %9.2f ms       %6.2f ms\n", n, Median(query),
                                   Median(stall), *std::max_element(stall.begin(), stall.end()));
        Out().flush();
    }
    return 0;
}

// Makes a plain picture whose colour depends on i: 400 gives hue 40 and brightness 200. The
// remainders keep the hue below 360 and the brightness between 100 and 249, within what fromHsv
// accepts. At 4 bytes a pixel, one picture takes 230,400 bytes.
QImage Picture(int i) {
    QImage picture(240, 240, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(i % 360, 200, 100 + i % 150));
    return picture;
}

int Pictures() {
    constexpr int cPictures = 1000;
    QTemporaryDir dir;
    auto user = OpenDb(dir);
    const QString cache = dir.filePath(QStringLiteral("ImgCache"));
    QDir().mkpath(cache);
    const qint64 cached = SeedCategory(*user, QStringLiteral("Cached"), 1, cPictures, true);
    // The file names repeat the ids SeedCategory gives to position 1, which ties each file to its
    // station. The files are written before the category is first loaded.
    for (int i = 0; i < cPictures; ++i)
        Picture(i).save(QDir(cache).filePath(Uuid(100000 + i) + QStringLiteral(".jpg")), "JPG");
    // Position 2 makes the ids start at 200000. No files are written for these stations; their
    // pictures are handed in below.
    const qint64 fresh = SeedCategory(*user, QStringLiteral("Fresh"), 2, cPictures, true);
    LibraryHost view(*user, cache);
    const auto scrollThrough = [&view] {
        QScrollBar* bar = view.library->StationList().verticalScrollBar();
        // The bound only keeps the loop finite should the end never be reached.
        for (int guard = 0; guard < 100000; ++guard) {
            view.library->StationList().grab();
            // The bottom of the bar alone is not the end, since the model may still have rows to
            // fetch that would make the list longer.
            if (bar->value() >= bar->maximum() &&
                !view.library->StationList().model()->canFetchMore({}))
                break;
            // Moves on by one visible height. The scroll bar limits the value to its maximum, so
            // the last step cannot overshoot.
            bar->setValue(bar->value() + view.library->StationList().viewport()->height());
            QApplication::processEvents();
        }
    };
    // Fresh pictures first: rows that held pictures give their memory back when replaced, and
    // that would hide what the second batch keeps.
    const double start = RssMiB();
    view.library->LoadStations(fresh);
    // All the pictures are handed in before any scrolling. Kept at full size, the 1,000 would take
    // about 220 MiB, a figure to hold the measured growth against.
    for (int i = 0; i < cPictures; ++i)
        view.library->SetThumbnail(Uuid(200000 + i), Picture(i));
    scrollThrough();
    const double afterFresh = RssMiB();
    // Replaces the fresh rows, so the second growth figure is what this category adds on top of
    // whatever the first one left.
    view.library->LoadStations(cached);
    scrollThrough();
    const double afterCached = RssMiB();
    Out() << QString::asprintf("pictures: RSS %.1f MiB at the start; %d fresh pictures handed in "
                               "+%.1f MiB; %d cached pictures scrolled through +%.1f MiB (RSS "
                               "%.1f MiB)\n",
                               start, cPictures, afterFresh - start, cPictures,
                               afterCached - afterFresh, afterCached);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Has to precede the QApplication, whose constructor settles the platform plugin.
    DefaultToOffscreen();
    QApplication app(argc, argv);
    const QString part = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("library");
    // At least 3 rounds, also when the argument is not a number and atoi gives 0. The pictures
    // part takes no rounds.
    const int rounds = argc > 2 ? std::max(3, atoi(argv[2])) : 9;
    if (part == QLatin1String("history"))
        return History(rounds);
    if (part == QLatin1String("pictures"))
        return Pictures();
    // Any other name, a misspelled one included, runs the library part.
    return Library(rounds);
}
