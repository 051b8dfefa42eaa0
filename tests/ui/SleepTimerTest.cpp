/*
 * Drives the main window's sleep timer through its button and input box, and checks the label,
 * badge, tooltip, stored minutes and the request to stop playback. The fixture replaces that
 * request with a counter and halts the window's start and main timers. Answer() enters a time the
 * way a listener would; after that a test lets a minute pass by calling SleepTimerTimer() itself,
 * so no test waits for real minutes.
 */
#include "ui/SleepTimer.h"

#include "MainWindowFixture.h"
#include "NamedChild.h"
#include "ui/frames/radio/TFrameRadio.h"

#include <QInputDialog>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

namespace {
class SleepTimerTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        TMainServices s = Services();
        s.StopPlay = [this] { ++Stops; };
        W = MakeWindow(s);
        W->show();
        NamedChild<QTimer>(*W, "StartTimer")->stop();
        NamedChild<QTimer>(*W, "MainTimer")->stop();
        BtnTimer = NamedChild<QToolButton>(*W, "BtnTimer");
        BadgeSleep = NamedChild<QWidget>(*W, "BadgeSleep");
        LabelSleep = NamedChild<QLabel>(*W, "LabelSleep");
        PanelBottom = NamedChild<QWidget>(*W, "PanelBottom");
        // A failed assertion in SetUp() skips the test body, so the tests can use these pointers
        // unchecked.
        ASSERT_TRUE(BtnTimer && BadgeSleep && LabelSleep && PanelBottom);
        PanelBottom->show();
        // The first show saves the start count: the saves a test looks for come after it.
        ASSERT_TRUE(WaitFor([&] { return Cfg->SaveCount >= 1; }));
        SavesAtStart = Cfg->SaveCount;
    }

    // Opens the input box with the button and answers it.
    void Answer(const QString& text, bool ok = true) {
        // The click must return with the box still open, because the lines below answer it from
        // the same thread.
        BtnTimer->click();
        QInputDialog* box = nullptr;
        // Boxes answered earlier may still be children of the window, so the visible one is taken.
        for (auto* d : W->findChildren<QInputDialog*>("SleepInput"))
            if (d->isVisible())
                box = d;
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Sleeptimer");
        EXPECT_EQ(box->labelText(), "Minutes");
        box->setTextValue(text);
        ok ? box->accept() : box->reject();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TfrmMain> W;
    // The window's sleep controls, found by their names.
    QToolButton* BtnTimer = nullptr;
    // These widgets belong to the window, so the pointers are good only while W lives.
    QWidget* BadgeSleep = nullptr;
    QLabel* LabelSleep = nullptr;
    QWidget* PanelBottom = nullptr;
    int Stops = 0;
    int SavesAtStart = 0;
};
} // namespace

// 5000 minutes become 1440, which is 24 times 60, and the capped value is also the one stored.
TEST_F(SleepTimerTest, LargeInputIsCappedAtOneDay) {
    Answer("5000");
    EXPECT_TRUE(W->Sleep().IsRunning());
    EXPECT_EQ(W->Sleep().Minutes(), 1440);
    EXPECT_EQ(LabelSleep->text(), "1440");
    EXPECT_TRUE(BadgeSleep->isVisible());
    EXPECT_EQ(Cfg->FSleepTimer, 1440);
    EXPECT_GT(Cfg->SaveCount, SavesAtStart);
}

// Neither the timer nor the stored 60 minutes may change, whether the text is no number or a
// number below 1.
TEST_F(SleepTimerTest, InputThatIsNoPositiveNumberChangesNothing) {
    for (const char* text : {"abc", "0", "-5", ""}) {
        SCOPED_TRACE(text);
        Answer(text);
        EXPECT_FALSE(W->Sleep().IsRunning());
        EXPECT_EQ(W->Sleep().Minutes(), 60);
        EXPECT_FALSE(BadgeSleep->isVisible());
        EXPECT_EQ(Cfg->FSleepTimer, 60);
    }
}

// From 2 the first tick leaves 1 and playback goes on; the second reaches 0 and asks for the stop
// exactly once.
TEST_F(SleepTimerTest, CountsDownAndStopsPlaybackAtZero) {
    Answer("2");
    W->Sleep().SleepTimerTimer();
    EXPECT_EQ(LabelSleep->text(), "1");
    EXPECT_EQ(Stops, 0);
    W->Sleep().SleepTimerTimer();
    EXPECT_EQ(Stops, 1);
    EXPECT_FALSE(W->Sleep().IsRunning());
    EXPECT_FALSE(BadgeSleep->isVisible());
}

TEST_F(SleepTimerTest, ButtonStopsARunningTimerAndCancelStopsToo) {
    Answer("30");
    ASSERT_TRUE(W->Sleep().IsRunning());
    // While the timer runs, a click ends it instead of asking for minutes. Ending it by hand
    // leaves playback alone, so Stops stays 0.
    BtnTimer->click();
    EXPECT_FALSE(W->Sleep().IsRunning());
    EXPECT_FALSE(BadgeSleep->isVisible());
    Answer("30", false);
    EXPECT_FALSE(W->Sleep().IsRunning());
    EXPECT_EQ(Stops, 0);
}

// The badge stays on the button when the window's width moves it, and the button says in words
// how long the timer still runs.
TEST_F(SleepTimerTest, BadgeStaysOnTheButtonAndTheButtonTellsTheMinutesLeft) {
    const QString idleTip = BtnTimer->toolTip();
    Answer("30");
    EXPECT_EQ(BtnTimer->toolTip(), "Sleep timer: 30 minutes left, click to stop");
    EXPECT_EQ(BtnTimer->accessibleDescription(), BtnTimer->toolTip());
    const QPoint offset = BadgeSleep->pos() - BtnTimer->pos();
    // The size limits are lifted so that they cannot clamp the resize below.
    W->setMinimumSize(0, 0);
    W->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    W->resize(900, 720);
    ASSERT_TRUE(WaitFor([&] { return PanelBottom->width() == 900; }));
    QCoreApplication::processEvents();
    // Makes sure the button lies well away from the left edge of the widened window before the
    // offsets are compared.
    ASSERT_GT(BtnTimer->x(), 300);
    EXPECT_EQ(BadgeSleep->pos() - BtnTimer->pos(), offset);
    EXPECT_TRUE(BadgeSleep->isVisible());

    // One tick has to update the badge and the tooltip together, from 30 to 29.
    W->Sleep().SleepTimerTimer();
    EXPECT_EQ(LabelSleep->text(), "29");
    EXPECT_EQ(BtnTimer->toolTip(), "Sleep timer: 29 minutes left, click to stop");
    BtnTimer->click();
    EXPECT_EQ(BtnTimer->toolTip(), idleTip);
    EXPECT_TRUE(BtnTimer->accessibleDescription().isEmpty());
}
