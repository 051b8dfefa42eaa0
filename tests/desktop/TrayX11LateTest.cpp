// The tray icon on a real X display whose only tray is an X11 one (XEmbed, no StatusNotifier
// watcher on the bus), started after the player: the icon must dock in it once it is there.
// A process of its own, since the toolkit decides once per run which kind of tray it uses.
#include "DesktopFixture.h"
#include "FakeX11Tray.h"
#include "desktop/TrayFollower.h"
#include "desktop/TrayIcon.h"

#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QTest>
#include <memory>

namespace {

struct TBusCase {
    const char* Name;
    bool SessionBus; // the follower is given the session bus, or a desktop without one
};

class TrayX11Late : public DesktopFixture, public ::testing::WithParamInterface<TBusCase> {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "the test runs on an X display of its own (xvfb-run)";
        ASSERT_TRUE(Tray->Connected());
    }
    void TearDown() override {
        Follower.reset();
        Icon.reset();
        // The toolkit forgets the tray when it hears the tray's window went; the next case
        // starts without one.
        Tray.reset();
        EXPECT_TRUE(
            QTest::qWaitFor([] { return !QSystemTrayIcon::isSystemTrayAvailable(); }, 5000));
        DesktopFixture::TearDown();
    }
    void Follow() {
        const QDBusConnection bus =
            GetParam().SessionBus ? QDBusConnection::sessionBus() : QDBusConnection(QString());
        Follower = std::make_unique<TTrayFollower>(bus, [this] {
            Icon = std::make_unique<TTrayIcon>(*FPlayback, *FSession, TTrayIcon::THooks{});
        });
    }

    std::unique_ptr<FakeX11Tray> Tray = std::make_unique<FakeX11Tray>();
    std::unique_ptr<TTrayIcon> Icon;
    std::unique_ptr<TTrayFollower> Follower;
};

TEST_P(TrayX11Late, TheIconDocksWhenAnX11TrayStartsAfterThePlayer) {
    Follow();
    QTest::qWait(300);
    EXPECT_FALSE(Follower->IconCreated()); // no tray yet: nothing to show it in

    ASSERT_TRUE(Tray->Start());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Follower->IconCreated(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Tray->DockRequested(); }, 10000));
}

INSTANTIATE_TEST_SUITE_P(Buses, TrayX11Late,
                         ::testing::Values(TBusCase{"WithSessionBus", true},
                                           TBusCase{"WithoutBus", false}),
                         [](const ::testing::TestParamInfo<TBusCase>& c) {
                             return std::string(c.param.Name);
                         });

} // namespace
