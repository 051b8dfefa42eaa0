// The desktop around the application as BuildApplication assembles it, on a private session
// bus: a media-player remote finds the service and drives the radio screen through it.
#include "../desktop/BusHelpers.h"
#include "AppFixture.h"
#include "FakeStreamHost.h"
#include "core/store/StoreLibrary.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/widgets/TDisplayLabel.h"

#include <QDBusConnectionInterface>
#include <QInputDialog>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace {

using fakes::FakeStreamHost;
using fakes::TitledStation;

// Sends the application the D-Bus calls a desktop's media controls would send, and checks that the
// radio screen and the properties on the bus tell the same story. The fixture opens a second,
// separately named bus connection for the remote, so its calls reach the service through the bus
// although both ends live in this process. A test stores a library, calls Start(), then acts from
// one side and waits with qWaitFor, which keeps the event loop running, for the other side to
// follow. The local stream host counts requests, which tells a resumed station from one opened
// again.
const QString kService = QStringLiteral("org.mpris.MediaPlayer2.vyrentafm");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

class AppDesktop : public AppFixture {
protected:
    // The base comes first. If the bus is missing, the fatal assertion ends SetUp, the test body
    // is skipped and TearDown still runs with Remote null, which reset() accepts.
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
            << "the test runs on a private session bus (dbus-run-session)";
        // A name of its own gives the remote a new connection instead of the shared sessionBus()
        // one. QDBusConnection has no default constructor, so the pointer lets it be opened here
        // and dropped in TearDown.
        Remote = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("remote")));
    }
    void TearDown() override {
        // The handle goes before the disconnect: Qt keeps a named connection open while a
        // QDBusConnection still refers to it. The next test can then open "remote" afresh.
        Remote.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("remote"));
        AppFixture::TearDown();
    }
    // A reply shows that the service took the call, not that the screen has changed, so the tests
    // wait for the effect themselves. A failure is recorded and the test goes on.
    void Command(const QString& method) {
        const QDBusMessage reply =
            bus::Call(*Remote, QDBusMessage::createMethodCall(kService, kPath, kPlayer, method));
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << method.toStdString();
    }
    // Reads a property of the player interface. The value comes back wrapped in a D-Bus variant
    // and is unwrapped here; a reply without arguments gives an invalid QVariant, so the caller's
    // comparison fails instead of at(0) reading past the end.
    QVariant Get(const QString& name) {
        QDBusMessage get = QDBusMessage::createMethodCall(
            kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        get.setArguments({kPlayer, name});
        const QDBusMessage reply = bus::Call(*Remote, get);
        if (reply.arguments().isEmpty())
            return {};
        return reply.arguments().at(0).value<QDBusVariant>().variant();
    }

    FakeStreamHost Server;
    std::unique_ptr<QDBusConnection> Remote;
};

TEST_F(AppDesktop, MediaPlayerRemoteDrivesTheRadioScreen) {
    Server.Add("/live", TitledStation("Wired Artist - Wired Song", 64000));
    StoreLibrary("Jazz", Server.Url("/live"), 0);
    Start();
    ASSERT_TRUE(Remote->interface()->isServiceRegistered(kService).value());

    DoubleClickStation(0);
    auto* song = Find<TDisplayLabel>("LabelSong");
    ASSERT_TRUE(song);
    // Waits for the title and not just for playback, because the metadata read next is checked
    // without a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return song->DisplayText() == QStringLiteral("Wired Artist - Wired Song"); }, 20000));
    EXPECT_EQ(Get(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
    const QVariantMap metadata = bus::AsMap(Get(QStringLiteral("Metadata")));
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:title")).toString(),
              QStringLiteral("Wired Song"));
    // The one stream title is split at the dash: "Wired Artist - Wired Song" gives the title
    // "Wired Song" and the artist "Wired Artist", the latter as a list because xesam:artist holds
    // several names.
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:artist")).toStringList(),
              QStringList{QStringLiteral("Wired Artist")});

    auto* hold = Find<QToolButton>("BtnHold");
    ASSERT_TRUE(hold);
    Command(QStringLiteral("PlayPause")); // holds the sound, and the screen shows it
    // The button is named after what a click would do next: "Play" while the sound is held,
    // "Pause" while it is heard.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return hold->accessibleName() == QStringLiteral("Play"); }, 10000));
    EXPECT_EQ(Get(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Paused"));
    EXPECT_TRUE(Radio()->IsPlaying()) << "the station goes on arriving";
    Command(QStringLiteral("Play")); // resumes where it was: no new request
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return hold->accessibleName() == QStringLiteral("Pause"); }, 10000));
    EXPECT_EQ(Get(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
    // Still the request from the double click: holding and resuming kept the same connection.
    // After Stop the count below rises to 2, since Play then has to open the station again.
    EXPECT_EQ(Server.Requests("/live"), 1);

    Command(QStringLiteral("Stop")); // stops, and the screen shows it
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Radio()->IsPlaying(); }, 10000));
    EXPECT_EQ(Get(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));

    Command(QStringLiteral("Play")); // the same station through the screen's own start
    EXPECT_TRUE(QTest::qWaitFor([&] { return Radio()->IsPlaying(); }, 20000));
    EXPECT_EQ(Server.Requests("/live"), 2);
}

// The window asks its close hook (the tray's decision in the app): a yes only hides it and the
// station plays on; a no closes it as always, and playback ends.
TEST_F(AppDesktop, ClosingTheWindowFollowsItsKeepRunningAnswer) {
    Server.Add("/live", TitledStation("Wired Artist - Wired Song", 64000));
    StoreLibrary("Jazz", Server.Url("/live"), 0);
    Start();
    DoubleClickStation(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Radio()->IsPlaying(); }, 20000));
    // The hook captures both variables by reference, so changing keepRunning later changes its
    // answer without installing it again.
    bool keepRunning = true;
    int asked = 0;
    App->Window().SetKeepRunningOnClose([&] {
        ++asked;
        return keepRunning;
    });

    // close() returns false because the close was refused, even though the window is now hidden.
    EXPECT_FALSE(App->Window().close());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(App->Window().isVisible());
    EXPECT_TRUE(Radio()->IsPlaying());

    App->Window().show();
    keepRunning = false;
    EXPECT_TRUE(App->Window().close());
    // The hook was asked again: its earlier yes was not remembered.
    EXPECT_EQ(asked, 2);
    // Checked without a wait: playback has to be over by the time close() returns.
    EXPECT_FALSE(Radio()->IsPlaying());
}

} // namespace

// One volume for the slider and the remotes: either side sees the other's change.
TEST_F(AppDesktop, TheRemoteAndThePlayersSliderShareOneVolume) {
    // The test plays nothing, so the address needs no host behind it.
    StoreLibrary("Jazz", "http://127.0.0.1:9/none", 0);
    Start();
    auto* slider = Find<QSlider>("SliderVolume");
    ASSERT_TRUE(slider);

    QDBusMessage set = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    // Properties.Set expects a variant as its third argument, hence the QDBusVariant around the
    // number; a bare double would have the wrong signature. The volume 0.25 on the bus is 25 on
    // the slider.
    set.setArguments({kPlayer, QStringLiteral("Volume"), QVariant::fromValue(QDBusVariant(0.25))});
    EXPECT_EQ(bus::Call(*Remote, set).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(QTest::qWaitFor([&] { return slider->value() == 25; }, 10000));

    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_End); // the slider's own key: full volume
    // Each poll asks the service again. A failed read turns into 0.0, which is not 1.0, so the
    // wait simply goes on until its limit.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return qFuzzyCompare(Get(QStringLiteral("Volume")).toDouble(), 1.0); }, 10000));
}

// A remote hands the player an address: it plays as a typed one does, and is kept under the
// name the listener gives. What the player cannot open is refused with an error, and nothing
// plays.
TEST_F(AppDesktop, OpenUriPlaysAStreamAddressAsATypedOneDoes) {
    Server.Add("/live", TitledStation("Wired Artist - Wired Song", 64000));
    StoreLibrary("Jazz", "http://127.0.0.1:9/none", 0);
    Start();
    // Built by hand because Get() asks the player interface, while these two lists belong to the
    // root interface. The message is used twice with new arguments.
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments(
        {QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("SupportedUriSchemes")});
    // value(0) yields an invalid QVariant when the reply is empty, so the list ends up empty and
    // the checks below fail in an orderly way.
    const QStringList schemes =
        bus::Call(*Remote, get).arguments().value(0).value<QDBusVariant>().variant().toStringList();
    for (const char* scheme : {"http", "https", "icy"})
        EXPECT_TRUE(schemes.contains(scheme)) << scheme;
    get.setArguments(
        {QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("SupportedMimeTypes")});
    const QStringList types =
        bus::Call(*Remote, get).arguments().value(0).value<QDBusVariant>().variant().toStringList();
    EXPECT_TRUE(types.contains("audio/x-scpls"));
    EXPECT_TRUE(types.contains("audio/x-mpegurl"));

    // Hands back the whole reply, since the same call is expected to fail for some addresses and
    // to succeed for another.
    auto open = [&](const QString& uri) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kPlayer, QStringLiteral("OpenUri"));
        call.setArguments({uri});
        return bus::Call(*Remote, call);
    };
    // Three ways to be refused: a scheme the player does not offer, an address without a host, and
    // a relative path without a scheme.
    for (const QString& refused : {QStringLiteral("ftp://127.0.0.1/live"),
                                   QStringLiteral("http://"), QStringLiteral("relative/x.pls")}) {
        SCOPED_TRACE(refused.toStdString());
        const QDBusMessage reply = open(refused);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(reply.errorName(), "org.freedesktop.DBus.Error.InvalidArgs");
    }
    EXPECT_FALSE(Radio()->IsPlaying());
    EXPECT_TRUE(Messages.isEmpty()); // the remote hears why, the listener is not bothered

    // The desktop's stream link: icy is http.
    const QString icy = QString(Server.Url("/live")).replace(QStringLiteral("http://"), "icy://");
    EXPECT_EQ(open(icy).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Radio()->IsPlaying(); }, 20000));
    EXPECT_EQ(Server.Requests("/live"), 1);
    QInputDialog* name = nullptr;
    // The prompt for a name comes up some time after playback starts, so it is looked up anew on
    // each poll until it is there and visible.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (name = Find<QInputDialog>("InputDialogName")) && name->isVisible(); }, 5000));
    auto* edit = name->findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    QTest::keyClicks(edit, QStringLiteral("From the Desktop"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Return closes the prompt, and the station counts as kept once the database knows its UUID.
    // The assertion also makes it sound to dereference the optional read below.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return Store::Stations::ByUuid(*Db(), Radio()->Stats().CurrentStation().UUID)
                .has_value();
        },
        5000));
    const auto stored = Store::Stations::ByUuid(*Db(), Radio()->Stats().CurrentStation().UUID);
    EXPECT_EQ(stored->name, QStringLiteral("From the Desktop"));
    EXPECT_EQ(stored->urlStream, Server.Url("/live"));
    Radio()->StopPlay();
}
