// Every screen of the application as main builds it, at the designed size and at a large one:
// no visible text is cut without a way to read it (wrapped into its room, or elided with the
// whole text in its tool tip).
#include "AppFixture.h"
#include "CutTextCheck.h"
#include "FakeDirectoryServer.h"
#include "IcyTestServer.h"
#include "NamedChild.h"
#include "core/config/Settings.h"
#include "core/store/StoreSongs.h"
#include "core/store/TDMUser.h"
#include "ui/FrameStand.h"
#include "ui/ModuleAdapters.h"
#include "ui/frames/hint/TFrameHint.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/TRadioPlayerPanel.h"
#include "ui/frames/radio/cateditor/TCatEditList.h"
#include "ui/frames/radio/cateditor/TFrameRadioCat.h"
#include "ui/frames/radio/library/TCategoryBar.h"
#include "ui/frames/radio/library/TRadioLibrary.h"
#include "ui/frames/search/TFrameSearch.h"
#include "ui/frames/songs/TSongListFrame.h"
#include "ui/widgets/TBadgeButton.h"
#include "ui/widgets/TDisplayLabel.h"
#include "ui/widgets/TRoundPanel.h"
#include "ui/widgets/TWrapButton.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Two lines of the play card at the designed size, far more than one row of a song list.
const QString kLongTitle = "Earth, Wind & Fire Revue - September Live";
// Built from kLongTitle, so it must stay below it: constants of one file are initialised in the
// order they are written.
const QString kRowTitle = kLongTitle + " at the Hollywood Bowl, Los Angeles, California, 1978";

// Wider than the category bar at either size.
const QString kWideCategory =
    "Classical Music, Opera, Baroque, Early Music and Chamber Music Favourites of the Week";

// Where each visible widget of `root` lies in the window, by object path.
QMap<QString, QString> Geometries(QWidget* root) {
    QMap<QString, QString> out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // A widget without a name has no usable key: all unnamed ones of a class would share one
        // entry. Hidden ones are left out, so a widget that disappears later shows up as a missing
        // key.
        if (!w->isVisible() || w->objectName().isEmpty())
            continue;
        const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
        // A visible 48 by 48 button named BtnX at 10,20 in the window becomes "BtnX/QToolButton"
        // with "10,20 48x48". Of two widgets with the same name and class, the one found later
        // keeps the entry.
        out[w->objectName() + "/" + w->metaObject()->className()] =
            QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(w->width()).arg(w->height());
    }
    return out;
}

// The round buttons of an overlay that lie on a visible row of its list or on a field.
QStringList ButtonsOnText(QWidget* frame, const QAbstractItemView* list,
                          const QList<QWidget*>& fields) {
    QStringList out;
    const QRect shown = list->viewport()->rect();
    for (QToolButton* button : frame->findChildren<QToolButton*>()) {
        // Equal width and height is what counts as round here. A hidden button is skipped too, so
        // a caller must first bring the buttons on screen or the result is empty without proving
        // anything.
        if (!button->isVisible() || button->width() != button->height())
            continue;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            // Both rectangles are in viewport coordinates. Clipping to the viewport leaves a row
            // scrolled out of view empty, and a half-shown row counts only with its visible part.
            const QRect rect = list->visualRect(list->model()->index(row, 0)).intersected(shown);
            // The row is moved into the frame's coordinates because geometry() is relative to the
            // button's parent; the comparison holds for buttons lying directly on the frame.
            const QRect inFrame(list->viewport()->mapTo(frame, rect.topLeft()), rect.size());
            if (!rect.isEmpty() && inFrame.intersects(button->geometry()))
                out << QStringLiteral("%1 on row %2").arg(button->objectName()).arg(row);
        }
        for (QWidget* field : fields) {
            const QRect inFrame(field->mapTo(frame, QPoint(0, 0)), field->size());
            if (field->isVisible() && inFrame.intersects(button->geometry()))
                out << QStringLiteral("%1 on %2").arg(button->objectName(), field->objectName());
        }
    }
    return out;
}

// Generated directory data plus three stations whose tags, countries and languages have long
// names, so that the search tabs and the result list have wide texts to fit.
fakes::RadioBrowserData DirectoryWithLongNames() {
    auto data = fakes::RadioBrowserData::Generate(5, 500);
    const std::vector<std::array<std::string, 3>> names = {
        {"alternative,easy listening,classical", "Afghanistan", "central khmer"},
        {"progressive house,electronic", "Bosnia and Herzegovina", "portuguese"},
        {"contemporary christian", "Saint Vincent and the Grenadines", "luxembourgish"},
    };
    int n = 0;
    for (const auto& [tags, country, language] : names) {
        fakes::FakeStation station;
        // The counter is raised here, before the name uses it, so the first station is "Long Names
        // Station 1" with an id ending in 1. The id has room for one digit, which limits this
        // scheme to nine stations.
        station.stationuuid = "5ea4c400-0000-4000-8000-00000000000" + std::to_string(++n);
        station.name = "Long Names Station " + std::to_string(n);
        station.url = "http://127.0.0.1:9/long";
        station.tags = tags;
        station.country = country;
        station.countrycode = "AF";
        station.language = language;
        station.votes = 100000; // among the top genres
        data.AddStation(station);
    }
    return data;
}

// The window size a test case runs at, in pixels; the instantiation at the end of the file
// supplies the values.
struct TWindowSize {
    int Width;
    int Height;
};

// Runs each screen test once per window size. A test calls StartAtSize, brings up a screen through
// the helpers or the window itself, and in most cases hands its name to ExpectNothingCut. Anything
// that must differ at start-up, such as the clock, has to be set before StartAtSize.
class AppCutText : public AppFixture, public ::testing::WithParamInterface<TWindowSize> {
protected:
    // The base fixture is set up first. The directory and the stream are prepared here because the
    // tests start the application only later, from StartAtSize.
    void SetUp() override {
        AppFixture::SetUp();
        FDirectory = std::make_unique<FakeDirectoryServer>(DirectoryWithLongNames());
        ASSERT_TRUE(FDirectory->Start());
        FStream.Add("/live", fakes::TitledStation(kLongTitle.toUtf8(), 64000));
    }

    // The library: a playing station, one that fails, long category names and songs.
    void StartAtSize() {
        StoreLibrary("Classical", FStream.Url("/live"), 0);
        AddCategories(
            {"Classical Music and Opera Favourites", kWideCategory, "Jazz", "Rock", "Talk"});
        // The songs are written straight to the user database before the application starts, so
        // the history and favourites screens have rows from the beginning.
        TDM dm(Options);
        TSettings settings(&dm);
        auto db = CreateUserDatabase(settings);
        ASSERT_TRUE(db);
        for (int i = 0; i < 3; ++i) {
            // The number at the end keeps the three titles distinct: "... 1978" is followed by 0,
            // 1 or 2.
            ASSERT_TRUE(Store::History::Append(*db, kRowTitle + QString::number(i), "1978",
                                               cStationUuid, "Loopback FM"));
            Store::FavSongRow song;
            song.songTitle = kRowTitle + QString::number(i);
            song.stationName = "A Station With A Rather Long Name Indeed";
            ASSERT_TRUE(Store::Favourites::Insert(*db, song));
        }
        // Gives up this handle to the database before the application is started on the same
        // library.
        db.reset();
        // The size is set through the fixture's hook and again once Start has returned, so the
        // checks begin at the case's size whatever start-up did to the window.
        BeforeShow = [this] { FitWindow(); };
        Start();
        FitWindow();
    }

    // The size of the case, as a listener resizing the window gives it.
    void FitWindow() {
        QWidget& window = App->Window();
        window.resize(GetParam().Width, GetParam().Height);
        // Runs the event loop briefly so that the resize and the layouts it triggers are handled
        // before anyone measures.
        QTest::qWait(50);
    }

    // Checks the whole window, not just the screen named, and reports each cut text under that
    // name and size. It uses EXPECT, so a test goes on to its remaining screens after a failure.
    // With VYRENTA_SHOT_DIR set it also saves a picture such as "radio-420.png"; the folder must
    // exist, since saving does not create it.
    void ExpectNothingCut(const char* screen) {
        QTest::qWait(300); // fades and layouts settle
        QWidget* window = &App->Window();
        if (!qEnvironmentVariableIsEmpty("VYRENTA_SHOT_DIR"))
            window->grab().save(
                QDir(qEnvironmentVariable("VYRENTA_SHOT_DIR"))
                    .filePath(QStringLiteral("%1-%2.png").arg(screen).arg(GetParam().Width)));
        const QStringList cut = FindCutTexts(window);
        EXPECT_TRUE(cut.isEmpty())
            << screen << " at " << GetParam().Width << "x" << GetParam().Height << ":\n"
            << cut.join(u'\n').toStdString();
    }

    TRadioPlayerPanel* Panel() const { return Find<TRadioPlayerPanel>("LayoutControl"); }

    // A failed ASSERT leaves only this helper, not the test that called it; the test then runs on
    // and fails at its next check.
    void Click(const char* name) {
        auto* button = Find<QAbstractButton>(name);
        ASSERT_TRUE(button && button->isVisible()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void BackHome() {
        QTest::keyClick(&App->Window(), Qt::Key_Escape);
        QTest::qWait(300);
    }

    std::unique_ptr<FakeDirectoryServer> FDirectory;
    IcyTestServer FStream;
};

TEST_P(AppCutText, RadioScreenPlayingAndFailing) {
    StartAtSize();
    ExpectNothingCut("radio");
    // The awaited text has its ampersand doubled, "Earth, Wind && Fire Revue", as Qt label text
    // needs to show a plain one. The copy is needed because replace changes the string in place.
    PlayFirstStation(QString(kLongTitle).replace("&", "&&"));
    ExpectNothingCut("playing");
    auto* song = Find<TDisplayLabel>("LabelSong");
    // Stricter than ExpectNothingCut, which accepts an elided text with a tool tip: here the title
    // has to fit unshortened.
    EXPECT_FALSE(song->IsElided())
        << "the title takes two lines: " << song->width() << "x" << song->height();

    // The order matters: playback is stopped and the server taken down before the station is
    // started again, so the failure comes from a fresh connection and not from a running stream.
    QTest::mouseClick(Find<QToolButton>("BtnPause"), Qt::LeftButton);
    FStream.SetDown(true); // the next start finds nobody there
    DoubleClickStation(0);
    auto* connect = Find<TDisplayLabel>("LabelConnect");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Compared with the translated constant, so the test does not depend on the wording or
            // the language of the message.
            return connect->DisplayText() ==
                   TRadioPlayerPanel::tr(TRadioPlayerPanel::cConnectionFailed);
        },
        20000))
        << connect->DisplayText().toStdString();
    ExpectNothingCut("failed");
}

TEST_P(AppCutText, SongScreens) {
    StartAtSize();
    for (const char* button : {"BtnHistory", "BtnFavHistory"}) {
        auto* badge = Find<TBadgeButton>(button);
        // The badge may appear a little after start-up, so it gets five seconds; a click on a
        // hidden button would open nothing.
        ASSERT_TRUE(badge && QTest::qWaitFor([&] { return badge->isVisible(); }, 5000));
        QTest::mouseClick(badge, Qt::LeftButton);
        QTest::qWait(500); // the rows come from the store
        ExpectNothingCut(button);
        BackHome();
    }
}

TEST_P(AppCutText, SearchScreenTabs) {
    StartAtSize();
    Click("BtnSearchEx");
    auto* search =
        qobject_cast<TFrameSearch*>(App->Window().FrameStand().Frame(TFrameSlot::Search));
    ASSERT_TRUE(search);
    QTabBar* bar = NamedChild<QTabWidget>(*search, "TabControl")->tabBar();
    for (int tab = 0; tab < bar->count(); ++tab) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QWidget* page = NamedChild<QTabWidget>(*search, "TabControl")->currentWidget();
        // Waits for at least four buttons on the page, because an empty page would pass the check
        // without showing anything. The limit is generous, and on a timeout the message gives the
        // page's cut texts and its number of widgets.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return page->findChildren<TWrapButton*>().size() > 3; }, 30000))
            << "tab " << tab << ": " << FindCutTexts(page).join(u'\n').toStdString() << " "
            << page->findChildren<QWidget*>().size();
        ExpectNothingCut(qPrintable(QStringLiteral("search%1").arg(tab)));
    }
}

TEST_P(AppCutText, SideScreens) {
    StartAtSize();
    OpenSideMenu();
    ExpectNothingCut("menu");
    for (const QString& entry :
         {QStringLiteral("Settings"), QStringLiteral("About"), QStringLiteral("Alarm")}) {
        // Each entry starts from the state BackHome left after the one before, so a screen that
        // Escape does not close would disturb the next round.
        ChooseMenuEntry(entry);
        ExpectNothingCut(qPrintable(entry));
        BackHome();
    }
}

// Every tab the listener steps to comes wholly into view, a name wider than the bar elided with
// its whole text in the tool tip.
TEST_P(AppCutText, CategoryTabsComeIntoViewWhole) {
    StartAtSize();
    TCategoryBar* bar = LibraryUi().lbCat;
    bar->setFocus();
    // Starts at 1 because the first tab is already current; every press of Right must then move
    // exactly one tab on, which the assertion below confirms before anything is measured.
    for (int tab = 1; tab < bar->count(); ++tab) {
        QTest::keyClick(bar, Qt::Key_Right);
        ASSERT_EQ(bar->currentRow(), tab);
        // The rectangle is already in viewport coordinates. In a bar 400 pixels wide, a tab whose
        // last pixel is at x 400 still passes and one at 401 fails. A tab wider than the bar can
        // never pass, so the wide category has to be narrowed to fit.
        const QRect rect = bar->visualItemRect(bar->currentItem());
        // The scroll may leave the tab's last pixel of border at the edge; its text is in view.
        EXPECT_TRUE(bar->viewport()->rect().adjusted(0, 0, 1, 0).contains(rect))
            << bar->currentItem()->text().toStdString() << " at " << rect.x() << "+" << rect.width()
            << " in " << bar->viewport()->width();
        ExpectNothingCut(qPrintable(QStringLiteral("tab%1").arg(tab)));
    }
}

TEST_P(AppCutText, CategoryEditorAndItsNamePanel) {
    StartAtSize();
    App->Window().ShowRadioCat();
    ExpectNothingCut("cateditor");
    auto* editor = Find<TFrameRadioCat>("TFrameRadioCat");
    ASSERT_TRUE(editor);
    // Checked once with the list alone, then again with the name panel open, where its field and
    // OK button must stay free of the round buttons as well.
    EXPECT_EQ(ButtonsOnText(editor, NamedChild<TCatEditList>(*editor, "lbcatedit"), {}),
              QStringList());
    QTest::mouseClick(NamedChild<QToolButton>(*editor, "BtnAdd"), Qt::LeftButton);
    ASSERT_TRUE(NamedChild<QLineEdit>(*editor, "EditCat")->isVisible());
    ExpectNothingCut("cateditor-new");
    EXPECT_EQ(ButtonsOnText(editor, NamedChild<TCatEditList>(*editor, "lbcatedit"),
                            {NamedChild<QLineEdit>(*editor, "EditCat"),
                             NamedChild<QPushButton>(*editor, "BtnOK")}),
              QStringList());
}

TEST_P(AppCutText, SongScreensKeepTheirButtonsBesideTheRows) {
    StartAtSize();
    for (const char* button : {"BtnHistory", "BtnFavHistory"}) {
        QTest::mouseClick(Find<TBadgeButton>(button), Qt::LeftButton);
        QTest::qWait(500); // the rows come from the store
        auto* frame = qobject_cast<TSongListFrame*>(App->Window().FrameStand().LastShown());
        ASSERT_TRUE(frame) << button;
        // An item view takes its mouse events on the viewport, and visualRect is given in the same
        // coordinates, so the centre of row 0 can be clicked without mapping.
        QTest::mouseClick(OnlyChild<QListView>(*frame)->viewport(), Qt::LeftButton, {},
                          OnlyChild<QListView>(*frame)
                              ->visualRect(OnlyChild<QListView>(*frame)->model()->index(0, 0))
                              .center());
        // ButtonsOnText skips hidden buttons, so without this the next check could pass with no
        // button on screen.
        ASSERT_TRUE(NamedChild<QToolButton>(*frame, "BtnYT")->isVisible())
            << "a chosen song shows its buttons";
        EXPECT_EQ(ButtonsOnText(frame, OnlyChild<QListView>(*frame), {}), QStringList()) << button;
        BackHome();
    }
}

TEST_P(AppCutText, SearchResults) {
    StartAtSize();
    QLineEdit* edit = LibraryUi().SearchEdit;
    edit->setFocus();
    // The words begin the names of the three stations added by DirectoryWithLongNames, so the
    // results can hold long tags, countries and languages.
    QTest::keyClicks(edit, QStringLiteral("Long Names"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(ShownSearchResults());
    ExpectNothingCut("results");
}

// The screens that fill the window: the first run's, the login and the debug log.
TEST_P(AppCutText, WholeWindowScreens) {
    StartAtSize();
    for (const auto& [slot, name] :
         {std::pair{TFrameSlot::Welcome, "welcome"}, std::pair{TFrameSlot::Login, "login"},
          std::pair{TFrameSlot::Debug, "debug"}}) {
        ASSERT_TRUE(App->Window().ShowScreen(slot)) << name;
        ExpectNothingCut(name);
        // Leaves by Escape and then by the home button's handler, so the next screen is opened
        // from home even where Escape alone does not close the current one.
        BackHome();
        App->Window().BtnHomeClick();
    }
    ASSERT_TRUE(App->Window().ShowWizard(false));
    ExpectNothingCut("wizard");
}

TEST_P(AppCutText, ChristmasHint) {
    // The December date and the configuration are put in place before StartAtSize, since that call
    // starts the application.
    Now = [] { return QDateTime(QDate(2026, 12, 1), QTime(18, 0)); };
    WriteUpdateConfig({"Homepage=http://127.0.0.1:9/"}); // nothing reachable: the bundled hint
    StartAtSize();
    OpenSideMenu();
    ClickMenuEntry("XMAS Gift");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return App->Window().FrameStand().IsVisible(TFrameSlot::Hint); }, 30000));
    ExpectNothingCut("hint");
}

// The radio screen lies where it lay once the hint has come and gone.
TEST_P(AppCutText, TheRadioScreenStaysInPlaceAroundTheHint) {
    Now = [] { return QDateTime(QDate(2026, 12, 1), QTime(18, 0)); };
    WriteUpdateConfig({"Homepage=http://127.0.0.1:9/"});
    StartAtSize();
    QTest::qWait(300);
    // Taken after a pause, so that the layout has settled and later differences come from the
    // hint, not from start-up.
    const QMap<QString, QString> before = Geometries(Radio());
    OpenSideMenu();
    ClickMenuEntry("XMAS Gift");
    // Declared outside the wait because the lambda fills it in, and the click and the second wait
    // below still need it.
    TFrameHint* hint = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            hint = Find<TFrameHint>("FrameHint");
            return hint && App->Window().FrameStand().IsVisible(TFrameSlot::Hint);
        },
        30000));
    QTest::qWait(300);
    QTest::mouseClick(NamedChild<QPushButton>(*hint, "Btn1"), Qt::LeftButton); // "No, thanks"
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint->isHidden(); }, 30000));
    QTest::qWait(300);
    const QMap<QString, QString> after = Geometries(Radio());
    // Walks the earlier positions only. A widget that has gone since yields an empty string and
    // fails against, say, "10,20 48x48"; one that is new is not noticed.
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(after.value(it.key()).toStdString(), it.value().toStdString())
            << it.key().toStdString();
}

// The volume slider shows its whole track beside the stop button, the handle inside the card.
TEST_P(AppCutText, VolumeSliderShowsTrackAndHandle) {
    StartAtSize();
    PlayFirstStation(QString(kLongTitle).replace("&", "&&"));
    TRadioPlayerPanel* panel = Panel();
    ASSERT_TRUE(panel);
    QSlider* slider = NamedChild<QSlider>(*panel, "SliderVolume");
    QWidget* rectPlay = NamedChild<QWidget>(*panel, "RectPlay");
    QToolButton* pause = NamedChild<QToolButton>(*panel, "BtnPause");
    ASSERT_TRUE(slider && rectPlay && pause);
    const QRect card = rectPlay->rect();
    const QRect stop = pause->geometry();
    // Both ends and the middle: the handle comes closest to its neighbours at the ends of the
    // track.
    for (int value : {0, 50, 100}) {
        slider->setValue(value);
        // The option is filled in by hand because QSlider's own initStyleOption is protected.
        // Range, orientation and position all have to match the slider, or the style would compute
        // the handle for a different state.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = option.sliderValue = value;
        const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                             QStyle::SC_SliderHandle, slider);
        // The handle is given in the slider's coordinates and the card in those of RectPlay, so it
        // is mapped before the two are compared. The stop button's geometry fits this comparison
        // as long as RectPlay is its parent.
        const QRect inCard(slider->mapTo(rectPlay, handle.topLeft()), handle.size());
        EXPECT_TRUE(card.contains(inCard)) << value;
        EXPECT_FALSE(inCard.intersects(stop)) << "handle under the stop button at " << value;
        // The visible region leaves out what a parent clips away, so this catches a handle that
        // lies inside the slider but is cut off on screen.
        EXPECT_TRUE(slider->visibleRegion().boundingRect().contains(handle)) << value;
    }
    EXPECT_GE(slider->width(), TRadioPlayerPanel::cVolumeMinWidth);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AppCutText,
                         ::testing::Values(TWindowSize{420, 720}, TWindowSize{1280, 900}),
                         [](const ::testing::TestParamInfo<TWindowSize>& size) {
                             // Names a case by its size, as in
                             // "Sizes/AppCutText.SearchResults/420x720". Test names allow only
                             // letters, digits and underscores, hence the plain "x".
                             return std::to_string(size.param.Width) + "x" +
                                    std::to_string(size.param.Height);
                         });

} // namespace
