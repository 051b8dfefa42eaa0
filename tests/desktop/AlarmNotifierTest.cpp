#include "desktop/AlarmNotifier.h"

#include "BusHelpers.h"
#include "DesktopFixture.h"
#include "FakeNotifications.h"
#include "core/alarm/TAlarmClock.h"

#include <QTest>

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
        ASSERT_TRUE(FServerBus->registerService(QStringLiteral("org.freedesktop.Notifications")));
        FClock = std::make_unique<TAlarmClock>(*FSession);
        TAlarmPlan plan;
        plan.Enabled = true;
        plan.StationUUID = Stations[1].Station.UUID;
        plan.StationName = Stations[1].Station.Name;
        plan.StationUrl = Stations[1].Url;
        FClock->SetPlan(plan);
        FNotifier = std::make_unique<TAlarmNotifier>(*FClock, QDBusConnection::sessionBus());
    }
    void TearDown() override {
        FNotifier.reset();
        FClock.reset();
        FServerBus->unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        FServerBus->unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("alarm-notification-server"));
        DesktopFixture::TearDown();
    }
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
    const auto& bubble = Server.Received[0];
    EXPECT_EQ(bubble.Summary, QStringLiteral("Alarm"));
    EXPECT_EQ(bubble.Body, QStringLiteral("Beta FM"));
    EXPECT_EQ(bubble.Actions, (QStringList{TAlarmNotifier::cSnoozeAction, "Snooze 10 min",
                                           TAlarmNotifier::cStopAction, "Stop"}));
    EXPECT_EQ(FSession->Station().Name, QStringLiteral("Beta FM"));

    Q_EMIT Server.ActionInvoked(bubble.Id + 1000, TAlarmNotifier::cStopAction); // not ours
    QTest::qWait(100);
    EXPECT_TRUE(FClock->Ringing());

    Q_EMIT Server.ActionInvoked(bubble.Id, TAlarmNotifier::cSnoozeAction);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !FClock->Ringing(); }, 10000));
    EXPECT_TRUE(FClock->Next().isValid());
    EXPECT_EQ(FSession->State(), IStreamPlayer::EState::Stopped);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Server.Closed.empty(); }, 10000));
    EXPECT_EQ(Server.Closed.front(), bubble.Id);

    FClock->Ring();
    ASSERT_TRUE(Bubbles(2));
    Q_EMIT Server.ActionInvoked(Server.Received[1].Id, TAlarmNotifier::cStopAction);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !FClock->Ringing(); }, 10000));
}
