// The station library inside the main window: its keys and its first load at start.
#include "LibraryControls.h"
#include "MainWindowFixture.h"
#include "NamedChild.h"
#include "TestUserDb.h"
#include "core/library/TStationListModel.h"
#include "core/store/StoreLibrary.h"
#include "core/store/TDMUser.h"
#include "ui/frames/FrameHome.h"
#include "ui/frames/radio/TRadioFrameFactory.h"
#include "ui/frames/radio/library/TCategoryBar.h"

#include <QApplication>
#include <QListView>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The main window with a radio screen over a real User.sdb holding three categories of one
// station each.
class RadioLibraryTest : public MainWindowTest {
protected:
    // The rows are written before a window exists, so its first load finds them. The running
    // position also makes each station's data distinct: Rock gets 10 with UUID-10, Jazz 20 with
    // UUID-20 and News 30 with UUID-30. The tests rely on that order of categories.
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        FUser = OpenTestUserDb(FDir.path());
        ASSERT_TRUE(FUser->Connected());
        qint64 pos = 10;
        for (const char* name : {"Rock", "Jazz", "News"}) {
            const qint64 cat =
                Store::Categories::Insert(*FUser, QString::fromLatin1(name), pos, true).value_or(0);
            Store::StationRow r;
            r.categoryId = cat;
            // Each station is alone in its category, so all three can share one position.
            r.listPos = 10;
            r.name = QString::fromLatin1(name) + QStringLiteral(" FM");
            r.uuid = QStringLiteral("UUID-%1").arg(pos);
            r.urlStream = QStringLiteral("http://127.0.0.1:9/%1").arg(pos);
            ASSERT_TRUE(Store::Stations::Insert(*FUser, r).has_value());
            pos += 10;
        }
    }
    void TearDown() override {
        *FRelease = true; // a start worker held in the directory goes on and ends
        // The window goes before the database, because its radio frame was given a plain pointer
        // to FUser.
        W.reset();
        FUser.reset();
    }

    TMainServices ServicesOverUserDb() {
        TMainServices s = Services();
        // The lambda runs when the window asks for its radio frame, not here. It reads FUser at
        // that moment, so the database must be open by then and must outlive the frame, which does
        // not own it.
        s.CreateRadioFrame = [this](QWidget* parent) {
            TLibrarySources lib;
            lib.User = FUser.get();
            return CreateStandaloneRadioFrame(parent, lib);
        };
        return s;
    }
    TRadioLibrary& Library() const { return *W->GetFS_Radio()->Library(); }
    // Without a selected tab this gives an empty string, so a comparison with a category name
    // fails instead of reading through a null item.
    QString ShownCategory() const {
        QListWidgetItem* tab = TLibraryControls(Library()).lbCat->currentItem();
        return tab ? tab->text() : QString();
    }
    // Titles come from the model in row order, so they show what was loaded whether or not the
    // view has painted it.
    QStringList ShownStations() const {
        QStringList titles;
        for (const TStationItem& s : Library().Model()->Rows())
            titles.append(s.Title);
        return titles;
    }

    // Declared first and therefore destroyed last: the folder is removed after the database in it
    // has been closed.
    QTemporaryDir FDir;
    std::unique_ptr<TDMUser> FUser;
    std::unique_ptr<TfrmMain> W;
    // Written by the test and read by a start worker, hence atomic. The worker's lambda holds its
    // own share, so the flag stays valid for as long as that lambda exists.
    std::shared_ptr<std::atomic_bool> FRelease = std::make_shared<std::atomic_bool>(false);
};

} // namespace

// The list moves on the press; the release travels on to the main window, which must not move
// a second time.
TEST_F(RadioLibraryTest, OneArrowKeyClickOnTheStationListMovesOneCategory) {
    W = MakeWindow(ServicesOverUserDb());
    W->FrameStand().SetAnimated(false);
    W->show();
    // With both timers stopped before events are processed, nothing they trigger can mix with the
    // keys; the test shows the frame and loads the categories itself.
    NamedChild<QTimer>(*W, "StartTimer")->stop();
    NamedChild<QTimer>(*W, "MainTimer")->stop();
    TFrameRadio* radio = W->GetFS_Radio();
    W->FrameStand().Show(radio);
    radio->LoadCats();
    // A widget gets keyboard focus only in an active window, so activation has to come before
    // setFocus().
    QApplication::setActiveWindow(W.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
    QListView* lb = TLibraryControls(Library()).lb;
    lb->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([lb] { return lb->hasFocus(); }));
    ASSERT_EQ(ShownCategory(), QStringLiteral("Rock"));

    const struct {
        Qt::Key key;
        const char* category;
    } clicks[] = {
        {Qt::Key_Left, "Rock"}, // the first category stays
        {Qt::Key_Right, "Jazz"}, {Qt::Key_Right, "News"},
        {Qt::Key_Right, "News"}, // the last one too
        {Qt::Key_Left, "Jazz"},
    };
    // The clicks build on each other: from Rock the tabs go Rock, Jazz, News, News, Jazz.
    for (const auto& c : clicks) {
        // keyClick() sends a press and a release. If both moved the list, the first Right would go
        // from Rock to News instead of Jazz.
        QTest::keyClick(QApplication::focusWidget(), c.key);
        const QString expected = QString::fromLatin1(c.category);
        EXPECT_EQ(ShownCategory(), expected) << c.key;
        EXPECT_EQ(ShownStations(), QStringList{expected + QStringLiteral(" FM")});
        EXPECT_EQ(QApplication::focusWidget(), lb) << "the list keeps the keys";
    }
}

// Probing the directory servers may take long: the listener's own stations are there first.
TEST_F(RadioLibraryTest, StoredStationsAreListedWhileTheDirectoryIsStillProbed) {
    // A check made just now is not due again, so the start goes directly to the radio screen.
    Cfg->FLastUpdateCheck = FNow;
    TMainServices s = ServicesOverUserDb();
    auto probing = std::make_shared<std::atomic_bool>(false);
    s.OpenDirectory = [release = FRelease, probing] {
        *probing = true;
        while (!*release)
            QThread::msleep(5);
    };
    W = MakeWindow(s);
    bool finished = false;
    QObject::connect(W.get(), &TfrmMain::StartFinished, [&] { finished = true; });
    W->show();
    // Waiting here keeps the event loop running while the worker is held. Just Rock's station is
    // expected, since the first category is the selected one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownStations() == QStringList{"Rock FM"}; }));
    EXPECT_EQ(TLibraryControls(Library()).lbCat->count(), 3);
    EXPECT_EQ(ShownCategory(), QStringLiteral("Rock"));
    EXPECT_FALSE(finished) << "the directory is still being probed";
    *FRelease = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }));
    // Shows that the directory step really ran; otherwise the early list would say nothing about a
    // slow probe.
    EXPECT_TRUE(*probing);
    EXPECT_EQ(ShownStations(), QStringList{"Rock FM"});
}
