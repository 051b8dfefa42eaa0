/*
 * Takes the play panel through starts, failures, switches, stops, reconnects and pauses, and
 * checks that the screen, the session and the fake player agree. A test starts a station, lets the
 * player finish that start or report a state, and calls Deliver so that the news reaches the panel
 * before the widgets are read. Every start has a session number, and a result counts only for the
 * start it belongs to; a late one must neither change the screen nor leave its stream running.
 * Stops asked for by the listener show at once, without Deliver.
 */
#include "RadioFixture.h"
#include "core/player/StreamPlayer.h"
#include "ui/widgets/TBusyIndicator.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTest>

namespace {
const QString cFailed = QStringLiteral("Connection failed, please try again later");
}

using PlayerFlow = RadioFixture;

TEST_F(PlayerFlow, StartShowsConnectingThenPlayPanelWithPlayTimer) {
    // A bare widget takes the part of a station list, so the lock can be seen from outside: while
    // a start is connecting, the list lets mouse events pass through it.
    QWidget list;
    Frame->AddStationList(&list);

    Frame->StartPlay(PlayedStation(QStringLiteral("Rock & Roll FM"), QStringLiteral("u-1"),
                                   QStringLiteral("http://rock.test/"), QStringLiteral("Rock")),
                     QStringLiteral("http://127.0.0.1:1/live?sid=1&x=2"));

    EXPECT_TRUE(Shown("RectConnect"));
    EXPECT_FALSE(Shown("RectPlay"));
    EXPECT_TRUE(Shown("BtnPlay")); // it takes the start back while connecting
    EXPECT_EQ(Find<QToolButton>("BtnPlay")->accessibleName(), QStringLiteral("Stop"));
    EXPECT_TRUE(Shown("ConIndi"));
    EXPECT_TRUE(Find<TBusyIndicator>("ConIndi")->Animate());
    EXPECT_EQ(Text("LabelConnect"), QStringLiteral("Connecting"));
    // The screen shows the address only up to the "?", while the player below must get it whole,
    // since the query can be part of what picks the stream.
    EXPECT_EQ(Text("LabelURL"), QStringLiteral("http://127.0.0.1:1/live"));
    EXPECT_EQ(Player().OpenedUrls.last(), QStringLiteral("http://127.0.0.1:1/live?sid=1&x=2"));
    EXPECT_TRUE(Frame->StationListsLocked());
    EXPECT_TRUE(list.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(Frame->CurrentStation().Name, QStringLiteral("Rock & Roll FM"));

    // The result alone changes nothing yet; the panel turns from connecting to playing when
    // Deliver hands it over. The lists are unlocked in the same step.
    Player().FinishLast(true);
    Deliver();

    EXPECT_FALSE(Shown("RectConnect"));
    EXPECT_TRUE(Shown("RectPlay"));
    EXPECT_TRUE(Shown("RectCover"));
    EXPECT_EQ(Find<QWidget>("LayoutControl")->height(), TRadioPlayerPanel::cPlayHeight);
    EXPECT_EQ(Text("LabelStation"), QStringLiteral("Rock && Roll FM"));
    // One "&" on screen, the name set apart from whatever text surrounds it.
    EXPECT_EQ(Find<QLabel>("LabelStation")->text(), QStringLiteral("\u2068Rock & Roll FM\u2069"));
    EXPECT_TRUE(Frame->IsPlaying());
    EXPECT_TRUE(Session.PlayTimer().isActive());
    EXPECT_TRUE(Frame->Spectrum()->TimerSpec().isActive());
    EXPECT_FALSE(Frame->StationListsLocked());
    EXPECT_FALSE(list.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(Host->WakeLock);
    for (const char* name : {"BtnFav", "BtnSpotify", "BtnYT", "BtnShare"})
        EXPECT_TRUE(Shown(name)) << name;
    EXPECT_FALSE(Shown("BtnDiscogs"));
}

TEST_F(PlayerFlow, FailedStartShowsMessageAndPlayButton) {
    Frame->StartPlay(PlayedStation(QStringLiteral("Dead"), QStringLiteral("u-d"), {}, {}),
                     QStringLiteral("http://127.0.0.1:1/dead"));
    Player().FinishLast(false);
    Deliver();

    EXPECT_EQ(Text("LabelConnect"), cFailed);
    EXPECT_EQ(Text("LabelURL"), QStringLiteral("http://127.0.0.1:1/dead"));
    EXPECT_TRUE(Shown("BtnPlay"));
    EXPECT_FALSE(Shown("ConIndi"));
    EXPECT_FALSE(Shown("RectPlay"));
    EXPECT_FALSE(Frame->IsPlaying());
    // No play seconds may be counted for a station that never started.
    EXPECT_FALSE(Session.PlayTimer().isActive());
    EXPECT_FALSE(Frame->StationListsLocked());
    EXPECT_EQ(Frame->CurrentStation().UUID, QStringLiteral("u-d")); // kept until StopPlay
}

// The engine names a missing sound output; any other failure keeps the usual message, also for
// the next start after a missing output.
TEST_F(PlayerFlow, FailedStartSaysWhetherTheSoundOutputIsMissing) {
    // The empty text stands for an engine that gives no reason, which must read like any general
    // failure.
    const struct {
        QString engineText;
        QString shown;
    } cases[] = {
        {StreamPlayer::kTextNoOutput, QStringLiteral("No sound output available")},
        {StreamPlayer::kTextFailed, cFailed},
        {QString(), cFailed},
    };
    for (const auto& c : cases) {
        Frame->StartPlay(PlayedStation(QStringLiteral("Any"), QStringLiteral("u-a"), {}, {}),
                         QStringLiteral("http://127.0.0.1:1/any"));
        // The reason travels with the state report and the failure with the play result. The
        // report goes first, so the text is known when the failure is shown.
        Player().Report(IStreamPlayer::EState::Failed, c.engineText);
        Player().FinishLast(false);
        Deliver();
        EXPECT_EQ(Text("LabelConnect"), c.shown) << c.engineText.toStdString();
        EXPECT_TRUE(Shown("BtnPlay"));
    }
}

TEST_F(PlayerFlow, OkWithoutPlayingStreamCountsAsFailed) {
    Frame->StartPlay(PlayedStation(QStringLiteral("Gone"), {}, {}, {}),
                     QStringLiteral("http://127.0.0.1:1/x"));
    const quint64 session = Player().LastSession();
    // The signal is emitted directly and not through Finish, so the fake player never turns to
    // playing. A success has to be checked against the engine's state before the panel believes
    // it.
    Q_EMIT Player().PlayResult(session, true); // the engine is no longer playing
    Deliver();
    EXPECT_EQ(Text("LabelConnect"), cFailed);
    EXPECT_FALSE(Frame->StationListsLocked());
}

TEST_F(PlayerFlow, ReconnectingIsShownAndClearedAndGivingUpFails) {
    Session.SetRetryPauses({}); // no opening again: the engine giving up is the end
    StartAndPlay();
    Player().Report(IStreamPlayer::EState::Reconnecting);
    Deliver();
    EXPECT_TRUE(Shown("LabelReconnect"));
    EXPECT_EQ(Find<QLabel>("LabelReconnect")->text(), QStringLiteral("Reconnecting..."));

    Player().Report(IStreamPlayer::EState::Playing);
    Deliver();
    EXPECT_FALSE(Shown("LabelReconnect"));

    Player().Report(IStreamPlayer::EState::Reconnecting);
    // Both reports go out before one Deliver, so the panel takes them in a row and must end on the
    // failure, not on "Reconnecting...".
    Player().Report(IStreamPlayer::EState::Failed);
    Deliver();
    EXPECT_FALSE(Frame->IsPlaying());
    EXPECT_TRUE(Shown("RectConnect"));
    EXPECT_EQ(Text("LabelConnect"), cFailed);
    EXPECT_TRUE(Shown("BtnPlay"));
}

TEST_F(PlayerFlow, LateOkOfEarlierStationIsIgnoredAndItsStreamStopped) {
    Frame->StartPlay(PlayedStation(QStringLiteral("First"), QStringLiteral("u-a"), {}, {}),
                     QStringLiteral("http://127.0.0.1:1/a"));
    // The number has to be taken before the next StartPlay, after which LastSession belongs to the
    // second station.
    const quint64 first = Player().LastSession();
    Frame->StartPlay(PlayedStation(QStringLiteral("Second"), QStringLiteral("u-b"), {}, {}),
                     QStringLiteral("http://127.0.0.1:1/b"));
    const quint64 second = Player().LastSession();

    Player().Finish(first, true);
    Deliver();
    EXPECT_FALSE(Frame->IsPlaying());
    EXPECT_EQ(Text("LabelConnect"), QStringLiteral("Connecting"));
    // Only the outdated session is stopped. A stop without regard to the number would also end the
    // second start, which is still connecting.
    EXPECT_EQ(Player().StoppedSessions, std::vector<quint64>{first});
    EXPECT_EQ(Player().PlayingSession(), 0u);

    Player().Finish(second, true);
    Deliver();
    EXPECT_TRUE(Frame->IsPlaying());
    EXPECT_EQ(Text("LabelStation"), QStringLiteral("Second"));
    EXPECT_EQ(Frame->CurrentStation().UUID, QStringLiteral("u-b"));
}

TEST_F(PlayerFlow, LateFailureOfEarlierStationDoesNotFailTheNewOne) {
    Frame->StartPlay(PlayedStation(QStringLiteral("First"), {}, {}, {}),
                     QStringLiteral("http://127.0.0.1:1/a"));
    const quint64 first = Player().LastSession();
    Frame->StartPlay(PlayedStation(QStringLiteral("Second"), {}, {}, {}),
                     QStringLiteral("http://127.0.0.1:1/b"));
    // The earlier start fails after it was replaced; the panel must go on connecting to the second
    // station and not show the failure text.
    Player().Finish(first, false);
    Deliver();
    EXPECT_EQ(Text("LabelConnect"), QStringLiteral("Connecting"));
}

TEST_F(PlayerFlow, TwentyQuickSwitchesShowOnlyTheLast) {
    std::vector<quint64> sessions;
    for (int i = 0; i < 20; ++i) {
        Frame->StartPlay(PlayedStation(QStringLiteral("Station %1").arg(i),
                                       QStringLiteral("u-%1").arg(i), {}, {}),
                         QStringLiteral("http://127.0.0.1:1/s%1").arg(i));
        // One number per start, in order, so sessions[19] is the one that counts.
        sessions.push_back(Player().LastSession());
    }
    // The engine finishes them in any order; only the last start may reach the screen.
    for (int i = 19; i >= 0; --i)
        Player().Finish(sessions[static_cast<size_t>(i)], true);
    // The results were handed in from newest to oldest, so 19 outdated successes follow the valid
    // one and none of them may replace it.
    Deliver();
    EXPECT_TRUE(Frame->IsPlaying());
    EXPECT_EQ(Text("LabelStation"), QStringLiteral("Station 19"));
    EXPECT_EQ(Frame->CurrentStation().UUID, QStringLiteral("u-19"));
    // 20 starts less the last one: each outdated stream is stopped, and exactly once.
    EXPECT_EQ(Player().StoppedSessions.size(), 19u);
    EXPECT_EQ(Player().PlayingSession(), 0u) << "a stale session's stream was left playing";
}

TEST_F(PlayerFlow, StopButtonReturnsToStoppedDisplay) {
    StartAndPlay();
    // Starting a station may stop the player as well, so the count is taken here and only its
    // growth is checked.
    const int stopsBefore = Player().Stops;
    Find<QToolButton>("BtnPause")->click();

    EXPECT_GT(Player().Stops, stopsBefore);
    EXPECT_FALSE(Frame->IsPlaying());
    EXPECT_TRUE(Shown("RectConnect"));
    EXPECT_TRUE(Shown("BtnPlay"));
    EXPECT_FALSE(Shown("RectPlay"));
    // The control area shrinks back from cPlayHeight to the height of the connect panel.
    EXPECT_EQ(Find<QWidget>("LayoutControl")->height(), TRadioPlayerPanel::cConnectHeight);
    EXPECT_FALSE(Session.PlayTimer().isActive());
    EXPECT_FALSE(Frame->Spectrum()->TimerSpec().isActive());
    EXPECT_TRUE(Text("LabelURL").isEmpty());
    EXPECT_TRUE(Frame->CurrentStation().UUID.isEmpty());
    EXPECT_FALSE(Host->WakeLock);

    // A late result of the stopped start changes nothing.
    Player().FinishLast(true);
    Deliver();
    EXPECT_FALSE(Frame->IsPlaying());
}

TEST_F(PlayerFlow, InitAgainLeavesExactlyOneStoppedPlayer) {
    StartAndPlay();
    // Kept only to compare addresses. Init replaces the player, and sAlive shows that one is left,
    // so this pointer must not be followed afterwards.
    FakePlayer* old = LastPlayer;
    Frame->Init();
    EXPECT_NE(LastPlayer, old);
    EXPECT_EQ(FakePlayer::sAlive, 1);
    EXPECT_EQ(Player().State(), IStreamPlayer::EState::Stopped);
    EXPECT_FALSE(Frame->IsPlaying());
    // Init has to leave the minute timer running, although nothing is playing.
    EXPECT_TRUE(Session.TimerRadio().isActive());
}

TEST_F(PlayerFlow, WithoutStreamEngineEveryStartFails) {
    // A factory that returns null stands for a system without a stream engine. The start then
    // fails inside StartPlay, so no Deliver is needed and the lists must not stay locked.
    MakeFrame([]() -> std::unique_ptr<IStreamPlayer> { return nullptr; });
    Frame->StartPlay(PlayedStation(QStringLiteral("X"), {}, {}, {}),
                     QStringLiteral("http://127.0.0.1:1/x"));
    EXPECT_EQ(Text("LabelConnect"), cFailed);
    EXPECT_TRUE(Shown("BtnPlay"));
    EXPECT_FALSE(Frame->StationListsLocked());
}

TEST_F(PlayerFlow, StationNameClickOpensHomepage) {
    StartAndPlay();
    QWidget* label = Find<QWidget>("LabelStation");
    // The label acts on the release of the button, so that event alone is built. It may live on
    // the stack because sendEvent returns only after it has been handled.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5),
                        label->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(label, &release);
    ASSERT_EQ(OpenedUrls.size(), 1);
    EXPECT_EQ(OpenedUrls.first(), QStringLiteral("http://radio.test/"));
}

// While connecting the play button reads "Stop": a click takes the start back to the stopped
// display, and the engine's late success for it neither shows it nor leaves it playing.
TEST_F(PlayerFlow, PlayButtonTakesBackAConnectingStart) {
    QWidget list;
    Frame->AddStationList(&list);
    Frame->StartPlay(PlayedStation(QStringLiteral("Slow FM"), QStringLiteral("u-s"), {}, {}),
                     QStringLiteral("http://127.0.0.1:1/slow"));
    const quint64 cancelled = Player().LastSession();
    auto* play = Find<QToolButton>("BtnPlay");
    ASSERT_TRUE(play->isVisible());
    EXPECT_EQ(play->toolTip(), QStringLiteral("Stop"));
    // geometry() is relative to the parent, so the two rectangles can be compared only as long as
    // both widgets have the same one.
    const QRect busy = Find<QWidget>("ConIndi")->geometry();
    EXPECT_FALSE(busy.intersects(play->geometry())); // both lie on the connect panel

    QTest::mouseClick(play, Qt::LeftButton);

    EXPECT_EQ(Player().State(), IStreamPlayer::EState::Stopped);
    EXPECT_TRUE(Text("LabelConnect").isEmpty());
    EXPECT_TRUE(Text("LabelURL").isEmpty());
    EXPECT_FALSE(Shown("ConIndi"));
    EXPECT_EQ(play->accessibleName(), QStringLiteral("Play"));
    EXPECT_FALSE(Frame->StationListsLocked());
    EXPECT_FALSE(list.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(Player().OpenedUrls.size(), 1) << "the click must not start another station";

    // The player reports success for the start that was taken back. The session and the player
    // must both stay stopped, otherwise sound would go on behind a stopped display.
    Player().Finish(cancelled, true);
    Deliver();
    EXPECT_FALSE(Frame->IsPlaying());
    EXPECT_FALSE(Shown("RectPlay"));
    EXPECT_EQ(Player().State(), IStreamPlayer::EState::Stopped);
    EXPECT_EQ(Session.State(), IStreamPlayer::EState::Stopped);
}

// Escape on the station list takes a connecting start back; with nothing connecting it goes on
// to the window (home), and a playing station keeps playing.
TEST_F(PlayerFlow, EscapeOnTheStationListTakesBackAConnectingStart) {
    auto* lb = Find<QWidget>("lb");
    Frame->StartPlay(PlayedStation(QStringLiteral("Slow FM"), QStringLiteral("u-s"), {}, {}),
                     QStringLiteral("http://127.0.0.1:1/slow"));
    // The key goes to the list itself, which has to recognise the connecting start before Escape
    // gets any further.
    QTest::keyClick(lb, Qt::Key_Escape);
    EXPECT_EQ(Player().State(), IStreamPlayer::EState::Stopped);
    EXPECT_FALSE(Shown("ConIndi"));
    EXPECT_TRUE(Text("LabelConnect").isEmpty());

    StartAndPlay();
    QTest::keyClick(lb, Qt::Key_Escape);
    EXPECT_TRUE(Frame->IsPlaying());
}

TEST_F(PlayerFlow, PlayPauseKeyTakesBackAConnectingStart) {
    auto* lb = Find<QWidget>("lb");
    Frame->StartPlay(PlayedStation(QStringLiteral("Slow FM"), QStringLiteral("u-s"), {}, {}),
                     QStringLiteral("http://127.0.0.1:1/slow"));
    // Taken after the start, so a key press that stopped the station and opened it again would
    // show as a higher count.
    const qsizetype opened = Player().OpenedUrls.size();
    QKeyEvent playPause(QEvent::KeyPress, Qt::Key_MediaTogglePlayPause, Qt::NoModifier);
    QCoreApplication::sendEvent(lb, &playPause);
    EXPECT_EQ(Player().State(), IStreamPlayer::EState::Stopped);
    EXPECT_EQ(Player().OpenedUrls.size(), opened) << "the station is not opened again";
    EXPECT_FALSE(Shown("ConIndi"));
}

// A station that went away while playing keeps its play panel with "Reconnecting..." while the
// session opens it again; when it answers the panel plays on, and the engine's result for that
// opening is the session's own, never a late result to stop.
TEST_F(PlayerFlow, AStationThatWentAwayShowsReconnectingUntilItPlaysAgain) {
    // One pause for each new try, so a station that is gone gets two. They are kept tiny because
    // the test really waits for them.
    Session.SetRetryPauses({5, 5});
    StartAndPlay();
    Player().Report(IStreamPlayer::EState::Failed); // the engine's own reconnecting gave up
    Deliver();
    EXPECT_TRUE(Frame->IsPlaying());
    EXPECT_TRUE(Shown("RectPlay"));
    EXPECT_TRUE(Shown("LabelReconnect"));

    // The session opens the station again from a timer, so the test has to let events run until
    // the second address appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Player().OpenedUrls.size() == 2; }));
    const quint64 retry = Player().LastSession();
    Player().FinishLast(true);
    Player().Report(IStreamPlayer::EState::Playing);
    Deliver();
    EXPECT_TRUE(Frame->IsPlaying());
    EXPECT_FALSE(Shown("LabelReconnect"));
    EXPECT_EQ(Player().State(), IStreamPlayer::EState::Playing);
    // The retry has a session number the panel did not start itself. Taken for an outdated one, it
    // would be stopped just as the station came back.
    EXPECT_EQ(std::count(Player().StoppedSessions.begin(), Player().StoppedSessions.end(), retry),
              0);

    Player().Report(IStreamPlayer::EState::Failed); // gone for good
    // The first start and the successful retry make two openings, so the failing tries are numbers
    // 3 and 4. That both still happen shows that a success gives the station its full two tries
    // back.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return Player().OpenedUrls.size() == 3 + attempt; }));
        Player().FinishLast(false);
        Player().Report(IStreamPlayer::EState::Failed);
    }
    // Only when the last try has failed does the panel give up and leave the play display.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Frame->IsPlaying(); }));
    EXPECT_EQ(Text("LabelConnect"), cFailed);
    EXPECT_TRUE(Shown("BtnPlay"));
}

// A stream the engine ends by itself leaves the play panel: the screen says what the session and
// the desktop's remotes say, and no more play seconds are counted for it.
TEST_F(PlayerFlow, AStreamThatEndsByItselfShowsTheStoppedPanel) {
    StartAndPlay();
    // The player reports Stopped although nobody called StopPlay, so the panel has to react to the
    // state itself and let go of the wake lock too.
    Player().Report(IStreamPlayer::EState::Stopped);
    Deliver();
    EXPECT_FALSE(Frame->IsPlaying());
    EXPECT_FALSE(Shown("RectPlay"));
    EXPECT_TRUE(Shown("RectConnect"));
    EXPECT_TRUE(Shown("BtnPlay"));
    EXPECT_FALSE(Host->WakeLock);
    EXPECT_EQ(Session.State(), IStreamPlayer::EState::Stopped);
}

// A station whose packets the engine keeps: pause beside stop holds it, the row of jumps shows
// how far behind live the listener is, and live ends that.
TEST_F(PlayerFlow, PauseAndJumpsOfAKeptStation) {
    StartAndPlay();
    EXPECT_FALSE(Shown("BtnHold")) << "a station that keeps nothing has no pause";
    Frame->StopPlay();
    Deliver();

    // Set while the player is stopped, so the next start already finds a station that keeps its
    // packets.
    Player().Keeps = true;
    StartAndPlay();
    auto* hold = Find<QToolButton>("BtnHold");
    ASSERT_TRUE(Shown("BtnHold"));
    EXPECT_EQ(hold->accessibleName(), QStringLiteral("Pause"));
    EXPECT_FALSE(Shown("RowShift"));

    QTest::mouseClick(hold, Qt::LeftButton);
    EXPECT_TRUE(Session.IsPaused());
    EXPECT_EQ(Session.State(), IStreamPlayer::EState::Playing) << "pause is no stop";
    EXPECT_EQ(hold->accessibleName(), QStringLiteral("Play"));
    // The row comes up with the pause itself, before any jump has been made.
    EXPECT_TRUE(Shown("RowShift"));
    // The card grows by the row: the song's round buttons stay whole above it.
    QCoreApplication::processEvents();
    auto* fav = Find<QToolButton>("BtnFav");
    auto* row = Find<QWidget>("RowShift");
    const QWidget* card = row->parentWidget();
    // The heart and the row may sit in different parents, so both edges are mapped to the card
    // before they are compared. Touching is allowed, overlapping is not.
    EXPECT_LE(fav->mapTo(card, QPoint(0, fav->height())).y(), row->mapTo(card, QPoint(0, 0)).y())
        << "the round buttons are cut by the row of jumps";

    QTest::mouseClick(Find<QToolButton>("BtnBack30"), Qt::LeftButton);
    // The sign is U+2212, the real minus, and not a hyphen; a plain "-0:30" would not match.
    EXPECT_EQ(Find<QLabel>("LabelBehind")->text(), QStringLiteral("\u22120:30"));
    EXPECT_EQ(Find<QProgressBar>("BarBuffer")->value(), 500);
    // Resuming plays on from the held place and does not jump to live, so the distance stays and
    // the row with it.
    QTest::mouseClick(hold, Qt::LeftButton);
    EXPECT_FALSE(Session.IsPaused());
    EXPECT_TRUE(Shown("RowShift")) << "still behind live after resuming";

    // Going live sets the distance back to zero, and with the pause already over nothing keeps the
    // row on screen.
    QTest::mouseClick(Find<QToolButton>("BtnLive"), Qt::LeftButton);
    EXPECT_FALSE(Shown("RowShift"));
    EXPECT_EQ(Session.Shift().behindMs, 0);

    QTest::mouseClick(Find<QToolButton>("BtnPause"), Qt::LeftButton); // stop keeps stopping
    Deliver();
    EXPECT_EQ(Session.State(), IStreamPlayer::EState::Stopped);
    EXPECT_FALSE(Shown("BtnHold"));
}
