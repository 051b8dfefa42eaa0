#include "MainWindowFixture.h"
#include "NamedChild.h"
#include "core/directory/DirectoryService.h"
#include "core/library/TStationListModel.h"
#include "ui/FrameContracts.h"
#include "ui/ModuleAdapters.h"
#include "ui/frames/FrameHome.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/library/TRadioLibrary.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <optional>
#include <utility>

namespace {
// One start: the settings it begins with and the update checks expected from it. lastCheckSecsAgo
// is counted back from the fixture's clock, not from the real time.
struct StartCase {
    const char* name;
    qint64 lastCheckSecsAgo;
    bool checkForUpdates;
    bool initialStart;
    bool expectUpdateFirst;
    bool expectDelayedCheck; // a silent check on the fourth tick
};

// Ten days (864000 seconds) bring the check before the radio screen, and then no delayed one
// follows. A day and five minutes (86700 seconds) goes directly to the radio and checks later in
// silence. With updates switched off, ten days still lead to the silent check. Half an hour leads
// to neither.
const StartCase kStartCases[] = {
    {"FreshInstallation", 10 * 86400, true, true, true, false},
    {"OneWholeDayAgo", 86400 + 300, true, false, false, true},
    {"UpdatesOff", 10 * 86400, false, false, false, true},
    {"CheckedHalfAnHourAgo", 1800, true, false, false, false},
};

// gtest builds a new fixture for each row, so configuration and counters start fresh. The tests
// below that loop over cases share one fixture and must set these values again in each round.
class StartDecisionTest : public MainWindowTest, public ::testing::WithParamInterface<StartCase> {};
} // namespace

// What the start sequence handed to the application, counted on the UI thread.
struct HandedOver {
    int UserDbs = 0;
    int Directories = 0;
    explicit HandedOver(TfrmMain& w) {
        QObject::connect(&w.StartSequence(), &TStartSequence::UserDbReady, &w,
                         [this] { ++UserDbs; });
        QObject::connect(&w.StartSequence(), &TStartSequence::DirectoryReady, &w,
                         [this] { ++Directories; });
    }
};

TEST_P(StartDecisionTest, TakesThePathTheLastCheckCallsFor) {
    const StartCase& c = GetParam();
    Cfg->FLastUpdateCheck = FNow.addSecs(-c.lastCheckSecsAgo);
    Cfg->FCheckForUpdates = c.checkForUpdates;
    Cfg->FInitialStart = c.initialStart;
    auto w = MakeWindow();
    const HandedOver handed(*w);
    bool finished = false;
    QObject::connect(w.get(), &TfrmMain::StartFinished, [&] { finished = true; });
    w->show();
    NamedChild<QTimer>(*w, "MainTimer")->stop(); // ticks are driven by hand below
    ASSERT_TRUE(WaitFor([&] { return finished; }));

    EXPECT_EQ(Checker->Calls, c.expectUpdateFirst ? 1 : 0);
    if (c.expectUpdateFirst) {
        EXPECT_TRUE(Checker->LastWithMsg) << "the start check may ask the listener";
    }
    EXPECT_FALSE(Cfg->FInitialStart);
    EXPECT_EQ(Cfg->FVeryInitialStart, c.initialStart);
    EXPECT_EQ(*Emptied, c.initialStart ? 1 : 0);
    EXPECT_EQ(handed.UserDbs, 1);
    EXPECT_EQ(handed.Directories, 1);
    EXPECT_TRUE(w->FrameStand().IsVisible(TFrameSlot::Radio));
    EXPECT_FALSE(NamedChild<QWidget>(*w, "LoadIndi")->isVisible());

    const int before = Checker->Calls;
    for (int tick = 1; tick <= 3; ++tick)
        w->MainTimerTimer();
    EXPECT_EQ(Checker->Calls, before) << "nothing before the fourth tick";
    w->MainTimerTimer();
    w->MainTimerTimer();
    if (c.expectDelayedCheck) {
        ASSERT_TRUE(WaitFor([&] { return Checker->Calls == before + 1; }));
        EXPECT_FALSE(Checker->LastWithMsg) << "the delayed check never asks";
    } else {
        WaitFor([] { return false; }, 100);
        EXPECT_EQ(Checker->Calls, before);
    }
}

// The case name becomes the end of the test's name, as in ".../UpdatesOff", so gtest allows only
// letters, digits and underscores in it.
INSTANTIATE_TEST_SUITE_P(Paths, StartDecisionTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& p) { return std::string(p.param.name); });

namespace {
// The least a wizard screen needs, plus a record of how it was set up: the argument of InitWizard
// and the number of CreateTags calls.
class TTestWizard : public TWizardFrame {
public:
    explicit TTestWizard(QWidget* parent) : TWizardFrame(parent) { resize(200, 200); }
    void InitWizard(bool initial) override { Initial = initial; }
    void CreateTags() override { ++TagsCreated; }
    bool IsInitialRun() const override { return Initial; }
    void StopBuild() override {}
    bool Initial = false;
    int TagsCreated = 0;
};
} // namespace

// WizardShown is used up only when the wizard screen really comes; without one the start goes
// on to the radio and the flag waits for a version that has it.
TEST_F(MainWindowTest, WizardFlagIsSetOnlyWhenTheWizardIsShown) {
    for (bool wizardExists : {false, true}) {
        SCOPED_TRACE(wizardExists ? "with a wizard screen" : "without a wizard screen");
        Cfg->FWizardShown = false;
        Cfg->FLastUpdateCheck = FNow;
        Cfg->SaveCount = 0;
        auto w = MakeWindow();
        if (wizardExists)
            w->FrameStand().SetFactory(TFrameSlot::RadioWizard,
                                       [](QWidget* p) { return new TTestWizard(p); });
        bool finished = false;
        QObject::connect(w.get(), &TfrmMain::StartFinished, [&] { finished = true; });
        w->show();
        ASSERT_TRUE(WaitFor([&] { return finished; }));
        EXPECT_EQ(Cfg->FWizardShown, wizardExists);
        EXPECT_EQ(Cfg->FSavedWizardShown, wizardExists);
        EXPECT_EQ(w->FrameStand().IsVisible(TFrameSlot::RadioWizard), wizardExists);
        EXPECT_EQ(w->FrameStand().IsVisible(TFrameSlot::Radio), !wizardExists);
        if (wizardExists) {
            auto* wizard =
                static_cast<TTestWizard*>(w->FrameStand().Frame(TFrameSlot::RadioWizard));
            EXPECT_TRUE(wizard->Initial);
            EXPECT_EQ(wizard->TagsCreated, 1);
        }
    }
}

// app.ini is there but unreadable: its defaults (first start, no wizard yet) are no news about
// the installation. The library is not emptied, nothing is saved, the listener is told once.
TEST_F(MainWindowTest, UnreadableConfigurationIsNoFirstStart) {
    Cfg->FConfigProblem = "Your settings file\n/home/x/app.ini\nexists but cannot be read.";
    // On their own these two values would empty the library and bring up the wizard. The problem
    // text above must outweigh them.
    Cfg->FInitialStart = true;
    Cfg->FWizardShown = false;
    Cfg->FLastUpdateCheck = FNow;
    auto w = MakeWindow();
    bool finished = false;
    QObject::connect(w.get(), &TfrmMain::StartFinished, [&] { finished = true; });
    w->show();
    ASSERT_TRUE(WaitFor([&] { return finished; }));
    // The box may open after StartFinished, so it is waited for separately.
    ASSERT_TRUE(WaitFor([&] { return w->findChild<QMessageBox*>("ConfigProblemBox"); }));
    EXPECT_EQ(w->findChildren<QMessageBox*>("ConfigProblemBox").size(), 1);
    EXPECT_EQ(w->findChild<QMessageBox*>("ConfigProblemBox")->text(), Cfg->FConfigProblem);
    EXPECT_EQ(*Emptied, 0);
    EXPECT_EQ(Cfg->SaveCount, 0);
    EXPECT_FALSE(Cfg->FVeryInitialStart);
    EXPECT_TRUE(w->FrameStand().IsVisible(TFrameSlot::Radio));
}

TEST_F(MainWindowTest, WithoutAHintScreenTheXmasFlagStaysUnused) {
    // The day, 5 starts and 20 seconds of play all meet the limits in kXmasCases below. What
    // differs from the rows that show the hint is that no ShowXmasHint is set here.
    FNow = QDateTime(QDate(2026, 12, 1), QTime(18, 0));
    Cfg->FTotalStarts = 5;
    auto w = MakeWindow();
    // The window is not shown in this test, so no start runs; this call tells the sequence that
    // the update check is done.
    w->StartSequence().MarkUpdatesChecked();
    for (int sec = 0; sec < 20; ++sec)
        w->GetFS_Radio()->Stats().PlaySecondTick();
    for (int tick = 0; tick < 3; ++tick)
        w->MainTimerTimer();
    EXPECT_FALSE(Cfg->FHintXMAS_Shown);
    EXPECT_EQ(Cfg->SaveCount, 0);
}

// Creating the modules probes servers for a long time: the window must keep answering.
TEST_F(MainWindowTest, ModulesAreCreatedOnAWorkerInBothPaths) {
    for (bool updateFirst : {true, false}) {
        SCOPED_TRACE(updateFirst ? "update first" : "direct");
        Cfg->FLastUpdateCheck = updateFirst ? FNow.addDays(-10) : FNow;
        auto release = std::make_shared<std::atomic_bool>(false);
        auto creatorThread = std::make_shared<std::atomic<QThread*>>(nullptr);
        TMainServices s = Services();
        s.OpenDirectory = [release, creatorThread] {
            *creatorThread = QThread::currentThread();
            while (!*release)
                QThread::msleep(5);
        };
        auto w = MakeWindow(s);
        bool finished = false;
        QObject::connect(w.get(), &TfrmMain::StartFinished, [&] { finished = true; });
        w->show();
        ASSERT_TRUE(WaitFor([&] { return creatorThread->load() != nullptr; }));
        bool uiAnswered = false;
        QTimer::singleShot(0, [&] { uiAnswered = true; });
        EXPECT_TRUE(WaitFor([&] { return uiAnswered; }, 2000));
        if (updateFirst) {
            EXPECT_TRUE(NamedChild<QWidget>(*w, "LoadIndi")->isVisibleTo(w.get()));
            EXPECT_EQ(NamedChild<QLabel>(*w, "LabelIndi")->text(), "connecting...");
        } else {
            // User.sdb was read while the window was built: the stations do not wait for it.
            EXPECT_TRUE(w->FrameStand().IsVisible(TFrameSlot::Radio));
            EXPECT_FALSE(NamedChild<QWidget>(*w, "LoadIndi")->isVisibleTo(w.get()));
        }
        EXPECT_NE(creatorThread->load(), QThread::currentThread());
        *release = true;
        ASSERT_TRUE(WaitFor([&] { return finished; }));
        EXPECT_TRUE(w->FrameStand().IsVisible(TFrameSlot::Radio));
    }
}

// The rows the listener sees first are read by the start's worker while the window paints, and
// the radio screen shows what it read instead of reading User.sdb again on the UI thread.
namespace {
// A user database with one category of one station, which says on which thread it was read.
struct ViewDb : FakeUserDb {
    using FakeUserDb::FakeUserDb;
    // The window owns the database, so the test keeps its own share of this to read the thread
    // afterwards.
    std::shared_ptr<std::atomic<QThread*>> ReadOn;
    std::optional<Store::FirstLibraryView> View;
    // Called on the worker. The station's categoryId matches the category's id 7, which places the
    // row in the one category there is.
    void ReadFirstLibraryView() override {
        Store::CategoryRow cat;
        cat.id = 7;
        cat.name = QStringLiteral("Read ahead");
        Store::StationRow station;
        station.id = 70;
        station.categoryId = 7;
        station.name = QStringLiteral("Worker FM");
        View = Store::FirstLibraryView{{cat}, {station}};
        *ReadOn = QThread::currentThread();
    }
    // Hands the rows out once: exchange leaves nullopt behind, so a second call finds nothing.
    std::optional<Store::FirstLibraryView> TakeFirstLibraryView() override {
        return std::exchange(View, std::nullopt);
    }
};

// What the window showed when its first paint event came.
class TFirstPaintProbe : public QObject {
public:
    explicit TFirstPaintProbe(TfrmMain& window) : FWindow(window) {
        window.installEventFilter(this);
    }
    bool Seen = false;
    bool RadioVisible = false;
    bool BusyVisible = false;
    bool HasIcon = false;
    int Rows = -1;
    std::function<void()> AtPaint; // runs inside the first paint

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Paint || Seen)
            return false;
        Seen = true;
        RadioVisible = FWindow.FrameStand().IsVisible(TFrameSlot::Radio);
        BusyVisible = NamedChild<QWidget>(FWindow, "LoadIndi")->isVisible();
        HasIcon = !FWindow.windowIcon().isNull();
        Rows = FWindow.GetFS_Radio()->Library()->Model()->rowCount();
        if (AtPaint)
            AtPaint();
        return false;
    }

private:
    TfrmMain& FWindow;
};
} // namespace

TEST_F(MainWindowTest, TheFirstLibraryViewIsReadOnTheWorkerAndShownByTheRadioScreen) {
    Cfg->FLastUpdateCheck = FNow;
    auto readOn = std::make_shared<std::atomic<QThread*>>(nullptr);
    TMainServices s = Services();
    // The lambda takes a copy, so the worker does not reach into the fixture through this.
    auto emptied = Emptied;
    s.CreateUserDb = [emptied, readOn]() -> std::unique_ptr<IUserDatabase> {
        auto db = std::make_unique<ViewDb>(emptied);
        db->ReadOn = readOn;
        return db;
    };
    auto w = MakeWindow(s);
    bool finished = false;
    QObject::connect(w.get(), &TfrmMain::StartFinished, [&] { finished = true; });
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }));
    ASSERT_TRUE(w->FrameStand().IsVisible(TFrameSlot::Radio));
    // Not null proves that the view was read at all; the next line proves that it was not read on
    // the UI thread.
    EXPECT_NE(readOn->load(), nullptr);
    EXPECT_NE(readOn->load(), QThread::currentThread());
    const TStationListModel* shown = w->GetFS_Radio()->Library()->Model();
    ASSERT_EQ(shown->rowCount(), 1);
    // Only ViewDb's view contains this name, so the row on screen is the one the worker read.
    EXPECT_EQ(shown->Item(0).Title, QStringLiteral("Worker FM"));
}

// Five directory servers that take the connection and never answer: each probe would hold the
// start for seconds. The radio screen comes first, and closing the window abandons the probe.
TEST_F(MainWindowTest, RadioScreenComesBeforeTheDirectoryServerIsChosen) {
    Cfg->FLastUpdateCheck = FNow;
    std::vector<std::unique_ptr<QTcpServer>> holes;
    QStringList servers;
    int connections = 0;
    for (int i = 0; i < 5; ++i) {
        holes.push_back(std::make_unique<QTcpServer>());
        ASSERT_TRUE(holes.back()->listen(QHostAddress::LocalHost));
        QObject::connect(holes.back().get(), &QTcpServer::newConnection,
                         [&connections] { ++connections; });
        servers << QStringLiteral("127.0.0.1:%1").arg(holes.back()->serverPort());
    }
    TMainServices s = Services();
    auto directory = std::make_shared<std::unique_ptr<TDirectoryService>>();
    s.OpenDirectory = [servers, directory] {
        TDirectorySettings settings;
        settings.RadioServerList = servers;
        settings.DefaultRadioServer = servers.first();
        settings.InternetPresent = [] { return true; };
        *directory = CreateDirectoryService(settings, nullptr);
    };
    auto w = MakeWindow(s);
    bool finished = false;
    QObject::connect(w.get(), &TfrmMain::StartFinished, [&] { finished = true; });
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }));
    EXPECT_TRUE(w->FrameStand().IsVisible(TFrameSlot::Radio));
    ASSERT_NE(*directory, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return connections >= 1; }));
    EXPECT_FALSE((*directory)->ServerChosen());

    w.reset();
    directory->reset();
    QCoreApplication::processEvents(); // counts connections that arrived meanwhile
    EXPECT_LT(connections, 5) << "closing waited for the remaining probes";
}

// A start that fails before the stations are on screen leaves the home frame; a directory that
// fails once they are (User.sdb read while the window was built) leaves them there.
TEST_F(MainWindowTest, AFailedStartLeavesTheHomeFrameUnlessTheStationsAreOnScreen) {
    const struct {
        const char* name;
        bool updateFirst;
        bool userDbFails;
        bool expectRadio;
    } cases[] = {
        {"user database fails", false, true, false},
        {"directory fails after an update check", true, false, false},
        {"directory fails after the stations", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cfg->FLastUpdateCheck = c.updateFirst ? FNow.addDays(-10) : FNow;
        TMainServices s = Services();
        if (c.userDbFails)
            s.CreateUserDb = []() -> std::unique_ptr<IUserDatabase> {
                throw std::runtime_error("User.sdb cannot be opened");
            };
        else
            s.OpenDirectory = [] { throw std::runtime_error("no directory server answers"); };
        auto w = MakeWindow(s);
        const HandedOver handed(*w);
        if (!c.updateFirst && !c.userDbFails) { // the stations are there when the start begins
            ASSERT_TRUE(WaitFor([&] { return w->StartSequence().UserDbReadAhead(); }));
        }
        bool finished = false;
        QObject::connect(w.get(), &TfrmMain::StartFinished, [&] { finished = true; });
        w->show();
        ASSERT_TRUE(WaitFor([&] { return finished; }));
        EXPECT_EQ(w->FrameStand().IsVisible(TFrameSlot::Radio), c.expectRadio);
        if (!c.expectRadio) {
            EXPECT_TRUE(w->FrameStand().IsVisible(TFrameSlot::Home));
        }
        EXPECT_FALSE(NamedChild<QWidget>(*w, "LoadIndi")->isVisible());
        EXPECT_EQ(handed.Directories, 0);
    }
}

// A returning listener's direct start opens User.sdb and reads the first rows on a worker while
// the window is still being built: the window's very first frame is the radio screen with them.
TEST_F(MainWindowTest, AReturningListenersStationsAreInTheWindowsFirstFrame) {
    Cfg->FLastUpdateCheck = FNow;
    auto readOn = std::make_shared<std::atomic<QThread*>>(nullptr);
    // Counts on the worker how often the database is opened, hence atomic.
    auto opened = std::make_shared<std::atomic_int>(0);
    TMainServices s = Services();
    auto emptied = Emptied;
    s.CreateUserDb = [emptied, readOn, opened]() -> std::unique_ptr<IUserDatabase> {
        ++*opened;
        auto db = std::make_unique<ViewDb>(emptied);
        db->ReadOn = readOn;
        return db;
    };
    auto w = MakeWindow(s);
    // Reading begins while the window is built. Waiting for it before show() fixes the order;
    // otherwise the first frame could be painted before the rows are there.
    ASSERT_TRUE(WaitFor([&] { return w->StartSequence().UserDbReadAhead(); }))
        << "read before the window is shown";
    EXPECT_NE(readOn->load(), QThread::currentThread());
    TFirstPaintProbe firstPaint(*w);
    bool finished = false;
    QObject::connect(w.get(), &TfrmMain::StartFinished, [&] { finished = true; });
    w->show();
    ASSERT_TRUE(WaitFor([&] { return finished; }));
    ASSERT_TRUE(firstPaint.Seen);
    EXPECT_TRUE(firstPaint.RadioVisible);
    EXPECT_EQ(firstPaint.Rows, 1);
    EXPECT_FALSE(firstPaint.BusyVisible);
    // The start must take over the database that was opened ahead and not open a second one.
    EXPECT_EQ(opened->load(), 1);
}

// Opening the directory and logging in load the TLS libraries and busy a core: a returning
// listener's start draws the stations first and goes to the network after that frame.
TEST_F(MainWindowTest, TheStartGoesToTheNetworkAfterTheStationsFirstFrame) {
    Cfg->FLastUpdateCheck = FNow;
    auto opened = std::make_shared<std::atomic_bool>(false);
    TMainServices s = Services();
    s.OpenDirectory = [opened] { *opened = true; };
    auto emptied = Emptied;
    auto readOn = std::make_shared<std::atomic<QThread*>>(nullptr);
    s.CreateUserDb = [emptied, readOn]() -> std::unique_ptr<IUserDatabase> {
        auto db = std::make_unique<ViewDb>(emptied);
        db->ReadOn = readOn;
        return db;
    };
    auto w = MakeWindow(s);
    ASSERT_TRUE(WaitFor([&] { return w->StartSequence().UserDbReadAhead(); }));
    TFirstPaintProbe firstPaint(*w);
    bool openedBeforeTheFrame = false;
    firstPaint.AtPaint = [opened, &openedBeforeTheFrame] {
        QThread::msleep(300); // ample time for a worker started before the frame
        openedBeforeTheFrame = opened->load();
    };
    bool finished = false;
    QObject::connect(w.get(), &TfrmMain::StartFinished, [&] { finished = true; });
    w->show();
    ASSERT_TRUE(WaitFor([&] { return finished; }));
    ASSERT_TRUE(firstPaint.Seen);
    EXPECT_EQ(firstPaint.Rows, 1);
    EXPECT_FALSE(openedBeforeTheFrame);
    EXPECT_TRUE(opened->load());
}

// The system draws the window's icon at four sizes from its SVG: that waits for the first frame.
// The application takes the same icon, so its dialogs and the tray show it too.
TEST_F(MainWindowTest, TheWindowGetsItsIconAfterItsFirstFrame) {
    QApplication::setWindowIcon(QIcon()); // as at a real start, whatever ran before here
    Cfg->FLastUpdateCheck = FNow;
    auto w = MakeWindow();
    TFirstPaintProbe firstPaint(*w);
    QSignalSpy iconChanges(w.get(), &QWidget::windowIconChanged);
    w->show();
    ASSERT_TRUE(WaitFor([&] { return firstPaint.Seen; }));
    // windowIcon() falls back to the application's icon, so this check means something only
    // because that icon was cleared at the top.
    EXPECT_FALSE(firstPaint.HasIcon);
    EXPECT_TRUE(WaitFor([&] { return !w->windowIcon().isNull(); }));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // One change is expected although the window and the application both receive the icon.
    EXPECT_EQ(iconChanges.count(), 1);
}

// Read ahead only where nothing can change the library or the settings first: never on a first
// start (which empties the library), with an unreadable app.ini, or before an update check.
// Whatever the path, User.sdb is opened once.
TEST_F(MainWindowTest, OnlyADirectReturningStartReadsUserDbAhead) {
    const struct {
        const char* name;
        bool initialStart;
        bool configUnreadable;
        bool updateDue;
        bool expectAhead;
    } cases[] = {
        {"returning, direct", false, false, false, true},
        {"first start", true, false, false, false},
        {"unreadable app.ini", false, true, false, false},
        {"update check due", false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cfg->FInitialStart = c.initialStart;
        Cfg->FConfigProblem = c.configUnreadable ? QStringLiteral("cannot be read") : QString();
        Cfg->FLastUpdateCheck = c.updateDue ? FNow.addDays(-10) : FNow;
        auto opened = std::make_shared<std::atomic_int>(0);
        TMainServices s = Services();
        auto emptied = Emptied;
        s.CreateUserDb = [emptied, opened] {
            ++*opened;
            return std::make_unique<FakeUserDb>(emptied);
        };
        auto w = MakeWindow(s);
        const HandedOver handed(*w);
        WaitFor([&] { return opened->load() > 0; }, 300);
        EXPECT_EQ(opened->load(), c.expectAhead ? 1 : 0);
        bool finished = false;
        QObject::connect(w.get(), &TfrmMain::StartFinished, [&] { finished = true; });
        w->show();
        ASSERT_TRUE(WaitFor([&] { return finished; }));
        EXPECT_EQ(opened->load(), 1);
        EXPECT_EQ(handed.UserDbs, 1);
    }
}

// User.sdb still opening when the start begins: the busy indicator shows, the window answers,
// and the start takes the database the window's worker opens instead of opening another.
TEST_F(MainWindowTest, AUserDbStillOpeningWhenTheStartBeginsIsWaitedForOnTheWorker) {
    Cfg->FLastUpdateCheck = FNow;
    auto release = std::make_shared<std::atomic_bool>(false);
    auto opened = std::make_shared<std::atomic_int>(0);
    TMainServices s = Services();
    auto emptied = Emptied;
    s.CreateUserDb = [emptied, release, opened] {
        ++*opened;
        while (!*release)
            QThread::msleep(5);
        return std::make_unique<FakeUserDb>(emptied);
    };
    auto w = MakeWindow(s);
    bool finished = false;
    QObject::connect(w.get(), &TfrmMain::StartFinished, [&] { finished = true; });
    w->show();
    ASSERT_TRUE(
        WaitFor([&] { return NamedChild<QLabel>(*w, "LabelIndi")->text() == "connecting..."; }));
    bool uiAnswered = false;
    QTimer::singleShot(0, [&] { uiAnswered = true; });
    EXPECT_TRUE(WaitFor([&] { return uiAnswered; }, 2000));
    EXPECT_TRUE(NamedChild<QWidget>(*w, "LoadIndi")->isVisibleTo(w.get()));
    *release = true;
    ASSERT_TRUE(WaitFor([&] { return finished; }));
    EXPECT_TRUE(w->FrameStand().IsVisible(TFrameSlot::Radio));
    EXPECT_EQ(opened->load(), 1);
}

TEST_F(MainWindowTest, FailedLoginAtStartIsShownAfterTheRadioFrame) {
    const struct {
        bool useFrontApi;
        bool hasAccount;
        bool expectBox;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases) {
        Cfg->FLastUpdateCheck = FNow;
        Cfg->FUseFrontApi = c.useFrontApi;
        Cfg->FHasAccount = c.hasAccount;
        TMainServices s = Services();
        s.Account = std::make_shared<FakeAccount>("wrong password");
        auto w = MakeWindow(s);
        bool finished = false;
        QObject::connect(w.get(), &TfrmMain::StartFinished, [&] { finished = true; });
        w->show();
        ASSERT_TRUE(WaitFor([&] { return finished; }));
        QCoreApplication::processEvents();
        auto* box = w->findChild<QMessageBox*>("LoginFailedBox");
        EXPECT_EQ(box != nullptr, c.expectBox) << c.useFrontApi << c.hasAccount;
        if (box) {
            EXPECT_EQ(box->text(), "Login failed:\r\nwrong password");
        }
        EXPECT_TRUE(w->FrameStand().IsVisible(TFrameSlot::Radio));
    }
}

TEST(ChristmasTime, CoversTwentySixthOfNovemberToTwentySixthOfDecember) {
    // Both ends are tested with the day beside them, and 30 November with 1 December covers the
    // change of month. 26 October has the right day in the wrong month, and 1 January lies past
    // the change of year.
    const struct {
        QDate day;
        bool xmas;
    } cases[] = {
        {{2026, 11, 25}, false}, {{2026, 11, 26}, true},  {{2026, 11, 30}, true},
        {{2026, 12, 1}, true},   {{2026, 12, 26}, true},  {{2026, 12, 27}, false},
        {{2027, 1, 1}, false},   {{2026, 10, 26}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TfrmMain::ChristmasTime(c.day), c.xmas) << c.day.toString().toStdString();
}

namespace {
// playSecs becomes that many calls of PlaySecondTick, and day becomes the fixture's clock at
// 18:00.
struct XmasCase {
    const char* name;
    QDate day;
    int playSecs;
    int totalStarts;
    bool shownBefore;
    bool expectShown;
};
// Ten seconds of play and three starts are just enough: the rows with 9 seconds or 2 starts each
// miss by one and show nothing.
const XmasCase kXmasCases[] = {
    {"FirstDay", {2026, 11, 26}, 10, 3, false, true},
    {"DayBefore", {2026, 11, 25}, 10, 3, false, false},
    {"LastDay", {2026, 12, 26}, 10, 3, false, true},
    {"DayAfter", {2026, 12, 27}, 10, 3, false, false},
    {"PlayedTooShort", {2026, 12, 1}, 9, 3, false, false},
    {"TooFewStarts", {2026, 12, 1}, 10, 2, false, false},
    {"AlreadyShownThisYear", {2026, 12, 1}, 10, 3, true, false},
};
class XmasHintTest : public MainWindowTest, public ::testing::WithParamInterface<XmasCase> {};
} // namespace

TEST_P(XmasHintTest, ShowsTheHintOnceWhenEverythingHolds) {
    const XmasCase& c = GetParam();
    FNow = QDateTime(c.day, QTime(18, 0));
    Cfg->FTotalStarts = c.totalStarts;
    Cfg->FHintXMAS_Shown = c.shownBefore;
    int shown = 0;
    TMainServices s = Services();
    s.ShowXmasHint = [&] { ++shown; };
    auto w = MakeWindow(s);
    w->StartSequence().MarkUpdatesChecked();
    for (int sec = 0; sec < c.playSecs; ++sec)
        w->GetFS_Radio()->Stats().PlaySecondTick();
    for (int tick = 0; tick < 3; ++tick)
        w->MainTimerTimer();
    EXPECT_EQ(shown, c.expectShown ? 1 : 0);
    if (c.expectShown) {
        // Starting the offer does not spend the year's flag; the shown hint does.
        EXPECT_FALSE(Cfg->FHintXMAS_Shown);
        EXPECT_FALSE(
            NamedChild<QWidget>(*w->GetFS_Radio(), "LayoutAd")->isVisibleTo(w->GetFS_Radio()));
    }
}

INSTANTIATE_TEST_SUITE_P(Days, XmasHintTest, ::testing::ValuesIn(kXmasCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(StartGeometry, ScreenHeightDecidesSizeAndTop) {
    // A height of 800 still gets the small window, 420 by 650 with its top at 20. From 801 on it
    // is 420 by 720 with its top at 50.
    EXPECT_EQ(TfrmMain::StartGeometry(800), QRect(50, 20, 420, 650));
    EXPECT_EQ(TfrmMain::StartGeometry(801), QRect(50, 50, 420, 720));
}

TEST_F(MainWindowTest, WindowTakesTheStartGeometry) {
    for (int h : {800, 801}) {
        TMainServices s = Services();
        s.ScreenHeightOverride = h;
        auto w = MakeWindow(s);
        EXPECT_EQ(w->size(), TfrmMain::StartGeometry(h).size()) << h;
        EXPECT_EQ(w->minimumSize(), QSize(300, 250)) << h;
        EXPECT_EQ(w->windowTitle(), "Vyrenta FM");
    }
}

// The window opens at its designed size and the listener's window manager takes it from
// there: larger, maximised, and down to the designed minimum, never below.
TEST_F(MainWindowTest, WindowResizesAndMaximisesDownToItsMinimum) {
    auto w = MakeWindow();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    for (const QSize size : {QSize(1280, 900), QSize(1920, 1080), QSize(420, 720)}) {
        w->resize(size);
        EXPECT_TRUE(WaitFor([&] { return w->size() == size; })) << size.width();
    }
    w->resize(100, 100);
    EXPECT_TRUE(WaitFor([&] { return w->size() == QSize(300, 250); })) << w->width();
}

// The start's own update check counts from the moment it begins: however long it takes, the
// once-a-second timer starts no second check beside it.
TEST_F(MainWindowTest, ASlowStartCheckIsNotJoinedByADelayedOne) {
    struct SlowChecker : IUpdateChecker {
        int Calls = 0;
        TDone Pending;
        void DownloadUpdateInfo(bool, TDone done) override {
            ++Calls;
            Pending = std::move(done);
        }
    };
    auto checker = std::make_shared<SlowChecker>();
    Cfg->FLastUpdateCheck = FNow.addDays(-10);
    TMainServices s = Services();
    s.UpdateChecker = checker;
    auto w = MakeWindow(s);
    bool finished = false;
    QObject::connect(w.get(), &TfrmMain::StartFinished, [&] { finished = true; });
    w->show();
    NamedChild<QTimer>(*w, "MainTimer")->stop(); // ticks are driven by hand below
    ASSERT_TRUE(WaitFor([&] { return checker->Calls == 1; }));
    for (int tick = 1; tick <= 6; ++tick)
        w->MainTimerTimer();
    checker->Pending(TUpdateCheckResult::Failed);
    ASSERT_TRUE(WaitFor([&] { return finished; }));
    EXPECT_EQ(checker->Calls, 1);
}
