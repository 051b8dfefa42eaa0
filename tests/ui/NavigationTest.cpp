/*
 * Checks which frame stays in front after Back, Escape, Home and the arrow keys. The fixture opens
 * a main window on the radio frame and registers plain test frames for settings, search, results
 * and history; a test opens some of them, sends a click or a key, and asks the frame stand what is
 * still visible. Check requests from the radio frame are counted, which shows that Back reached
 * it. A separate table checks how key codes map to actions, and the last test turns animation on
 * to check a delayed hide.
 */
#include "LibraryControls.h"
#include "MainWindowFixture.h"
#include "NamedChild.h"
#include "ui/FrameContracts.h"
#include "ui/KeyActions.h"
#include "ui/frames/FrameHome.h"
#include "ui/frames/radio/TFrameRadio.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

namespace {
// The results list of a search: its mode and its category panel are what the back and
// Escape rules look at.
class TTestResults : public TSearchResultsFrame {
public:
    explicit TTestResults(QWidget* parent) : TSearchResultsFrame(parent) {
        setObjectName("FrameSearchResults");
        resize(200, 200);
        PanelCat = new QWidget(this);
        PanelCat->setObjectName("PanelCat");
        // Hidden explicitly, so showing the frame later does not bring the panel up with it; a
        // test shows it itself.
        PanelCat->hide();
    }
    bool CloseInnerPanel() override {
        // isVisible is also false while the frame around the panel is hidden, so the panel counts
        // as open only on a shown frame. The result tells the caller whether there was a panel to
        // close.
        if (!PanelCat->isVisible())
            return false;
        PanelCat->hide();
        return true;
    }
    bool IsCombiSearch() const override { return Combi; }
    QWidget* PanelCat;
    bool Combi = false;
};

class NavigationTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        W = MakeWindow();
        TFrameStand& fs = W->FrameStand();
        // Without animation a hide takes effect at once, so a test can check visibility right
        // after the click.
        fs.SetAnimated(false);
        fs.SetFactory(TFrameSlot::Settings,
                      [](QWidget* p) { return new TTestFrame("FrameSettings", p); });
        fs.SetFactory(TFrameSlot::Search,
                      [](QWidget* p) { return new TTestFrame("FrameSearch", p); });
        fs.SetFactory(TFrameSlot::SearchResults, [](QWidget* p) { return new TTestResults(p); });
        fs.SetFactory(TFrameSlot::RadioHistory, [this](QWidget* p) {
            ++HistoryCreated;
            return new TTestFrame("FrameRadioHistory", p);
        });
        W->show();
        // Both timers are stopped so that no tick of theirs runs in the middle of a test that
        // turns the event loop.
        NamedChild<QTimer>(*W, "StartTimer")->stop();
        NamedChild<QTimer>(*W, "MainTimer")->stop();
        Radio = W->GetFS_Radio();
        fs.Show(Radio);
        // Connected after the radio frame is shown, so a check asked for by that first Show is not
        // counted and each test starts from zero.
        QObject::connect(Radio, &TFrameRadio::CheckFramesRequested, [this] { ++RadioChecks; });
    }

    QWidget* Open(TFrameSlot slot) {
        QWidget* f = W->FrameStand().Get(slot);
        W->FrameStand().Show(f);
        return f;
    }
    bool Visible(TFrameSlot slot) { return W->FrameStand().IsVisible(slot); }
    // sendEvent delivers both events before it returns and goes straight to the window, whatever
    // has the focus, so the result can be checked on the next line.
    void Press(int qtKey) {
        QKeyEvent down(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, qtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(W.get(), &down);
        QCoreApplication::sendEvent(W.get(), &up);
    }

    std::unique_ptr<TfrmMain> W;
    TFrameRadio* Radio = nullptr;
    int RadioChecks = 0;
    int HistoryCreated = 0;
};
} // namespace

TEST_F(NavigationTest, BackWithNothingOpenOnlyChecksTheRadioFrame) {
    W->BtnBackClick();
    EXPECT_EQ(RadioChecks, 1);
    EXPECT_TRUE(Visible(TFrameSlot::Radio));
    EXPECT_FALSE(NamedChild<QToolButton>(*W, "BtnBack")->isVisible());
}

TEST_F(NavigationTest, BackCancelsSettingsThroughItsHook) {
    Open(TFrameSlot::Settings);
    EXPECT_TRUE(W->OtherFrameVis());
    W->BtnBackClick();
    EXPECT_FALSE(Visible(TFrameSlot::Settings));
    EXPECT_FALSE(NamedChild<QToolButton>(*W, "BtnBack")->isVisible());
    EXPECT_EQ(RadioChecks, 1) << "the hook ends in the radio frame's CheckFrames";
}

TEST_F(NavigationTest, BackClosesResultsFirstThenTheSearch) {
    Open(TFrameSlot::Search);
    Open(TFrameSlot::SearchResults);
    W->BtnBackClick();
    EXPECT_FALSE(Visible(TFrameSlot::SearchResults));
    EXPECT_TRUE(Visible(TFrameSlot::Search));
    W->BtnBackClick();
    EXPECT_FALSE(Visible(TFrameSlot::Search));
    EXPECT_FALSE(NamedChild<QToolButton>(*W, "BtnBack")->isVisible());
}

TEST_F(NavigationTest, BackOnCombinedSearchKeepsTheList) {
    static_cast<TTestResults*>(Open(TFrameSlot::SearchResults))->Combi = true;
    W->BtnBackClick();
    EXPECT_TRUE(Visible(TFrameSlot::SearchResults));
}

TEST_F(NavigationTest, EscapeClosesOnlyTheCategoryPanelThenGoesHome) {
    auto* results = static_cast<TTestResults*>(Open(TFrameSlot::SearchResults));
    // The panel is shown after its frame is open, since CloseInnerPanel looks at isVisible. The
    // first Escape only closes it; the second finds no panel and goes home.
    results->PanelCat->show();
    Press(Qt::Key_Escape);
    EXPECT_FALSE(results->PanelCat->isVisible());
    EXPECT_TRUE(Visible(TFrameSlot::SearchResults));
    Press(Qt::Key_Escape);
    EXPECT_FALSE(Visible(TFrameSlot::SearchResults));
    EXPECT_TRUE(Visible(TFrameSlot::Radio));
}

TEST_F(NavigationTest, HomeHidesEveryOverlay) {
    Open(TFrameSlot::Settings);
    Open(TFrameSlot::Search);
    Open(TFrameSlot::SearchResults);
    NamedChild<QToolButton>(*W, "BtnHome")->click();
    EXPECT_FALSE(W->OtherFrameVis());
    EXPECT_TRUE(Visible(TFrameSlot::Radio));
    EXPECT_FALSE(NamedChild<QToolButton>(*W, "BtnBack")->isVisible());
}

TEST_F(NavigationTest, HistoryIsCreatedOnceAndReused) {
    W->ShowRadioHistory();
    QWidget* first = W->FrameStand().Frame(TFrameSlot::RadioHistory);
    // Cancel hides the frame but keeps it: the stand returns the same pointer afterwards and the
    // factory has run once.
    qobject_cast<TFrameBase*>(first)->Cancel();
    EXPECT_FALSE(Visible(TFrameSlot::RadioHistory));
    W->ShowRadioHistory();
    EXPECT_EQ(W->FrameStand().Frame(TFrameSlot::RadioHistory), first);
    EXPECT_EQ(HistoryCreated, 1);
    EXPECT_TRUE(Visible(TFrameSlot::RadioHistory));
}

TEST_F(NavigationTest, ArrowsWalkTheCategoriesAndStopAtTheEnds) {
    TLibraryControls(*Radio->Library()).lbCat->addItems({"Rock", "Jazz", "News"});
    TLibraryControls(*Radio->Library()).lbCat->setCurrentRow(0);
    Press(Qt::Key_Left);
    EXPECT_EQ(TLibraryControls(*Radio->Library()).lbCat->currentRow(), 0);
    // From row 0 the three presses give 1, 2 and 2 again, as News is the last row; one step left
    // then gives 1.
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    EXPECT_EQ(TLibraryControls(*Radio->Library()).lbCat->currentRow(), 2);
    Press(Qt::Key_Left);
    EXPECT_EQ(TLibraryControls(*Radio->Library()).lbCat->currentRow(), 1);
}

TEST(KeyActions, NavigationAndMediaKeysHaveTheirActions) {
    const struct {
        int qt;
        TKeyAction action;
    } cases[] = {
        {Qt::Key_Escape, TKeyAction::Home},
        {Qt::Key_Left, TKeyAction::PreviousCategory},
        {Qt::Key_Right, TKeyAction::NextCategory},
        {Qt::Key_MediaPlay, TKeyAction::Play},
        {Qt::Key_MediaTogglePlayPause, TKeyAction::PlayPause},
        {Qt::Key_MediaPause, TKeyAction::PlayPause},
        {Qt::Key_MediaStop, TKeyAction::Stop},
        {Qt::Key_MediaNext, TKeyAction::NextStation},
        {Qt::Key_MediaPrevious, TKeyAction::PreviousStation},
        {Qt::Key_VolumeUp, TKeyAction::VolumeUp},
        {Qt::Key_VolumeDown, TKeyAction::VolumeDown},
        {Qt::Key_Up, TKeyAction::None}, // the station list's own
        {Qt::Key_A, TKeyAction::None},
        {Qt::Key_Shift, TKeyAction::None},
    };
    // The key code is printed on a failure to tell which row was wrong.
    for (const auto& c : cases)
        EXPECT_EQ(KeyActionOf(c.qt), c.action) << c.qt;
}

TEST_F(NavigationTest, AnimatedHideRunsItsFollowUpAfterTheDelay) {
    W->FrameStand().SetAnimated(true);
    QWidget* settings = Open(TFrameSlot::Settings);
    bool ran = false;
    // The stand drops the frame at once, but the widget stays up until the event loop has run for
    // the delay, so the test waits for the follow-up before it checks that the widget is gone.
    W->FrameStand().Hide(settings, 50, [&] { ran = true; });
    EXPECT_FALSE(W->FrameStand().IsVisible(settings)) << "a frame being hidden no longer counts";
    EXPECT_TRUE(settings->isVisible());
    ASSERT_TRUE(WaitFor([&] { return ran; }, 3000));
    EXPECT_FALSE(settings->isVisible());
}
