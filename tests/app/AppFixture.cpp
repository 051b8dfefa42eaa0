/*
 * Builds a throwaway data folder, fills it with settings and library rows, starts the application
 * on it and drives its window with simulated mouse input. SetUp comes first because it fills
 * Options, from which the writing helpers and Start take their paths. Library rows and update
 * settings are written before Start, so that the application finds them when it is built. The
 * helpers that look for widgets go through App and need it alive, that is, between Start and
 * TearDown. A failed ASSERT in a helper ends that helper alone; the test body goes on unless it
 * checks.
 */
#include "AppFixture.h"

#include "NamedChild.h"
#include "core/config/AppCfg.h"
#include "core/config/SecretStore.h"
#include "core/config/Settings.h"
#include "core/library/TStationListModel.h"
#include "core/log/VyrDebug.h"
#include "core/store/StoreLibrary.h"
#include "core/store/StoreSongs.h"
#include "core/store/TDMUser.h"
#include "ui/FrameStand.h"
#include "ui/ModuleAdapters.h"
#include "ui/frames/FrameHome.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/search/TFrameSearchResults.h"
#include "ui/frames/side/TFrameSlide.h"
#include "ui/frmMain.h"
#include "ui/widgets/TDisplayLabel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <cstdio>

void AppFixture::SetUp() {
    ASSERT_TRUE(Home.isValid());
    // The log is off until the application switches it on, as in a process of its own: the
    // fixture's own set-up is not logged, and each start has the whole flood allowance.
    VyrDebug::ResetForTests();
    // The variable has to hold the number 1; unset or not a number reads as 0 and leaves the
    // observer out.
    if (qEnvironmentVariableIntValue("VYRENTA_LOG_STDERR") == 1)
        VyrDebug::SetLineObserver(
            [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); });
    // No directory server is reachable: a refused port answers at once.
    qputenv("VYRENTA_RADIO_SERVER", "127.0.0.1:9");
    InstallRecordingOpener();
    AppInit();
    Options.HomePath = Home.path();
    Options.HomeOverridden = true;
    // The secret store's path lies below the temporary folder, so what it writes there goes away
    // with Home.
    Options.Secrets = std::make_shared<SodiumFileSecretStore>(Home.filePath("VyrentaFM"));
    // An installation that has been through its first start already.
    TDM dm(Options);
    // Set before SaveCfg, so that the saved configuration already carries these values when Start
    // loads the folder.
    AppCfg().InitialStart = false;
    AppCfg().WizardShown = true;
    AppCfg().LastUpdateCheck = QDateTime::currentDateTime();
    ASSERT_TRUE(dm.SaveCfg());
}

void AppFixture::TearDown() {
    // The application goes first, while its data folder and the opener's folder still exist; both
    // are members and are removed only after TearDown.
    App.reset();
    AppInit();
    // The environment belongs to the whole process: without this, later tests in it would search a
    // folder that has been removed.
    qputenv("PATH", FPathBefore);
}

void AppFixture::InstallRecordingOpener() {
    ASSERT_TRUE(FOpenerDir.isValid());
    const QString opener = FOpenerDir.filePath("xdg-open");
    QFile script(opener);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // One write per call, so that calls at the same moment each keep a line of their own.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" +
                 FOpenerDir.filePath("opened.txt").toUtf8() + "'\n");
    // Closing flushes the script to disk before anything can run it.
    script.close();
    // Without the execute bit the search along PATH would pass this file over and go on to the
    // desktop's own opener.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    FPathBefore = qgetenv("PATH");
    // PATH is searched from left to right, so this folder wins over an installed xdg-open, while
    // other programs are still found behind it.
    qputenv("PATH", FOpenerDir.path().toUtf8() + ':' + FPathBefore);
}

// The result of the wait is dropped on purpose: after a timeout the caller gets the shorter list
// and its own check fails. With atLeast 0 the condition holds at once and just the 400 ms pause
// remains, which is how a test shows that nothing was opened.
QStringList AppFixture::OpenedUrls(qsizetype atLeast) const {
    auto read = [this] {
        QFile file(FOpenerDir.filePath("opened.txt"));
        // The script creates the file with its first call; no file therefore means no call yet,
        // not an error.
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    };
    (void)QTest::qWaitFor([&] { return read().size() >= atLeast; }, 10000); // counted below
    QTest::qWait(400);
    return read();
}

// Opening for writing truncates, so a second call replaces the earlier lines. For example
// {"Homepage=x"} gives the two lines "[Config]" and "Homepage=x", each ended by CR LF.
void AppFixture::WriteUpdateConfig(const QStringList& configLines) {
    TDM dm(Options);
    QFile file(dm.LocalUpdFilename);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Config]\r\n" + configLines.join("\r\n").toUtf8() + "\r\n");
}

void AppFixture::StoreLibrary(const QString& category, const QString& streamUrl, int favCount,
                              const QString& pictureUrl) {
    TDM dm(Options);
    TSettings settings(&dm);
    auto db = CreateUserDatabase(settings);
    ASSERT_TRUE(db);
    // The category goes in first because the station row needs its id.
    const auto catId = Store::Categories::Insert(*db, category, 10, true);
    ASSERT_TRUE(catId);
    Store::StationRow station;
    station.categoryId = *catId;
    station.uuid = cStationUuid;
    station.name = "Loopback FM";
    station.urlStream = streamUrl;
    station.urlFavicon = pictureUrl;
    ASSERT_TRUE(Store::Stations::Insert(*db, station));
    // A favCount of 2 stores "Stored Artist - Song 0" and "Stored Artist - Song 1"; 0 stores none.
    for (int i = 0; i < favCount; ++i) {
        Store::FavSongRow song;
        song.songTitle = QString("Stored Artist - Song %1").arg(i);
        ASSERT_TRUE(Store::Favourites::Insert(*db, song));
    }
}

void AppFixture::AddCategories(const QStringList& names) {
    TDM dm(Options);
    TSettings settings(&dm);
    auto db = CreateUserDatabase(settings);
    ASSERT_TRUE(db);
    // Raised before use: the first name gets position 110, the second 120, behind the category
    // that StoreLibrary puts at 10.
    qint64 pos = 100;
    for (const QString& name : names)
        ASSERT_TRUE(Store::Categories::Insert(*db, name, pos += 10, true));
}

// Can be called again after App.reset(): Options and Home are unchanged, so the second application
// opens the same folder, as after a restart.
void AppFixture::Start() {
    TAppOptions options;
    options.DM = Options;
    options.OpenArguments = Arguments;
    options.Now = Now;
    options.WorkingDir = Home.path();
    options.ShowMessage = [this](const QString& text) { Messages.append(text); };
    App = BuildApplication(std::move(options));
    bool finished = false;
    // Connected before show(), so that a start sequence that finishes quickly is not missed.
    QObject::connect(&App->Window(), &TfrmMain::StartFinished, [&finished] { finished = true; });
    if (BeforeShow)
        BeforeShow();
    App->Window().show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 20000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&App->Window()));
}

void AppFixture::DoubleClickStation(int row) {
    auto* list = Find<QListView>("lb");
    ASSERT_TRUE(list);
    // Row 0 needs at least one row in the model. The wait for a non-empty rectangle follows
    // because the model can have the row before the view has laid it out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() > row; }, 5000));
    const QModelIndex index = list->model()->index(row, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->visualRect(index).isEmpty(); }, 5000));
    const QPoint at = list->visualRect(index).center();
    // Item views take the mouse on their viewport, and visualRect gives viewport coordinates, so
    // both clicks go there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void AppFixture::PlayFirstStation(const QString& title) {
    DoubleClickStation(0);
    auto* song = Find<TDisplayLabel>("LabelSong");
    ASSERT_TRUE(song);
    ASSERT_TRUE(QTest::qWaitFor([&] { return song->DisplayText() == title; }, 20000))
        << song->DisplayText().toStdString();
}

TFrameRadio* AppFixture::Radio() const {
    return App->Window().GetFS_Radio();
}

TLibraryControls AppFixture::LibraryUi() const {
    return TLibraryControls(*Radio()->Library());
}

TDMUser* AppFixture::Db() const {
    return App->UserStore();
}

void AppFixture::OpenSideMenu() {
    auto* button = Find<QToolButton>("BtnMenu");
    ASSERT_TRUE(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    auto* slide = Find<TFrameSlide>("FrameSlide");
    ASSERT_TRUE(slide && slide->isVisible());
}

void AppFixture::ClickMenuEntry(const QString& text) {
    auto* slide = Find<TFrameSlide>("FrameSlide");
    ASSERT_TRUE(slide);
    // An entry is named by its English text and found as the listener's language shows it.
    const QString shown = QCoreApplication::translate("TFrameSlide", text.toUtf8().constData());
    const auto items =
        NamedChild<QListWidget>(*slide, "lbslide")->findItems(shown, Qt::MatchExactly);
    // Exactly one match is required before first() is used; an empty result ends the helper here.
    ASSERT_EQ(items.size(), 1) << qPrintable(text);
    const QRect rect = NamedChild<QListWidget>(*slide, "lbslide")->visualItemRect(items.first());
    QTest::mouseClick(NamedChild<QListWidget>(*slide, "lbslide")->viewport(), Qt::LeftButton, {},
                      rect.center());
}

void AppFixture::ChooseMenuEntry(const QString& text) {
    OpenSideMenu();
    ClickMenuEntry(text);
}

TFrameSearchResults* AppFixture::ShownSearchResults() const {
    TFrameSearchResults* results = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            // Looked up again on each poll, because the frame may come into being only while
            // waiting; an empty slot gives null and the wait goes on.
            results = qobject_cast<TFrameSearchResults*>(
                App->Window().FrameStand().Frame(TFrameSlot::SearchResults));
            return results && results->isVisible() && results->Model()->rowCount() > 0;
        },
        30000);
    // After a timeout results may still point to a hidden or empty frame, so null is returned
    // instead.
    return shown ? results : nullptr;
}
