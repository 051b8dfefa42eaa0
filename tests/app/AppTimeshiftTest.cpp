// Pause live radio in the application as main builds it, over a real icecast2: the radio
// screen's keys on the real window, and the desktop's own media-player remote (playerctl) on a
// private session bus.
#include "AppFixture.h"
#include "IcecastTestServer.h"
#include "app/VyrentaApp.h"
#include "core/session/TRadioSession.h"
#include "ui/frames/radio/TFrameRadio.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

namespace {

// How far a jump may land from its mark: the stream goes on arriving while the keys are pressed.
constexpr qint64 kSlackMs = 1500;

class AppTimeshift : public AppFixture {
protected:
    static void SetUpTestSuite() { Icecast = new IcecastTestServer; }
    static void TearDownTestSuite() {
        delete Icecast;
        Icecast = nullptr;
    }

    // A 128 kb/s station in the library, playing from a double click as a listener starts it.
    void PlayKeptStation(const QString& mount) {
        ASSERT_TRUE(Icecast->Ready()) << Icecast->Error().toStdString();
        IcecastTestServer::Source source;
        source.mount = mount;
        source.codec = {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"),
                        QStringLiteral("-b:a"), QStringLiteral("128k")};
        source.contentType = QStringLiteral("audio/mpeg");
        source.container = QStringLiteral("mp3");
        ASSERT_TRUE(Icecast->StartSource(source));
        Mount = mount;
        StoreLibrary("Jazz", Icecast->Url(mount), 0);
        AddCategories({"Rock"}); // where an arrow that did not jump would lead
        Start();
        DoubleClickStation(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Session().CanShift(); }, 20000))
            << "the station plays and keeps its packets";
    }
    void TearDown() override {
        AppFixture::TearDown();
        if (!Mount.isEmpty())
            Icecast->KillSource(Mount);
    }

    TRadioSession& Session() const { return App->Session(); }
    // A key as the desktop delivers it: to the control that has the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &App->Window(), key, modifiers);
    }
    bool RowShown() const { return Find<QWidget>("RowShift")->isVisible(); }
    // The panel follows the session's announcement of a jump, with the next events.
    bool PanelShowsBehind(qint64 behindMs) const {
        return QTest::qWaitFor([&] { return std::abs(BehindShownMs() - behindMs) <= kSlackMs; },
                               2000);
    }
    // The panel's "−m:ss", in milliseconds; -1 when it reads otherwise.
    qint64 BehindShownMs() const {
        static const QRegularExpression pattern(QStringLiteral("^\u2212(\\d+):(\\d\\d)$"));
        const auto match = pattern.match(Find<QLabel>("LabelBehind")->text());
        if (!match.hasMatch())
            return -1;
        return (match.captured(1).toLongLong() * 60 + match.captured(2).toLongLong()) * 1000;
    }

    static inline IcecastTestServer* Icecast = nullptr;
    QString Mount;
};

// Space holds the sound while the station goes on arriving, Shift+Right and Shift+Left move 30 s
// within what was kept, Space again plays on from there and End jumps to now; the panel's row
// shows how far behind live the listener is while there is a distance to show.
TEST_F(AppTimeshift, RadioScreenKeysPauseJumpAndGoLive) {
    PlayKeptStation(QStringLiteral("/keys.mp3"));
    App->Window().activateWindow();
    auto* hold = Find<QToolButton>("BtnHold");
    ASSERT_TRUE(hold);
    EXPECT_FALSE(RowShown());

    Press(Qt::Key_Space);
    ASSERT_TRUE(Session().IsPaused()) << "Space on the radio screen pauses";
    EXPECT_EQ(hold->accessibleName(), QStringLiteral("Play"));
    EXPECT_TRUE(RowShown());
    // Half a minute and more arrives while the sound holds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Session().Shift().behindMs >= 32000; }, 60000));
    EXPECT_TRUE(Session().IsPlaying()) << "a pause is no stop";
    const TimeshiftPosition paused = Session().Shift();
    EXPECT_TRUE(PanelShowsBehind(paused.behindMs)) << BehindShownMs();

    Press(Qt::Key_Right, Qt::ShiftModifier);
    const TimeshiftPosition forward = Session().Shift();
    EXPECT_TRUE(forward.paused) << "a jump keeps the pause";
    EXPECT_NEAR(forward.positionMs - paused.positionMs, 30000, kSlackMs);
    EXPECT_NEAR(paused.behindMs - forward.behindMs, 30000, kSlackMs);
    EXPECT_TRUE(PanelShowsBehind(forward.behindMs)) << BehindShownMs();

    Press(Qt::Key_Left, Qt::ShiftModifier);
    const TimeshiftPosition back = Session().Shift();
    EXPECT_NEAR(back.positionMs, paused.positionMs, kSlackMs);
    EXPECT_NEAR(back.behindMs - forward.behindMs, 30000, kSlackMs);
    EXPECT_TRUE(PanelShowsBehind(back.behindMs)) << BehindShownMs();
    EXPECT_EQ(LibraryUi().lbCat->currentRow(), 0) << "a jump changes no category";

    Press(Qt::Key_Space);
    EXPECT_FALSE(Session().IsPaused()) << "Space again plays on";
    EXPECT_EQ(hold->accessibleName(), QStringLiteral("Pause"));
    QTest::qWait(1500);
    const TimeshiftPosition playing = Session().Shift();
    EXPECT_TRUE(playing.delayed);
    EXPECT_GT(playing.positionMs, back.positionMs + 1000) << "the kept stream is heard";
    EXPECT_NEAR(playing.behindMs, back.behindMs, kSlackMs) << "heard at the pace it arrives";
    EXPECT_TRUE(RowShown()) << "still behind live";

    Press(Qt::Key_End);
    const TimeshiftPosition live = Session().Shift();
    EXPECT_FALSE(live.delayed) << "End goes live";
    EXPECT_EQ(live.behindMs, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !RowShown(); }, 2000)) << "live: no distance to show";
    EXPECT_TRUE(Session().IsPlaying());
}

// What the desktop's media-player remote prints for `command`, run as a listener runs it;
// the application answers on this thread, so the test's events run meanwhile.
QString Playerctl(const QString& command) {
    QProcess process;
    process.start(QStringLiteral("playerctl"), {QStringLiteral("--player=vyrentafm"), command});
    EXPECT_TRUE(process.waitForStarted(5000)) << "playerctl is installed (scripts/install-deps.sh)";
    EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 15000))
        << command.toStdString();
    EXPECT_EQ(process.exitCode(), 0)
        << command.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

double PositionSeconds() {
    bool ok = false;
    const double seconds = Playerctl(QStringLiteral("position")).toDouble(&ok);
    EXPECT_TRUE(ok) << "playerctl position prints a number";
    return ok ? seconds : -1;
}

// playerctl pause holds the sound while the station goes on arriving, play plays on from there
// without a new request, and position is the played position: still while paused, growing
// while playing.
TEST_F(AppTimeshift, PlayerctlPausesPlaysAndReadsThePosition) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("playerctl")).isEmpty())
        << "playerctl is installed (scripts/install-deps.sh)";
    PlayKeptStation(QStringLiteral("/remote.mp3"));
    EXPECT_EQ(Playerctl(QStringLiteral("status")), QStringLiteral("Playing"));

    Playerctl(QStringLiteral("pause"));
    EXPECT_TRUE(Session().IsPaused());
    EXPECT_EQ(Playerctl(QStringLiteral("status")), QStringLiteral("Paused"));
    EXPECT_EQ(Find<QToolButton>("BtnHold")->accessibleName(), QStringLiteral("Play"));
    const double pausedAt = PositionSeconds();
    QTest::qWait(2000);
    EXPECT_NEAR(PositionSeconds(), pausedAt, 0.2) << "the sound holds";
    EXPECT_GE(Session().Shift().behindMs, 1500) << "the station goes on arriving";

    Playerctl(QStringLiteral("play"));
    EXPECT_FALSE(Session().IsPaused());
    EXPECT_EQ(Playerctl(QStringLiteral("status")), QStringLiteral("Playing"));
    QTest::qWait(2000);
    const double later = PositionSeconds();
    EXPECT_GT(later, pausedAt + 1.0) << "plays on where it paused";
    EXPECT_LT(later, pausedAt + 4.0) << "from the pause, not from live";
    EXPECT_TRUE(Session().Shift().delayed);
}

} // namespace
