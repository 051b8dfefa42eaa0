// A new installation as the listener meets it: the welcome screen, the genre wizard, and a
// library of starter categories from the directory.
#include "AppFixture.h"
#include "FakeDirectoryServer.h"
#include "FakeRadioBrowser.h"
#include "FakeServerHost.h"
#include "FakeStreamHost.h"
#include "NamedChild.h"
#include "core/config/AppCfg.h"
#include "core/config/Settings.h"
#include "core/session/TRadioSession.h"
#include "core/store/StoreLibrary.h"
#include "core/util/NetworkTrust.h"
#include "ui/frames/firstrun/TFrameRadioWizard.h"
#include "ui/frames/firstrun/TFrameWelcome.h"
#include "ui/frames/radio/TFrameRadio.h"

#include <QInputDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using fakes::FaultKind;

namespace {

// Walks the application through its first start, and through later visits to the genre wizard,
// against a directory served from the test process. The fixture starts that directory before a
// test builds the application. A test then writes the configuration or a library, and Start()
// picks the screen from what it finds there, so anything stored has to come first. From then on
// widgets are found by name and clicked, and the outcome is read back from the database as well as
// from the screen. The one generous limit costs time only on failure, since qWaitFor returns as
// soon as its condition holds.
constexpr int kWaitMs = 60000;

class AppFirstRun : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Without the directory the wizard has nothing to build from, so a failed start ends the
        // test before its body runs.
        ASSERT_TRUE(FServer.Start());
    }

    // A data folder that has never been started.
    void MakeNewInstallation() {
        // InitialStart brings up the welcome screen, and WizardShown set to false leaves the
        // wizard still due. With InitialStart false as well, the start goes directly to the
        // wizard, as a later test shows.
        TDM dm(Options);
        AppCfg().InitialStart = true;
        AppCfg().WizardShown = false;
        UserCfg().CountryCode = QStringLiteral("DE");
        ASSERT_TRUE(dm.SaveCfg());
    }

    // Looked up on each call and null when there is no wizard, so it stays right after the
    // application has been torn down and started again.
    TFrameRadioWizard* Wizard() const { return Find<TFrameRadioWizard>("FrameRadioWizard"); }
    // The radio screen alone is not enough: while the wizard is still visible too, the change of
    // screens is not finished. A wizard that does not exist counts as hidden.
    bool RadioShown() const { return Radio()->isVisible() && !(Wizard() && Wizard()->isVisible()); }

    // Clicks follow the order of the wizard's buttons, not that of names. A name without a button
    // is passed over silently, and earlier picks stay as they are.
    void PickGenres(const QStringList& names) {
        for (QPushButton* button : Wizard()->GenreButtons())
            if (names.contains(button->text()))
                QTest::mouseClick(button, Qt::LeftButton);
    }

    // Names come in list position order, so comparing the whole list checks the order too.
    QStringList StoredCategories() const {
        QStringList names;
        for (const auto& c : Store::Categories::ByListPos(*Db()))
            names << c.name;
        return names;
    }

    // Takes the figure from the fake directory's own statistics, so the expected text follows the
    // generated data: a body with "countries": 42 gives "from 42 countries".
    QString CountriesText() const {
        const auto stats =
            QJsonDocument::fromJson(QByteArray::fromStdString(FServer.Directory->Stats().body));
        return QStringLiteral("from %1 countries").arg(stats.object().value("countries").toInt());
    }

    FakeDirectoryServer FServer{fakes::RadioBrowserData::Generate(7, 3000)};
};

} // namespace

TEST_F(AppFirstRun, WelcomeThenWizardThenALibraryOfStarterCategories) {
    MakeNewInstallation();
    Start();
    auto* welcome = Find<TFrameWelcome>("FrameWelcome");
    ASSERT_TRUE(welcome);
    ASSERT_TRUE(welcome->isVisible());
    EXPECT_TRUE(NamedChild<QLabel>(*welcome, "TitleText1")->text().startsWith("Welcome to "));
    // The directory's own figures once it has chosen its server.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return NamedChild<QLabel>(*welcome, "LabelInfo2")->text().contains(CountriesText());
        },
        kWaitMs))
        << qPrintable(NamedChild<QLabel>(*welcome, "LabelInfo2")->text());

    QTest::mouseClick(NamedChild<QPushButton>(*welcome, "BtnProceed"), Qt::LeftButton);
    ASSERT_TRUE(Wizard() && Wizard()->isVisible());
    // The wizard is already visible right after the click, while the welcome screen may take a
    // little longer to go, so only its leaving is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !welcome->isVisible(); }, kWaitMs));
    // The caption tells the two uses apart: "Start" on a first run, "Create" when the library
    // opens the wizard.
    EXPECT_EQ(NamedChild<QPushButton>(*Wizard(), "BtnStart")->text(), "Start");
    EXPECT_FALSE(Find<QWidget>("BtnBack")->isVisible()); // the first run leads on by itself

    // Two genres are not enough for a first library.
    PickGenres({"Jazz", "Rock"});
    QTest::mouseClick(NamedChild<QPushButton>(*Wizard(), "BtnStart"), Qt::LeftButton);
    EXPECT_EQ(Messages, QStringList({"Please select at least 3 genres."}));
    EXPECT_TRUE(Wizard()->isVisible());
    // Escape does not leave a first run either.
    QTest::keyClick(Wizard(), Qt::Key_Escape);
    EXPECT_TRUE(Wizard()->isVisible());

    // Jazz and Rock are still selected after the refusal, so one more genre reaches the three that
    // are needed.
    PickGenres({"Pop"});
    QTest::mouseClick(NamedChild<QPushButton>(*Wizard(), "BtnStart"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return RadioShown(); }, kWaitMs));

    // Pop was picked last and yet comes first: categories are stored in the order of the wizard's
    // list, not of the clicks.
    EXPECT_EQ(StoredCategories(), QStringList({"Pop", "Jazz", "Rock"}));
    for (const auto& c : Store::Categories::ByListPos(*Db()))
        EXPECT_FALSE(Store::Stations::ByCategory(*Db(), c.id).isEmpty()) << qPrintable(c.name);
    EXPECT_EQ(LibraryUi().lbCat->count(), 3);
    EXPECT_EQ(App->AppSettings().User().Metric_FirstTags, "Pop,Jazz,Rock");

    // The next start goes straight to the library.
    App.reset();
    // The first application is destroyed before the second is built, so what the new one shows
    // must come from the data folder and not from memory.
    Start();
    EXPECT_FALSE(Find<TFrameWelcome>("FrameWelcome"));
    EXPECT_FALSE(Wizard());
    EXPECT_TRUE(Radio()->isVisible());
    EXPECT_EQ(LibraryUi().lbCat->count(), 3);
}

// A playlist opened from the browser is often what starts a new installation: it plays once
// the listener is through the welcome screen and the wizard, and not lost behind them.
TEST_F(AppFirstRun, AnAddressGivenToANewInstallationPlaysWhenTheRadioScreenShows) {
    fakes::FakeStreamHost stream;
    stream.Add("/live", fakes::TitledStation("First Artist - First Song", 32000));
    MakeNewInstallation();
    // Set before Start(), as the application takes its arguments when it is built.
    Arguments = {stream.Url("/live")};
    Start();
    auto* welcome = Find<TFrameWelcome>("FrameWelcome");
    ASSERT_TRUE(welcome && welcome->isVisible());
    QTest::mouseClick(NamedChild<QPushButton>(*welcome, "BtnProceed"), Qt::LeftButton);
    ASSERT_TRUE(Wizard() && Wizard()->isVisible());
    // While the wizard is up, the address is held back entirely: the player is stopped and the
    // station has not even been asked.
    EXPECT_EQ(App->Session().State(), IStreamPlayer::EState::Stopped);
    EXPECT_EQ(stream.Requests("/live"), 0);

    PickGenres({"Jazz", "Rock", "Pop"});
    QTest::mouseClick(NamedChild<QPushButton>(*Wizard(), "BtnStart"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return RadioShown(); }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return App->Session().State() == IStreamPlayer::EState::Playing; }, kWaitMs));
    // One request: the change to the radio screen starts the waiting address once, not twice.
    EXPECT_EQ(stream.Requests("/live"), 1);
    // As with a typed address, the listener is asked for a name. The test turns the prompt down so
    // that no open dialog is left at its end.
    QInputDialog* prompt = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            prompt = App->Window().findChild<QInputDialog*>("InputDialogName");
            return prompt && prompt->isVisible();
        },
        kWaitMs));
    prompt->reject();
}

TEST_F(AppFirstRun, AStartBeforeTheWizardRanShowsItAndItIsUsedUpOnlyWhenShown) {
    TDM dm(Options);
    // Past the welcome screen but without a wizard run, which is a different state from a new
    // installation.
    AppCfg().InitialStart = false;
    AppCfg().WizardShown = false;
    ASSERT_TRUE(dm.SaveCfg());
    Start();
    ASSERT_TRUE(Wizard() && Wizard()->isVisible());
    EXPECT_EQ(NamedChild<QPushButton>(*Wizard(), "BtnStart")->text(), "Start");
    // The flag is set by showing the wizard; no genre has been picked and nothing built yet.
    EXPECT_TRUE(App->AppSettings().App().WizardShown);
}

TEST_F(AppFirstRun, TheLibraryOpensTheWizardAgainAndLeavingItKeepsWholeCategories) {
    // A stored category makes this a listener with a library, so the start leads to the radio
    // screen and the wizard has to be asked for.
    StoreLibrary("Mine", "http://127.0.0.1:9/none", 0);
    Start();
    auto* cats = LibraryUi().lbCat;
    ASSERT_EQ(cats->count(), 1);
    auto* list = Find<QWidget>("lb");
    // A widget has keyboard focus only in an active window, so the window is activated before the
    // list gets the focus and the W key that opens the wizard.
    App->Window().activateWindow();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_W);
    ASSERT_TRUE(Wizard() && Wizard()->isVisible());
    EXPECT_EQ(NamedChild<QPushButton>(*Wizard(), "BtnStart")->text(), "Create");

    // One genre is enough later on; searches are slow enough to leave while they run.
    FServer.Host.Faults().Set("/json/stations/search", {FaultKind::Delay, 300});
    PickGenres({"Jazz", "Pop"});
    QTest::mouseClick(NamedChild<QPushButton>(*Wizard(), "BtnStart"), Qt::LeftButton);
    // Two means Mine and Pop: the first genre is finished and Jazz is still being searched for,
    // which is the moment to leave.
    ASSERT_TRUE(QTest::qWaitFor([&] { return StoredCategories().size() == 2; }, kWaitMs));
    QTest::keyClick(Wizard(), Qt::Key_Escape);
    // Leaving shows the radio screen, but the build may still be winding down. The database is
    // read once Building() is false, when the unfinished category has been removed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return RadioShown() && !Wizard()->Building(); }, kWaitMs));

    // The category in progress was dropped whole; the one finished before stays with its
    // stations, and the library lists it.
    const QStringList stored = StoredCategories();
    EXPECT_EQ(stored.size(), 2);
    EXPECT_TRUE(stored.contains("Pop")); // built first: the genres go in list order
    EXPECT_FALSE(stored.contains("Jazz"));
    for (const auto& c : Store::Categories::ByListPos(*Db()))
        EXPECT_FALSE(Store::Stations::ByCategory(*Db(), c.id).isEmpty()) << qPrintable(c.name);
    // The list on screen may follow the database a little later, so it gets a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cats->count() == 2; }, kWaitMs));
}

TEST_F(AppFirstRun, AWizardRunWithoutAnAnswerFromTheDirectorySaysSo) {
    StoreLibrary("Mine", "http://127.0.0.1:9/none", 0);
    Start();
    auto* list = Find<QWidget>("lb");
    App->Window().activateWindow();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_W);
    ASSERT_TRUE(Wizard() && Wizard()->isVisible());

    // The fault is set before the build starts, so its searches are answered with 503.
    FServer.Host.Faults().Set("/json/stations/search", {FaultKind::Status, 503});
    PickGenres({"Jazz"});
    QTest::mouseClick(NamedChild<QPushButton>(*Wizard(), "BtnStart"), Qt::LeftButton);
    // With nothing built, the wizard still ends by itself and gives way to the radio screen; no
    // key is pressed here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return RadioShown() && !Wizard()->Building(); }, kWaitMs));
    // Comparing the whole list checks that there is exactly one message. Its wording comes from
    // the wizard's own function, given the one genre that failed.
    EXPECT_EQ(Messages, QStringList{TFrameRadioWizard::UnreachedText({"Jazz"})});
}
