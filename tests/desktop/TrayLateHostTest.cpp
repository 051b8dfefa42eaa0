// The tray icon on a real X display and a private session bus, with a desktop panel that
// starts after the player: the icon must register with the panel's watcher once it is there.
#include "DesktopFixture.h"
#include "FakeTrayHost.h"
#include "desktop/TrayFollower.h"
#include "desktop/TrayIcon.h"

#include <QGuiApplication>
#include <QTest>
#include <memory>

namespace {

class TrayLateHost : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "the test runs on an X display of its own (xvfb-run)";
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
            << "the test runs on a private session bus (dbus-run-session)";
    }
    void Follow() {
        Follower = std::make_unique<TTrayFollower>(QDBusConnection::sessionBus(), [this] {
            Icon = std::make_unique<TTrayIcon>(*FPlayback, *FSession, TTrayIcon::THooks{});
        });
    }
    bool IconRegistered() {
        return QTest::qWaitFor(
            [&] { return !Host.Watcher().RegisteredStatusNotifierItems().isEmpty(); }, 10000);
    }

    FakeTrayHost Host;
    std::unique_ptr<TTrayIcon> Icon;
    std::unique_ptr<TTrayFollower> Follower;
};

TEST_F(TrayLateHost, TheIconAppearsWhenThePanelStartsAfterThePlayer) {
    Follow();
    QTest::qWait(200);
    EXPECT_FALSE(Follower->IconCreated()); // no tray yet: nothing to show it in

    ASSERT_TRUE(Host.Start(true));
    EXPECT_TRUE(IconRegistered());
    EXPECT_TRUE(Follower->IconCreated());
}

TEST_F(TrayLateHost, TheIconAppearsAtOnceWhenThePanelIsUp) {
    ASSERT_TRUE(Host.Start(true));
    Follow();
    EXPECT_TRUE(IconRegistered());
    EXPECT_TRUE(Follower->IconCreated());
}

// The watcher is up before its panel: the icon waits for the panel's announcement.
TEST_F(TrayLateHost, TheIconWaitsForThePanelOfAWatcherThatCameFirst) {
    ASSERT_TRUE(Host.Start(false));
    Follow();
    QTest::qWait(300);
    EXPECT_FALSE(Follower->IconCreated());

    QMetaObject::invokeMethod(&Host.Watcher(), [this] { Host.Watcher().HostStarts(); });
    EXPECT_TRUE(IconRegistered());
    EXPECT_TRUE(Follower->IconCreated());
}

} // namespace
