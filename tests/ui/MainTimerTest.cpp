// The main window's one-second timer runs only while something waits for it: the delayed
// update check. What needs play time rides on the seconds played instead.
#include "MainWindowFixture.h"
#include "NamedChild.h"
#include "ui/frames/radio/TFrameRadio.h"

#include <QTimer>

TEST_F(MainWindowTest, MainTimerStopsOnceTheDelayedUpdateCheckRan) {
    Cfg->FLastUpdateCheck = FNow.addSecs(-(86400 + 300)); // due, but not before the window
    Cfg->FCheckForUpdates = true;
    Cfg->FInitialStart = false;
    auto w = MakeWindow();
    bool finished = false;
    QObject::connect(w.get(), &TfrmMain::StartFinished, [&] { finished = true; });
    w->show();
    ASSERT_TRUE(WaitFor([&] { return finished; }));
    NamedChild<QTimer>(*w, "MainTimer")->stop();
    NamedChild<QTimer>(*w, "MainTimer")
        ->start(); // ticks are driven by hand below; only whether it runs matters
    const int before = Checker->Calls;
    for (int tick = 1; tick <= 3; ++tick)
        w->MainTimerTimer();
    EXPECT_TRUE(NamedChild<QTimer>(*w, "MainTimer")->isActive()) << "the delayed check still waits";
    w->MainTimerTimer();
    ASSERT_TRUE(WaitFor([&] { return Checker->Calls == before + 1; }));
    EXPECT_FALSE(NamedChild<QTimer>(*w, "MainTimer")->isActive()) << "nothing left to tick for";
}

TEST_F(MainWindowTest, PlaySecondsAloneBringTheXmasOffer) {
    FNow = QDateTime(QDate(2026, 12, 1), QTime(18, 0));
    Cfg->FTotalStarts = 3;
    int shown = 0;
    TMainServices s = Services();
    s.ShowXmasHint = [&] { ++shown; };
    auto w = MakeWindow(s);
    w->StartSequence().MarkUpdatesChecked();
    for (int sec = 0; sec < 9; ++sec)
        w->GetFS_Radio()->Stats().PlaySecondTick();
    EXPECT_EQ(shown, 0) << "not before ten seconds of play";
    for (int sec = 0; sec < 5; ++sec)
        w->GetFS_Radio()->Stats().PlaySecondTick();
    EXPECT_EQ(shown, 1) << "once, from the tenth second played, with no main timer tick";
}
