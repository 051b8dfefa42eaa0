// The main window as a desktop window: resized, maximised and back, every screen follows, and
// the screens that lie over the radio screen's lists cover exactly what they hide.
#include "AppFixture.h"
#include "core/config/DM.h"
#include "core/config/Settings.h"
#include "core/session/TRadioSession.h"
#include "core/store/StoreLibrary.h"
#include "core/store/TDMUser.h"
#include "ui/FrameStand.h"
#include "ui/ModuleAdapters.h"
#include "ui/frames/radio/TFrameRadio.h"

#include <QListView>
#include <QTest>
#include <QToolButton>
#include <ostream>

// Rectangles in failure messages as the listener would measure them.
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace {

const QSize kDesigned(420, 720);
const QList<QSize> kSizes = {kDesigned, QSize(1280, 900), QSize(1920, 1080), kDesigned};

class AppWindow : public AppFixture {
protected:
    // A library whose one category fills the station list many times over.
    void StartWithStations(int count) {
        TDM dm(Options);
        TSettings settings(&dm);
        auto db = CreateUserDatabase(settings);
        ASSERT_TRUE(db);
        const auto cat = Store::Categories::Insert(*db, "Rock", 10, true);
        ASSERT_TRUE(cat);
        QList<Store::StationRow> rows;
        for (int i = 0; i < count; ++i) {
            Store::StationRow r;
            r.categoryId = *cat;
            r.listPos = 10 * (i + 1);
            r.uuid = QString("0b5f4a0e-2222-4c6e-9a55-%1").arg(i, 12, 10, QChar('0'));
            r.name = QString("Station %1").arg(i);
            r.urlStream = "http://127.0.0.1:9/none";
            rows.append(r);
        }
        ASSERT_TRUE(Store::Stations::InsertMany(*db, rows));
        db.reset();
        Start();
        auto* list = Find<QListView>("lb");
        ASSERT_TRUE(list);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == count; }, 5000));
    }

    void ResizeTo(QSize size) {
        App->Window().resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return App->Window().size() == size; }, 5000))
            << size.width() << "x" << size.height();
        QTest::qWait(50); // posted layout requests and the frames' own relayouts
    }

    QRect InWindow(const QWidget* w) const {
        return {w->mapTo(&App->Window(), QPoint(0, 0)), w->size()};
    }

    // What a screen over the radio screen's lists hides: from the radio screen's top edge to
    // the foot of its station list, the whole width; the player below stays in view.
    QRect ListsArea() const {
        const QRect radio = InWindow(Radio());
        return {radio.topLeft(),
                QPoint(radio.right(),
                       InWindow(NamedChild<QWidget>(*Radio(), "LayoutStations")).bottom())};
    }

    QWidget* Open(const char* button, TFrameSlot slot) {
        auto* b = Find<QToolButton>(button);
        EXPECT_TRUE(b && b->isVisible()) << button;
        if (!b)
            return nullptr;
        QTest::mouseClick(b, Qt::LeftButton);
        TFrameStand& stand = App->Window().FrameStand();
        EXPECT_TRUE(QTest::qWaitFor([&] { return stand.IsVisible(slot); }, 5000)) << button;
        return stand.Frame(slot);
    }

    void Leave(TFrameSlot slot) {
        QTest::mouseClick(Find<QToolButton>("BtnBack"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !App->Window().FrameStand().Frame(slot)->isVisible(); }, 5000));
    }

    // A listener's double click at a point of the window, on whatever widget lies there.
    QWidget* DoubleClickAt(QPoint inWindow) {
        QWidget* target = App->Window().childAt(inWindow);
        EXPECT_TRUE(target) << inWindow.x() << "," << inWindow.y();
        if (!target)
            return nullptr;
        const QPoint local = target->mapFrom(&App->Window(), inWindow);
        QTest::mouseClick(target, Qt::LeftButton, {}, local);
        QTest::mouseDClick(target, Qt::LeftButton, {}, local);
        return target;
    }
};

} // namespace

TEST_F(AppWindow, ListsGrowWithTheWindowAndShrinkBack) {
    StartWithStations(40);
    auto* list = Find<QListView>("lb");
    QList<QSize> seen;
    for (const QSize size : kSizes) {
        ResizeTo(size);
        seen.append(list->viewport()->size());
    }
    EXPECT_GT(seen[1].width(), seen[0].width() + 700);
    EXPECT_GT(seen[1].height(), seen[0].height() + 100);
    EXPECT_GT(seen[2].width(), seen[1].width());
    EXPECT_GT(seen[2].height(), seen[1].height());
    EXPECT_EQ(seen[3], seen[0]) << "back at the designed size, the designed layout";
}

TEST_F(AppWindow, OverlaysCoverExactlyTheListsAtEverySize) {
    struct Case {
        const char* button;
        TFrameSlot slot;
    };
    const Case cases[] = {{"BtnHistory", TFrameSlot::RadioHistory},
                          {"BtnFavHistory", TFrameSlot::RadioFavSongs},
                          {"BtnCatEdit", TFrameSlot::RadioCat},
                          {"BtnSearchEx", TFrameSlot::Search}};
    StartWithStations(40);
    auto* player = Find<QWidget>("LayoutControl");
    ASSERT_TRUE(player);
    for (const Case& c : cases) {
        ResizeTo(kDesigned);
        QWidget* overlay = Open(c.button, c.slot);
        ASSERT_TRUE(overlay);
        for (const QSize size : kSizes) {
            ResizeTo(size);
            EXPECT_EQ(InWindow(overlay), ListsArea())
                << c.button << " at " << size.width() << "x" << size.height();
            EXPECT_FALSE(InWindow(overlay).intersects(InWindow(player))) << c.button;
        }
        Leave(c.slot);
    }
}

// A double click that lands on the history screen stays there, wherever the window was
// resized to; once the history is closed, the same double click starts the station below.
TEST_F(AppWindow, DoubleClickOnTheHistoryNeverStartsTheStationBelow) {
    StartWithStations(40);
    int playbackChanges = 0;
    QObject::connect(&App->Session(), &TRadioSession::PlaybackChanged,
                     [&playbackChanges] { ++playbackChanges; });
    QWidget* history = Open("BtnHistory", TFrameSlot::RadioHistory);
    ASSERT_TRUE(history);
    for (const QSize size : kSizes) {
        ResizeTo(size);
        const QRect stations = InWindow(NamedChild<QWidget>(*Radio(), "LayoutStations"));
        for (const QPoint at :
             {stations.center(), QPoint(stations.center().x(), stations.bottom() - 2),
              QPoint(stations.right() - 40, stations.bottom() - 2)}) {
            QWidget* hit = DoubleClickAt(at);
            EXPECT_TRUE(hit == history || history->isAncestorOf(hit))
                << (hit ? hit->objectName().toStdString() : "nothing") << " at " << size.width();
        }
    }
    QTest::qWait(200);
    EXPECT_EQ(playbackChanges, 0) << "a station started behind the history screen";
    Leave(TFrameSlot::RadioHistory);
    const QRect stations = InWindow(NamedChild<QWidget>(*Radio(), "LayoutStations"));
    DoubleClickAt(QPoint(stations.center().x(), stations.bottom() - 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return playbackChanges > 0; }, 5000));
}

namespace {
// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Count;
        return false;
    }
};
} // namespace

// The radio screen paints every pixel of its area, so a resize repaints it alone and never the
// home screen that lies hidden under it.
TEST_F(AppWindow, ResizingTheRadioScreenRepaintsNothingHiddenUnderIt) {
    StartWithStations(40);
    auto* home = Find<QWidget>("FrameHome");
    ASSERT_TRUE(home);
    ASSERT_TRUE(home->isVisible());
    PaintCounter homePaints(home);
    PaintCounter radioPaints(Radio());
    for (const QSize size : kSizes) {
        ResizeTo(size);
        App->Window().repaint();
    }
    EXPECT_GE(radioPaints.Count, kSizes.size());
    EXPECT_EQ(homePaints.Count, 0);
}
