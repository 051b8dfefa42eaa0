#include "desktop/AlarmNotifier.h"

#include "BusHelpers.h"
#include "DesktopFixture.h"
#include "FakeNotifications.h"
#include "core/alarm/TAlarmClock.h"
#include "desktop/SleepInhibitor.h"

#include <QDBusUnixFileDescriptor>
#include <QTest>
#include <poll.h>
#include <unistd.h>

namespace {

const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

// The alarm rings the fake engine's session; the desktop's notification server is a fake one
// on the private session bus that can report the listener's choice of an action.
class AlarmNotifications : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        FServerBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            QDBusConnection::SessionBus, QStringLiteral("alarm-notification-server")));
        ASSERT_TRUE(FServerBus->isConnected());
        ASSERT_TRUE(FServerBus->registerObject(
            QStringLiteral("/org/freedesktop/Notifications"), &Server,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        // The name is taken before the notifier exists, so the notifier finds a server from its
        // first moment.
        ASSERT_TRUE(FServerBus->registerService(QStringLiteral("org.freedesktop.Notifications")));
        FClock = std::make_unique<TAlarmClock>(*FSession);
        // The plan sets no time here; the tests call Ring themselves instead of waiting for one.
        TAlarmPlan plan;
        plan.Enabled = true;
        plan.StationUUID = Stations[1].Station.UUID;
        plan.StationName = Stations[1].Station.Name;
        plan.StationUrl = Stations[1].Url;
        FClock->SetPlan(plan);
        FNotifier = std::make_unique<TAlarmNotifier>(*FClock, QDBusConnection::sessionBus());
    }
    // The notifier was built on the clock and the clock on the session, so they go in reverse
    // order, before the base class frees the session.
    void TearDown() override {
        FNotifier.reset();
        FClock.reset();
        FServerBus->unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        FServerBus->unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        // connectToBus hands back an existing connection of the same name, so it is dropped here
        // to give the next test a fresh one.
        QDBusConnection::disconnectFromBus(QStringLiteral("alarm-notification-server"));
        DesktopFixture::TearDown();
    }
    // Counts every bubble since SetUp, so a second alarm has to wait for 2, not 1.
    bool Bubbles(size_t count) {
        return QTest::qWaitFor([&] { return Server.Received.size() >= count; }, 10000);
    }

    FakeNotifications Server;
    std::unique_ptr<QDBusConnection> FServerBus;
    std::unique_ptr<TAlarmClock> FClock;
    std::unique_ptr<TAlarmNotifier> FNotifier;
};

} // namespace

TEST_F(AlarmNotifications, TheRingingStationShowsWithSnoozeAndStopWhichReachTheClock) {
    FClock->Ring();
    ASSERT_TRUE(Bubbles(1));
    // Refers into the server's vector, which the next Notify may reallocate; after the second Ring
    // the entries are looked up afresh.
    const auto& bubble = Server.Received[0];
    EXPECT_EQ(bubble.Summary, QStringLiteral("Alarm"));
    EXPECT_EQ(bubble.Body, QStringLiteral("Beta FM"));
    EXPECT_EQ(bubble.Actions, (QStringList{TAlarmNotifier::cSnoozeAction, "Snooze 10 min",
                                           TAlarmNotifier::cStopAction, "Stop"}));
    EXPECT_EQ(FSession->Station().Name, QStringLiteral("Beta FM"));

    // The fake's first id is 41, so this names bubble 1041, which the program never showed.
    Q_EMIT Server.ActionInvoked(bubble.Id + 1000, TAlarmNotifier::cStopAction); // not ours
    // Nothing signals that an event was ignored, so a fixed pause gives it the time to do harm.
    QTest::qWait(100);
    EXPECT_TRUE(FClock->Ringing());

    Q_EMIT Server.ActionInvoked(bubble.Id, TAlarmNotifier::cSnoozeAction);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !FClock->Ringing(); }, 10000));
    // Snoozing ends the sound but leaves a next ringing time.
    EXPECT_TRUE(FClock->Next().isValid());
    EXPECT_EQ(FSession->State(), IStreamPlayer::EState::Stopped);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Server.Closed.empty(); }, 10000));
    EXPECT_EQ(Server.Closed.front(), bubble.Id);

    FClock->Ring();
    ASSERT_TRUE(Bubbles(2));
    Q_EMIT Server.ActionInvoked(Server.Received[1].Id, TAlarmNotifier::cStopAction);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !FClock->Ringing(); }, 10000));
}

namespace {

// login1 as the program meets it: Inhibit hands out one end of a pipe; the test holds the other
// and sees the inhibitor end when every copy of the handed-out end is closed.
class FakeLogin : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    ~FakeLogin() override {
        if (ReadEnd >= 0)
            ::close(ReadEnd);
    }
    QStringList Asked;
    int ReadEnd = -1;
    // True once nothing holds the handed-out end any more.
    bool Released() const {
        // The timeout of 0 only samples the pipe. Nobody writes to it, so the event to expect is
        // the hang-up after the last write end closes.
        pollfd p{ReadEnd, POLLIN, 0};
        return ReadEnd >= 0 && ::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLIN));
    }

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why,
                                    const QString& mode) {
        Asked << what + u'|' + who + u'|' + why + u'|' + mode;
        int ends[2];
        if (::pipe(ends) != 0)
            return {};
        // A repeated request replaces the pipe, so Released speaks of the latest inhibitor only.
        if (ReadEnd >= 0)
            ::close(ReadEnd);
        ReadEnd = ends[0];
        // The raw write end must be closed after this copy is made, or the test itself would keep
        // the pipe open and Released could never turn true.
        QDBusUnixFileDescriptor handed(ends[1]); // a copy of its own
        ::close(ends[1]);
        return handed;
    }
};

} // namespace

TEST_F(AlarmNotifications, SleepIsHeldOffOnlyWhileAnAlarmIsSetAndTheListenerAskedForIt) {
    FakeLogin login;
    ASSERT_TRUE(FServerBus->registerObject(QStringLiteral("/org/freedesktop/login1"), &login,
                                           QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(FServerBus->registerService(QStringLiteral("org.freedesktop.login1")));
    TSleepInhibitor inhibitor(*FClock, QDBusConnection::sessionBus());
    // The plan from SetUp is enabled but does not ask to stay awake, so silence is the right
    // outcome here.
    QTest::qWait(100);
    EXPECT_TRUE(login.Asked.isEmpty()) << "not asked for: the machine may sleep";

    TAlarmPlan plan = FClock->Plan();
    plan.KeepAwake = true;
    FClock->SetPlan(plan);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inhibitor.Holding(); }, 10000));
    ASSERT_EQ(login.Asked.size(), 1);
    EXPECT_EQ(login.Asked[0], QStringLiteral("sleep|VyrentaFM|An alarm is set|block"));
    EXPECT_FALSE(login.Released());

    // KeepAwake stays set, so it is the alarm being switched off that must end the hold.
    plan.Enabled = false;
    FClock->SetPlan(plan);
    // Holding changes within SetPlan, while the pipe shows the release only after every copy of
    // the descriptor is closed, so that part is waited for.
    EXPECT_FALSE(inhibitor.Holding());
    EXPECT_TRUE(QTest::qWaitFor([&] { return login.Released(); }, 10000));
    FServerBus->unregisterService(QStringLiteral("org.freedesktop.login1"));
    FServerBus->unregisterObject(QStringLiteral("/org/freedesktop/login1"));
}

#include "AlarmNotifierTest.moc"
