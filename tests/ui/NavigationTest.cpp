#include "MainWindowFixture.h"
#include "ui/frames/FrameHome.h"
#include "ui/frames/radio/TFrameRadio.h"

#include <QKeyEvent>
#include <QToolButton>

namespace {
// The results list of a search: its mode and its category panel are what the back and
// Escape rules look at.
class TTestResults : public TTestFrame {
public:
    explicit TTestResults(QWidget* parent) : TTestFrame("FrameSearchResults", parent) {
        PanelCat = new QWidget(this);
        PanelCat->setObjectName("PanelCat");
        PanelCat->hide();
    }
    QWidget* PanelCat;
};

class NavigationTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        W = MakeWindow();
        TFrameStand& fs = W->FrameStand();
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
        W->StartTimer->stop();
        W->MainTimer->stop();
        Radio = W->GetFS_Radio();
        fs.Show(Radio);
        QObject::connect(Radio, &TFrameRadio::CheckFramesRequested, [this] { ++RadioChecks; });
    }

    QWidget* Open(TFrameSlot slot) {
        QWidget* f = W->FrameStand().Get(slot);
        W->FrameStand().Show(f);
        return f;
    }
    bool Visible(TFrameSlot slot) { return W->FrameStand().IsVisible(slot); }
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
    EXPECT_FALSE(W->BtnBack->isVisible());
}

TEST_F(NavigationTest, BackCancelsSettingsThroughItsHook) {
    Open(TFrameSlot::Settings);
    EXPECT_TRUE(W->OtherFrameVis());
    W->BtnBackClick();
    EXPECT_FALSE(Visible(TFrameSlot::Settings));
    EXPECT_FALSE(W->BtnBack->isVisible());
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
    EXPECT_FALSE(W->BtnBack->isVisible());
}

TEST_F(NavigationTest, BackOnCombinedSearchKeepsTheList) {
    QWidget* results = Open(TFrameSlot::SearchResults);
    results->setProperty("FMode", "Combi");
    W->BtnBackClick();
    EXPECT_TRUE(Visible(TFrameSlot::SearchResults));
}

TEST_F(NavigationTest, EscapeClosesOnlyTheCategoryPanelThenGoesHome) {
    auto* results = static_cast<TTestResults*>(Open(TFrameSlot::SearchResults));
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
    W->BtnHome->click();
    EXPECT_FALSE(W->OtherFrameVis());
    EXPECT_TRUE(Visible(TFrameSlot::Radio));
    EXPECT_FALSE(W->BtnBack->isVisible());
}

TEST_F(NavigationTest, HistoryIsCreatedOnceAndReused) {
    W->ShowRadioHistory();
    QWidget* first = W->FrameStand().Frame(TFrameSlot::RadioHistory);
    qobject_cast<TFrameBase*>(first)->Cancel();
    EXPECT_FALSE(Visible(TFrameSlot::RadioHistory));
    W->ShowRadioHistory();
    EXPECT_EQ(W->FrameStand().Frame(TFrameSlot::RadioHistory), first);
    EXPECT_EQ(HistoryCreated, 1);
    EXPECT_TRUE(Visible(TFrameSlot::RadioHistory));
}

TEST(KeyCodes, MediaAndNavigationKeysMapToTheHandlersCodes) {
    const struct {
        int qt;
        int code;
    } cases[] = {
        {Qt::Key_Escape, 27},
        {Qt::Key_Left, 37},
        {Qt::Key_Right, 39},
        {Qt::Key_MediaPlay, 250},
        {Qt::Key_MediaTogglePlayPause, 179},
        {Qt::Key_MediaStop, 178},
        {Qt::Key_MediaNext, 176},
        {Qt::Key_MediaPrevious, 177},
        {Qt::Key_A, 'A'},
        {Qt::Key_F5, 116},
        {Qt::Key_Shift, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TfrmMain::DesignKeyCode(c.qt), c.code) << c.qt;
}

TEST_F(NavigationTest, AnimatedHideRunsItsFollowUpAfterTheDelay) {
    W->FrameStand().SetAnimated(true);
    QWidget* settings = Open(TFrameSlot::Settings);
    bool ran = false;
    W->FrameStand().Hide(settings, 50, [&] { ran = true; });
    EXPECT_FALSE(W->FrameStand().IsVisible(settings)) << "a frame being hidden no longer counts";
    EXPECT_TRUE(settings->isVisible());
    ASSERT_TRUE(WaitFor([&] { return ran; }, 3000));
    EXPECT_FALSE(settings->isVisible());
}
