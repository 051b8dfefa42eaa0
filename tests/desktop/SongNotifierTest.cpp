/*
 * Checks which songs lead to a desktop notification and what it says. Titles go in through the
 * fixture's fake engine, the notifier reacts to the playback object and calls Notify over the
 * session bus, and a fake server on a second connection records what arrives. The fixture's two
 * switches stand for the setting and the window's state. Since a missing bubble can't be waited
 * for, tests that expect silence flush the bus with Settle before they count.
 */
#include "desktop/SongNotifier.h"

#include "BusHelpers.h"
#include "DesktopFixture.h"
#include "FakeNotifications.h"

#include <QImage>

namespace {

class SongNotifications : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        FServerBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            QDBusConnection::SessionBus, QStringLiteral("notification-server")));
        ASSERT_TRUE(FServerBus->isConnected())
            << "the test runs on a private session bus (dbus-run-session)";
        // The object is exported before the name is claimed, so whoever finds the name also finds
        // Notify behind it.
        ASSERT_TRUE(FServerBus->registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                               &Server, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(FServerBus->registerService(QStringLiteral("org.freedesktop.Notifications")));
        TSongNotifier::THooks hooks;
        // The hooks read the fields at the time of the call, so a test can flip them while the
        // notifier lives.
        hooks.Enabled = [this] { return Enabled; };
        hooks.WindowActive = [this] { return WindowActive; };
        FNotifier =
            std::make_unique<TSongNotifier>(*FPlayback, hooks, QDBusConnection::sessionBus());
    }
    void TearDown() override {
        // The notifier goes first, while the playback it refers to and the server it calls still
        // exist.
        FNotifier.reset();
        FServerBus->unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        FServerBus->unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("notification-server"));
        DesktopFixture::TearDown();
    }
    bool Bubbles(size_t count) {
        // True for more bubbles than asked for too; an exact number needs Settle and a look at the
        // size.
        return QTest::qWaitFor([&] { return Server.Received.size() >= count; }, 10000);
    }
    // Lets every call already sent arrive.
    void Settle() {
        // The ping leaves on the connection the notifier uses. The bus keeps the order between one
        // sender and one receiver, so once it is answered, every Notify sent earlier has been
        // recorded.
        const QDBusMessage ping = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("GetCapabilities"));
        QDBusConnection session = QDBusConnection::sessionBus();
        bus::Call(session, ping);
    }

    FakeNotifications Server;
    bool Enabled = true;
    bool WindowActive = false;
    std::unique_ptr<QDBusConnection> FServerBus;
    std::unique_ptr<TSongNotifier> FNotifier;
};

TEST_F(SongNotifications, OneBubblePerSongEachReplacingTheOneBefore) {
    ListenerPlays(0);
    Title("Artist One - First Song");
    ASSERT_TRUE(Bubbles(1));
    EXPECT_EQ(Server.Received[0].ReplacesId, 0u);
    EXPECT_EQ(Server.Received[0].Summary, QStringLiteral("Artist One - First Song"));
    EXPECT_EQ(Server.Received[0].Body, QStringLiteral("Alpha FM"));

    Title("Artist One - First Song"); // the same metadata again
    Title("Station news at noon");    // not a song
    Title("Artist Two - Second Song");
    ASSERT_TRUE(Bubbles(2));
    Settle();
    // Four titles have been heard by now, but the repeat and the one without an artist add
    // nothing.
    ASSERT_EQ(Server.Received.size(), 2u);
    EXPECT_EQ(Server.Received[1].ReplacesId, Server.Received[0].Id);
    EXPECT_EQ(Server.Received[1].Summary, QStringLiteral("Artist Two - Second Song"));

    // Its cover arrives later: the same bubble shows it.
    QImage cover(8, 8, QImage::Format_RGB32);
    cover.fill(Qt::blue);
    Q_EMIT FSession->NowPlayingCore().CoverArrived(cover);
    ASSERT_TRUE(Bubbles(3));
    // The fake's first id is 41, and a replacing bubble keeps it, so all three records carry 41.
    EXPECT_EQ(Server.Received[2].ReplacesId, Server.Received[1].Id);
    EXPECT_TRUE(Server.Received[2].Icon.startsWith(Covers.path()));
    EXPECT_EQ(Server.Received[2].Hints.value(QStringLiteral("image-path")).toString(),
              Server.Received[2].Icon);
}

struct QuietCase {
    const char* name;
    bool enabled;
    bool windowActive;
};

TEST_F(SongNotifications, NoBubbleWhenSwitchedOffOrTheWindowIsActive) {
    const QuietCase cases[] = {{"setting off", false, false}, {"window active", true, true}};
    ListenerPlays(0);
    int song = 0;
    for (const QuietCase& c : cases) {
        Enabled = c.enabled;
        WindowActive = c.windowActive;
        // A new number each round, "Song 1" then "Song 2", so that silence can't come from a
        // repeated title.
        Title(QStringLiteral("Artist - Song %1").arg(++song).toUtf8());
        Settle();
        EXPECT_TRUE(Server.Received.empty()) << c.name;
    }
    Enabled = true;
    WindowActive = false;
    // The same notifier speaks up once both conditions allow it, which shows the silence came from
    // the switches.
    Title("Artist - Song heard");
    EXPECT_TRUE(Bubbles(1));
}

TEST_F(SongNotifications, StationNameIsNoMarkup) {
    // Changed before playing starts, because the session gets the station when it is opened.
    Stations[0].Station.Name = QStringLiteral("<b>Rock</b> & Roll");
    ListenerPlays(0);
    Title("Artist - Song");
    ASSERT_TRUE(Bubbles(1));
    EXPECT_EQ(Server.Received[0].Body, QStringLiteral("&lt;b&gt;Rock&lt;/b&gt; &amp; Roll"));
}

} // namespace
