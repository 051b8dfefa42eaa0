// The side menu and its screens as the application assembles them: a preference changed on the
// settings screen counts at once on the radio screen and survives a restart.
#include "AppFixture.h"
#include "FakeDirectoryServer.h"
#include "FakeRadioBrowser.h"
#include "FakeServerHost.h"
#include "NamedChild.h"
#include "core/config/Settings.h"
#include "core/log/VyrDebug.h"
#include "core/util/NetworkTrust.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/library/TRadioLibrary.h"
#include "ui/frames/side/TFrameAbout.h"
#include "ui/frames/side/TFrameDebug.h"
#include "ui/frames/side/TFrameSettings.h"
#include "ui/frames/side/TFrameSlide.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

namespace {

// Works the side menu's screens with clicks and keys, then checks the effect away from the screen
// itself: in the user settings, in the requests a fake directory records, in the messages shown
// and in a newly started application. SearchCountry ties the settings to the radio screen by
// running a search and reading the country from its first request. The settings screen is closed,
// and waited for until hidden, before a search is typed.
constexpr int kWaitMs = 60000;
const std::string kSearch = "/json/stations/search";

class AppSideScreens : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(FServer.Start());
        StoreLibrary("Jazz", "http://127.0.0.1:9/none", 0);
    }

    // Settings from the side menu, once the directory's countries fill its list (they come the
    // first time the screen opens); null if either does not happen.
    TFrameSettings* OpenSettingsWithItsCountries() {
        ChooseMenuEntry("Settings");
        auto* settings = Find<TFrameSettings>("FrameSettings");
        if (!settings || !settings->isVisible())
            return nullptr;
        QComboBox* combo = NamedChild<QComboBox>(*settings, "ComboCountry");
        return QTest::qWaitFor([&] { return combo->count() > 1; }, kWaitMs) ? settings : nullptr;
    }

    // A search typed into the radio screen's search edit; the country its first request named.
    std::optional<std::string> SearchCountry() {
        FServer.Host.Requests().Clear();
        QLineEdit* edit = LibraryUi().SearchEdit;
        edit->clear();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("Radio"));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return FServer.Host.Requests().CountForPath(kSearch) > 0; }, kWaitMs));
        const auto first = FServer.Host.Requests().ForPath(kSearch);
        return first.empty() ? std::nullopt : first.front().Param("countrycode");
    }

    // Eight taps below the menu's entries, as quick as a tester taps: every second press
    // arrives as a double click.
    void TapQuicklyEightTimes() {
        auto* slide = Find<TFrameSlide>("FrameSlide");
        ASSERT_TRUE(slide && slide->isVisible());
        QWidget* viewport = NamedChild<QListWidget>(*slide, "lbslide")->viewport();
        const QPoint below(20, viewport->height() - 3);
        for (int pair = 0; pair < TFrameSlide::cTapsToUnlock / 2; ++pair) {
            QTest::mousePress(viewport, Qt::LeftButton, {}, below);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, below);
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, below);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, below);
        }
    }

    TFrameDebug* OpenDebugScreen() {
        ChooseMenuEntry("DebugLog");
        auto* debug = Find<TFrameDebug>("FrameDebug");
        EXPECT_TRUE(debug && debug->isVisible());
        return debug;
    }

    FakeDirectoryServer FServer{fakes::RadioBrowserData::Generate(3, 1500)};
};

} // namespace

TEST_F(AppSideScreens, SettingsCountAtOnceOnTheRadioScreenAndSurviveARestart) {
    Start();
    TFrameSettings* settings = OpenSettingsWithItsCountries();
    ASSERT_TRUE(settings);
    QComboBox* combo = NamedChild<QComboBox>(*settings, "ComboCountry");
    const int germany = combo->findData(QStringLiteral("DE"));
    ASSERT_GE(germany, 0);
    const QString germanyName = combo->itemText(germany);
    combo->setFocus();
    // Keys move the drop-down one entry at a time, each a choice of the listener.
    const int step = combo->currentIndex() < germany ? Qt::Key_Down : Qt::Key_Up;
    while (combo->currentIndex() != germany)
        QTest::keyClick(combo, Qt::Key(step));
    EXPECT_EQ(App->AppSettings().User().CountryCode, "DE");
    ASSERT_TRUE(NamedChild<QCheckBox>(*settings, "swSearchCountry")->isChecked());

    QTest::keyClick(settings, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !settings->isVisible(); }, kWaitMs));
    EXPECT_EQ(SearchCountry(), std::optional<std::string>("DE"));

    // The switch off: the very next search no longer asks the country first.
    ChooseMenuEntry("Settings");
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->isVisible(); }, kWaitMs));
    QCheckBox* first = NamedChild<QCheckBox>(*settings, "swSearchCountry");
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(8, first->height() / 2));
    EXPECT_FALSE(App->AppSettings().User().CountryFirst);
    QTest::keyClick(settings, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !settings->isVisible(); }, kWaitMs));
    EXPECT_EQ(SearchCountry(), std::nullopt);

    App.reset();
    Start();
    EXPECT_EQ(App->AppSettings().User().CountryCode, "DE");
    EXPECT_EQ(App->AppSettings().User().Country, germanyName);
    EXPECT_FALSE(App->AppSettings().User().CountryFirst);
}

// The second run finds the countries stored, the longest name among them, before the screen
// is first laid out; the label beside the list keeps its whole text at the window's size.
TEST_F(AppSideScreens, TheCountryLabelKeepsItsTextWhenTheCountriesAreStoredBeforeTheFirstShow) {
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        BeforeShow = [this] { App->Window().resize(420, 720); };
        Start();
        TFrameSettings* settings = OpenSettingsWithItsCountries();
        ASSERT_TRUE(settings);
        QComboBox* combo = NamedChild<QComboBox>(*settings, "ComboCountry");
        QTest::qWait(50); // the filled list's new size reaches the layout
        auto* label = settings->findChild<QLabel*>("LabelCountry");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), "Your Country");
        EXPECT_TRUE(label->isVisible());
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        const QRect labelArea(label->mapTo(settings, QPoint(0, 0)), label->size());
        const QRect comboArea(combo->mapTo(settings, QPoint(0, 0)), combo->size());
        EXPECT_FALSE(labelArea.intersects(comboArea));
        EXPECT_TRUE(settings->rect().contains(comboArea)) << "the list stays inside the screen";
        App.reset();
    }
}

TEST_F(AppSideScreens, AboutShowsVersionLibrariesAndDataFolderAndShareCopiesTheRecommendation) {
    Start();
    ChooseMenuEntry("About");
    auto* about = Find<TFrameAbout>("FrameAbout");
    ASSERT_TRUE(about && about->isVisible());
    EXPECT_EQ(NamedChild<QLabel>(*about, "LabelPrgVer")->text(),
              "v" + App->AppSettings().App().Version);
    for (const char* library : {"Qt", "FFmpeg", "SQLite", "libarchive", "rlottie", "QtKeychain",
                                "libsodium", "nlohmann json"})
        EXPECT_TRUE(NamedChild<QLabel>(*about, "LabelLicences")->text().contains(library))
            << library;
    EXPECT_TRUE(
        NamedChild<QLabel>(*about, "LabelDataFolder")->text().contains(App->DM()->LocalFilesPath));
    QTest::mouseClick(NamedChild<QPushButton>(*about, "BtnClose"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !about->isVisible(); }, kWaitMs));

    ChooseMenuEntry("Share");
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().startsWith("The following text has been copied to clipboard:"));
    EXPECT_TRUE(Messages.first().contains(App->AppSettings().App().Homepage));
}

TEST_F(AppSideScreens, EightTapsOpenTheDebugLogWhichShowsLinesLoggedAfterItOpened) {
    Start();
    QTest::mouseClick(Find<QToolButton>("BtnMenu"), Qt::LeftButton);
    auto* slide = Find<TFrameSlide>("FrameSlide");
    ASSERT_TRUE(slide && slide->isVisible());
    QWidget* viewport = NamedChild<QListWidget>(*slide, "lbslide")->viewport();
    for (int i = 0; i < TFrameSlide::cTapsToUnlock; ++i)
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, viewport->height() - 3));
    ChooseMenuEntry("DebugLog");
    auto* debug = Find<TFrameDebug>("FrameDebug");
    ASSERT_TRUE(debug && debug->isVisible());

    Log(QStringLiteral("a line logged while the debug screen is open"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return NamedChild<QPlainTextEdit>(*debug, "MemoDebug")
                ->toPlainText()
                .contains("a line logged while the debug screen is open");
        },
        kWaitMs));

    QTest::mouseClick(NamedChild<QPushButton>(*debug, "BtnClear"),
                      Qt::LeftButton); // captioned "COPY"
    EXPECT_EQ(Messages.last(), "Copied!");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !debug->isVisible(); }, kWaitMs));
}

TEST_F(AppSideScreens, AMenuLinkThatCannotBeOpenedSaysSo) {
    WriteUpdateConfig({"Homepage=no page at all"});
    Start();
    ChooseMenuEntry("Homepage");
    EXPECT_TRUE(OpenedUrls().isEmpty());
    EXPECT_EQ(Messages, QStringList{QString(TFrameSlide::NotOpenedText) + "no page at all"});
}

// A desktop without an opener for web pages: the link is named rather than lost.
TEST_F(AppSideScreens, AMenuLinkWithoutAnOpenerOnTheDesktopSaysSo) {
    const QTemporaryDir emptyBin;
    ASSERT_TRUE(emptyBin.isValid());
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", emptyBin.path().toUtf8());
    Start();
    ChooseMenuEntry("Terms of use");
    qputenv("PATH", path);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().startsWith(QString(TFrameSlide::NotOpenedText) + "http"))
        << Messages.first().toStdString();
}

TEST_F(AppSideScreens, QuickTapsUnlockTheDebugLog) {
    Start();
    OpenSideMenu();
    auto* slide = Find<TFrameSlide>("FrameSlide");
    TapQuicklyEightTimes();
    const auto entries =
        NamedChild<QListWidget>(*slide, "lbslide")->findItems("DebugLog", Qt::MatchExactly);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_FALSE(entries.first()->isHidden());
}

// The screen is left by the window's back button, and every opening shows the newest lines.
TEST_F(AppSideScreens, TheDebugLogIsLeftByTheBackButtonAndReopensAtItsNewestLine) {
    Start();
    OpenSideMenu();
    TapQuicklyEightTimes();
    TFrameDebug* debug = OpenDebugScreen();
    ASSERT_TRUE(debug);
    auto* back = Find<QToolButton>("BtnBack");
    ASSERT_TRUE(QTest::qWaitFor([&] { return back->isVisible(); }, kWaitMs));
    QTest::mouseClick(back, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !debug->isVisible(); }, kWaitMs));
    EXPECT_FALSE(back->isVisible());

    const QString closed = QStringLiteral("a line logged while the debug screen was closed");
    // The start logs many lines of its own; the test's lines begin a fresh second so that the
    // log's flood guard (so many lines a second) lets every one of them through.
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDateTime::currentSecsSinceEpoch() != second; }));
    for (int i = 0; i < 60; ++i)
        Log(closed + QString::number(i));
    OpenSideMenu();
    ASSERT_EQ(OpenDebugScreen(), debug);
    QPlainTextEdit* memo = NamedChild<QPlainTextEdit>(*debug, "MemoDebug");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return memo->toPlainText().contains(closed + "59"); }, kWaitMs));
    QTest::qWait(100); // a line relayed twice would arrive by now
    const QString shown = memo->toPlainText();
    EXPECT_EQ(shown.count(closed + "59"), 1) << "each line once";
    EXPECT_EQ(shown.count(closed), 60);
    QScrollBar* bar = memo->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    const QString bottomLine =
        memo->cursorForPosition(QPoint(2, memo->viewport()->height() - 3)).block().text();
    EXPECT_EQ(bottomLine, memo->document()->lastBlock().text());
}
