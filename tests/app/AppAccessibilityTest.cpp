// Keyboard and screen-reader use of the application as main assembles it: every control a
// listener can reach with Tab has a name, the focused one carries a visible mark, Return and
// Enter do what a double click or a click does.
#include "AppFixture.h"
#include "FakeDirectoryServer.h"
#include "FakeRadioBrowser.h"
#include "NamedChild.h"
#include "core/library/TStationListModel.h"
#include "core/session/TRadioSession.h"
#include "ui/FrameBase.h"
#include "ui/KeyboardAccess.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/library/TRadioLibrary.h"
#include "ui/frames/search/TFrameSearchResults.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPropertyAnimation>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

constexpr int kWaitMs = 30000;

// The visible controls of a window that Tab can reach.
// Screens slide in and out: the test reads a screen only once no animation runs and no screen
// is on its way out, however slow the machine is.
void WaitForScreensToSettle(TfrmMain& window) {
    const auto settled = [&window] {
        for (const QPropertyAnimation* a : window.findChildren<QPropertyAnimation*>())
            if (a->state() == QAbstractAnimation::Running)
                return false;
        for (const TFrameBase* f : window.findChildren<TFrameBase*>())
            if (f->isVisible() && !window.FrameStand().IsVisible(f))
                return false;
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(settled, 10000)) << "the screens did not settle";
}

QList<QWidget*> FocusableControls(QWidget& window) {
    QList<QWidget*> controls;
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            w->focusProxy() == nullptr)
            controls.append(w);
    return controls;
}

QString Describe(const QWidget* w) {
    return QStringLiteral("%1 '%2'").arg(w->metaObject()->className(), w->objectName());
}

// What a screen reader reads as the control's name.
QString AccessibleName(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

class AppAccessibility : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(FServer.Start());
        StoreLibrary("Jazz", kStream, 2);
    }

    void SetWindowSize(QSize size) {
        App->Window().resize(size);
        QTest::qWait(50);
    }

    void ShowSearchResults() {
        QLineEdit* edit = LibraryUi().SearchEdit;
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("Radio"));
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_TRUE(ShownSearchResults());
    }

    // The screens a listener reaches, each opened from the radio screen.
    struct TScreen {
        const char* Name;
        std::function<void()> Open;
    };
    QList<TScreen> Screens() {
        TfrmMain& w = App->Window();
        return {
            {"radio", [&w] { w.BtnHomeClick(); }},
            {"history", [&w] { w.ShowRadioHistory(); }},
            {"favourites", [&w] { w.ShowRadioFavs(); }},
            {"category editor", [&w] { w.ShowRadioCat(); }},
            {"search", [&w] { w.BtnSearchExClick(); }},
            {"search results", [this] { ShowSearchResults(); }},
            {"side menu", [this] { OpenSideMenu(); }},
            {"settings", [this] { ChooseMenuEntry("Settings"); }},
            {"about", [this] { ChooseMenuEntry("About"); }},
        };
    }

    // A menu entry chosen, and the menu slid away behind the screen it opened.
    void ChooseFromSideMenu(const QString& entry) {
        ChooseMenuEntry(entry);
        QWidget* menu = App->Window().FrameStand().Frame(TFrameSlot::Slide);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu || !menu->isVisible(); }, kWaitMs));
    }

    // The stations the session began to open, by name, since the start.
    QStringList OpenedStations() const { return FOpened; }
    void Start() {
        AppFixture::Start();
        QObject::connect(&App->Session(), &TRadioSession::PlaybackChanged, &App->Window(),
                         [this](IStreamPlayer::EState state, const TStationRec& station) {
                             if (state == IStreamPlayer::EState::Opening)
                                 FOpened.append(station.Name);
                         });
    }
    QStringList FOpened;

    TKeyboardAccess* Keyboard() const { return Find<TKeyboardAccess>("KeyboardAccess"); }

    static constexpr const char* kStream = "http://127.0.0.1:9/none";
    FakeDirectoryServer FServer{fakes::RadioBrowserData::Generate(3, 60)};
};

TEST_F(AppAccessibility, EveryControlTabReachesOnEveryScreenHasANameAtBothSizes) {
    Start();
    for (const QSize size : {QSize(420, 720), QSize(1280, 900)}) {
        SetWindowSize(size);
        for (const TScreen& screen : Screens()) {
            App->Window().BtnHomeClick();
            WaitForScreensToSettle(App->Window());
            screen.Open();
            WaitForScreensToSettle(App->Window());
            const QList<QWidget*> controls = FocusableControls(App->Window());
            EXPECT_GE(controls.size(), 1) << screen.Name;
            for (QWidget* w : controls)
                EXPECT_FALSE(AccessibleName(w).isEmpty())
                    << screen.Name << " at " << size.width() << "x" << size.height() << ": "
                    << Describe(w).toStdString() << " has no accessible name";
        }
    }
}

TEST_F(AppAccessibility, EveryTabStopOfTheRadioScreenCarriesAVisibleMarkAndAClickRemovesIt) {
    Start();
    TKeyboardAccess* keyboard = Keyboard();
    ASSERT_TRUE(keyboard);
    App->Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&App->Window()));
    QList<QWidget*> stops;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &App->Window(),
                        Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        if (stops.contains(focus))
            break;
        stops.append(focus);
        ASSERT_EQ(keyboard->MarkedWidget(), focus) << Describe(focus).toStdString();
        const auto* mark = App->Window().findChild<QFocusFrame*>();
        ASSERT_TRUE(mark && mark->isVisible());
        const QRect around(mark->mapToGlobal(QPoint(0, 0)), mark->size());
        const QRect control(focus->mapToGlobal(QPoint(0, 0)), focus->size());
        EXPECT_TRUE(around.contains(control)) << Describe(focus).toStdString();
    }
    // The station list and its search field are among the stops, the field first.
    const int edit = stops.indexOf(LibraryUi().SearchEdit);
    const int list = stops.indexOf(Find<QListView>("lb"));
    EXPECT_GE(edit, 0);
    EXPECT_GT(list, edit);

    auto* lb = Find<QListView>("lb");
    QTest::mouseClick(lb->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(keyboard->MarkedWidget(), nullptr);
}

TEST_F(AppAccessibility, ReturnAndEnterPlayTheSelectedStationOfTheLibrary) {
    Start();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* lb = Find<QListView>("lb");
        ASSERT_TRUE(lb);
        ASSERT_TRUE(QTest::qWaitFor([&] { return lb->model()->rowCount() > 0; }, kWaitMs));
        Radio()->StopPlay();
        lb->setCurrentIndex(lb->model()->index(0, 0));
        lb->setFocus();
        const QStringList opened = OpenedStations();
        QTest::keyClick(lb, key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return FOpened.size() > opened.size(); }, kWaitMs))
            << "key " << key;
    }
    // A held key repeats its press: the station starts once, not once a repeat.
    auto* lb = Find<QListView>("lb");
    const qsizetype before = FOpened.size();
    for (int repeat = 0; repeat < 20; ++repeat) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(lb, &held);
    }
    QTest::qWait(300);
    EXPECT_EQ(FOpened.size(), before);
}

TEST_F(AppAccessibility, ReturnPlaysTheSelectedSearchResultOnlyFromTheList) {
    Start();
    ShowSearchResults();
    TFrameSearchResults* results = ShownSearchResults();
    ASSERT_TRUE(results);
    NamedChild<QListView>(*results, "lbs")->setCurrentIndex(results->Model()->index(1, 0));
    NamedChild<QListView>(*results, "lbs")->setFocus();
    QTest::keyClick(NamedChild<QListView>(*results, "lbs"), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !FOpened.isEmpty(); }, kWaitMs));
    EXPECT_EQ(FOpened.first(), results->Model()->Item(1).Title);
    // Return in the new-category field of the panel stays the field's own.
    FOpened.clear();
    NamedChild<QWidget>(*results, "PanelCat")->show();
    auto* field = NamedChild<QWidget>(*results, "PanelCat")->findChild<QLineEdit*>();
    ASSERT_TRUE(field);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QTest::qWait(300);
    EXPECT_TRUE(FOpened.isEmpty());
}

TEST_F(AppAccessibility, ReturnPressesTheFocusedButton) {
    Start();
    auto* history = Find<QToolButton>("BtnHistory");
    ASSERT_TRUE(history && history->isVisible());
    history->setFocus();
    QTest::keyClick(history, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QWidget* screen = App->Window().FrameStand().Frame(TFrameSlot::RadioHistory);
            return screen && screen->isVisible();
        },
        kWaitMs));
}

// The controls Tab stops at, once round from the focused one (or from the window).
QList<QWidget*> TabStops(QWidget& window) {
    QList<QWidget*> stops;
    for (int i = 0; i < 80; ++i) {
        QWidget* from = QApplication::focusWidget();
        QTest::keyClick(from ? from : &window, Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (!focus || stops.contains(focus))
            break;
        stops.append(focus);
    }
    return stops;
}

// The object names of the controls Tab stops at, once round from the focused one.
QStringList TabRound() {
    QStringList names;
    for (const QWidget* stop : TabStops(*QApplication::activeWindow()))
        names.append(stop->objectName());
    return names;
}

// The screen a widget belongs to: its nearest frame, or none for the window's own bars.
const QWidget* ScreenOf(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (qobject_cast<const TFrameBase*>(w))
            return w;
    return nullptr;
}

// True when what the listener sees at the control's middle belongs to another screen: the
// control lies beneath a screen shown over its own.
bool BeneathAnotherScreen(QWidget& window, QWidget* w) {
    const QWidget* top = window.childAt(w->mapTo(&window, w->rect().center()));
    return top && top != w && !w->isAncestorOf(top) && ScreenOf(top) != ScreenOf(w);
}

// The round rotated to begin at `first`; empty when first is not in it.
QStringList RoundFrom(const QStringList& round, const QString& first) {
    const qsizetype at = round.indexOf(first);
    return at < 0 ? QStringList() : round.mid(at) + round.mid(0, at);
}

TEST_F(AppAccessibility, TabGoesDownTheScreenThenToTheBars) {
    Start();
    App->Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&App->Window()));
    // Per screen: the control a round is read from, and stops that must follow in this order.
    struct TCase {
        const char* Screen;
        QString First;
        QStringList InOrder;
    };
    const QList<TCase> cases = {
        {"radio",
         "SearchEdit",
         {"SearchEdit", "BtnHistory", "BtnFavHistory", "lbCat", "BtnCatBack", "BtnCatNext",
          "BtnCatEdit", "BtnWiz", "lb", "BtnPlay", "BtnHome", "BtnTimer", "BtnSearchEx",
          "BtnMenu"}},
        {"search results", "BtnBack", {"BtnBack", "SearchEdit", "lbs", "BtnPlay", "BtnHome"}},
        {"settings", "BtnBack", {"BtnBack", "ComboCountry", "BtnCacheClear", "BtnHome"}},
    };
    QHash<QString, std::function<void()>> open;
    for (const TScreen& screen : Screens())
        open.insert(screen.Name, screen.Open);
    for (const TCase& c : cases) {
        App->Window().BtnHomeClick();
        WaitForScreensToSettle(App->Window());
        open.value(c.Screen)();
        WaitForScreensToSettle(App->Window());
        const QStringList round = RoundFrom(TabRound(), c.First);
        qsizetype at = -1;
        for (const QString& stop : c.InOrder) {
            const qsizetype next = round.indexOf(stop);
            EXPECT_GT(next, at) << c.Screen << ": " << stop.toStdString() << " out of order in "
                                << round.join(", ").toStdString();
            at = std::max(at, next);
        }
    }
}

// Every screen, at the designed size and a large one: Tab reaches every control the listener
// sees, in reading order with the window's bars, and nothing that lies beneath the screen.
TEST_F(AppAccessibility, TabReachesWhatEachScreenShowsInOrderAndNothingBeneathIt) {
    Start();
    App->Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&App->Window()));
    TfrmMain& w = App->Window();
    struct TCase {
        const char* Screen;
        std::function<void()> Open;
        QStringList InOrder; // read from the first
    };
    const QStringList overList = {"BtnBack", "BtnMenu"};
    const QStringList bars = {"BtnPlay", "BtnHome", "BtnSearchEx"};
    const QList<TCase> cases = {
        {"history", [&w] { w.ShowRadioHistory(); }, overList + QStringList{"lbhist"} + bars},
        {"favourites", [&w] { w.ShowRadioFavs(); },
         overList +
             QStringList{"lbFav", "BtnDel", "BtnClear", "BtnDiscogs", "BtnShare", "BtnSpotify",
                         "BtnYT"} +
             bars},
        {"category editor", [&w] { w.ShowRadioCat(); },
         overList + QStringList{"lbcatedit", "BtnUp", "BtnDown", "BtnDel", "BtnEdit", "BtnAdd"} +
             bars},
        {"search", [&w] { w.BtnSearchExClick(); },
         overList + QStringList{"qt_tabwidget_tabbar", "SearchEditTag", "ScrollBox"} + bars},
        {"search results", [this] { ShowSearchResults(); },
         QStringList{"BtnBack", "BtnMenu", "SearchEdit", "lbs"} + bars},
        {"login", [&w] { w.ShowScreen(TFrameSlot::Login); },
         overList + QStringList{"EmailEdit", "PasswordEdit", "BtnLogin", "BtnSignUp", "BtnHome"}},
        {"welcome", [&w] { w.ShowScreen(TFrameSlot::Welcome); },
         QStringList{"BtnMenu", "BtnProceed", "BtnHome"}},
        {"wizard", [&w] { w.BtnRadioClick(); },
         overList + QStringList{"BtnAll", "BtnStart", "BtnHome"}},
        {"side menu", [this] { OpenSideMenu(); }, {"BtnMenu", "lbslide", "RectAndroid", "BtnHome"}},
        {"settings", [this] { ChooseFromSideMenu("Settings"); },
         overList + QStringList{"ComboCountry", "BtnCacheClear", "BtnHome"}},
        {"about", [this] { ChooseFromSideMenu("About"); }, overList + QStringList{"BtnHome"}},
    };
    for (const QSize size : {QSize(420, 720), QSize(1280, 900)}) {
        SetWindowSize(size);
        for (const TCase& c : cases) {
            const std::string where = std::string(c.Screen) + " at " +
                                      std::to_string(size.width()) + "x" +
                                      std::to_string(size.height());
            w.BtnHomeClick();
            WaitForScreensToSettle(w);
            c.Open();
            WaitForScreensToSettle(w);
            const QList<QWidget*> stops = TabStops(w);
            for (QWidget* control : FocusableControls(w)) {
                const bool beneath = BeneathAnotherScreen(w, control);
                EXPECT_EQ(stops.contains(control), !beneath)
                    << where << ": " << Describe(control).toStdString()
                    << (beneath ? " lies beneath the screen and is" : " shows and is not")
                    << " a Tab stop";
            }
            QStringList names;
            for (const QWidget* stop : stops)
                names.append(stop->objectName());
            const QStringList round = RoundFrom(names, c.InOrder.first());
            qsizetype at = -1;
            for (const QString& stop : c.InOrder) {
                const qsizetype next = round.indexOf(stop);
                EXPECT_GT(next, at) << where << ": " << stop.toStdString() << " out of order in "
                                    << names.join(", ").toStdString();
                at = std::max(at, next);
            }
        }
    }
}

} // namespace
