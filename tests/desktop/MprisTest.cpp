/*
 * Drives the MPRIS service as a remote control would, from a second connection to a private
 * session bus. A command travels over the bus to the service, through the desktop playback to the
 * radio session and its fake engine; the resulting changes come back as PropertiesChanged signals,
 * which a recorder collects. Tests therefore check three views against each other: what was
 * announced, what a property read returns, and what the session or engine did. Each test calls
 * Serve first, since SetUp only prepares the remote's side, except the one that needs registration
 * to fail.
 */
#include "BusHelpers.h"
#include "DesktopFixture.h"
#include "core/alarm/TAlarmClock.h"
#include "desktop/MprisService.h"

#include <QDBusObjectPath>
#include <QFile>
#include <QImage>
#include <QUrl>

namespace {

// Path and name come from the service class, so the remote asks at the address the service really
// uses.
const QString kPath = QString::fromLatin1(TMprisService::kObjectPath);
const QString kService = QString::fromLatin1(TMprisService::kServiceName);
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");

class Mpris : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
            << "the test runs on a private session bus (dbus-run-session)";
        // Kept apart from sessionBus(), where the service registers, so that the remote is a
        // separate peer on the bus.
        FClient = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("remote")));
        ASSERT_TRUE(FClient->isConnected());
        // Listening starts before any test serves, so no early announcement is missed.
        Changes = std::make_unique<bus::PropertyRecorder>(*FClient, kPath);
    }
    void TearDown() override {
        // The service was built on FPlayback, which the base class frees, so it has to go first.
        FService.reset();
        Changes.reset();
        // Forgets the named connection, which connectToBus would otherwise hand out again to the
        // next test.
        QDBusConnection::disconnectFromBus(QStringLiteral("remote"));
        DesktopFixture::TearDown();
    }
    // Left to the tests because the hooks must be complete when the service is built. The
    // assertion leaves only this helper, not the calling test.
    void Serve(TMprisHooks hooks = {}) {
        FService = std::make_unique<TMprisService>(*FPlayback, std::move(hooks));
        ASSERT_TRUE(FService->Register(QDBusConnection::sessionBus()));
    }

    QDBusMessage Invoke(const QString& iface, const QString& method, QList<QVariant> args = {}) {
        QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, iface, method);
        m.setArguments(args);
        // Service and remote share this thread, so a blocking call would wait for itself; the
        // helper sends asynchronously and runs the event loop. After 10 seconds without an answer
        // it returns an invalid message, which fails the callers' check for a reply.
        return bus::Call(*FClient, m);
    }
    QVariant Get(const QString& iface, const QString& name) {
        const QDBusMessage reply = Invoke(QStringLiteral("org.freedesktop.DBus.Properties"),
                                          QStringLiteral("Get"), {iface, name});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << name.toStdString();
        if (reply.arguments().isEmpty())
            return {};
        // Properties.Get wraps its result in a D-Bus variant, which is taken off here. Without any
        // result the caller gets an invalid QVariant, which reads as an empty string, false or 0.
        return reply.arguments().at(0).value<QDBusVariant>().variant();
    }
    void Set(const QString& name, const QVariant& value) {
        // Properties.Set expects its third argument as a D-Bus variant, so the bare value has to
        // be wrapped. Only properties of the player interface can be set this way.
        const QDBusMessage reply =
            Invoke(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                   {kPlayer, name, QVariant::fromValue(QDBusVariant(value))});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << name.toStdString();
    }
    // Returns when the method was answered, which says nothing about the announcement that
    // follows; tests wait for that separately.
    void Command(const char* method) {
        const QDBusMessage reply = Invoke(kPlayer, QString::fromLatin1(method));
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << method;
    }
    // Waits until the remote heard `name` announced as `value`.
    bool Announced(const QString& name, const QVariant& value) {
        // Looks at the latest announcement of this name, so it is true at once if that value was
        // already the current one.
        return QTest::qWaitFor([&] { return Changes->Last(name) == value; }, 10000);
    }
    QVariantMap AnnouncedMetadata() {
        // A map nested in a signal arrives still marshalled, and AsMap unpacks it. Before the
        // first announcement this gives an empty map.
        return bus::AsMap(Changes->Last(QStringLiteral("Metadata")));
    }
    bool MetadataAnnounced(const QString& key, const QVariant& value) {
        return QTest::qWaitFor([&] { return AnnouncedMetadata().value(key) == value; }, 10000);
    }

    std::unique_ptr<QDBusConnection> FClient;
    std::unique_ptr<bus::PropertyRecorder> Changes;
    std::unique_ptr<TMprisService> FService;
};

TEST_F(Mpris, RemoteControlsPlaybackAndHearsEveryChange) {
    Serve();
    EXPECT_EQ(Get(kPlayer, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
    EXPECT_FALSE(Get(kPlayer, QStringLiteral("CanPlay")).toBool()); // nothing played yet

    ListenerPlays(0);
    EXPECT_TRUE(Announced(QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")));
    EXPECT_TRUE(Announced(QStringLiteral("CanGoNext"), true));
    // The raw title carries an HTML entity and both names: it is decoded, then split at " - " into
    // artist and song, while the station name serves as the album.
    Title("Simon &amp; Garfunkel - The Boxer");
    ASSERT_TRUE(MetadataAnnounced(QStringLiteral("xesam:title"), QStringLiteral("The Boxer")));
    const QVariantMap announced = AnnouncedMetadata();
    EXPECT_EQ(announced.value(QStringLiteral("xesam:artist")).toStringList(),
              QStringList{QStringLiteral("Simon & Garfunkel")});
    EXPECT_EQ(announced.value(QStringLiteral("xesam:album")).toString(),
              QStringLiteral("Alpha FM"));
    const QVariantMap read = bus::AsMap(Get(kPlayer, QStringLiteral("Metadata")));
    EXPECT_EQ(read.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("The Boxer"));
    // Announced and read metadata must name the same track, since remotes pass this id back when
    // they set a position.
    EXPECT_EQ(read.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
              announced.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path());

    Command("PlayPause"); // a live stream cannot pause: it stops
    EXPECT_TRUE(Announced(QStringLiteral("PlaybackStatus"), QStringLiteral("Stopped")));
    EXPECT_EQ(FSession->State(), IStreamPlayer::EState::Stopped);

    // Counting the openings shows that Play opens the stream afresh, exactly once, instead of
    // resuming something kept.
    const int opened = FPlayer->OpenedUrls.size();
    Command("Play"); // the station of before, again
    EXPECT_TRUE(Announced(QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")));
    EXPECT_EQ(FPlayer->OpenedUrls.size(), opened + 1);
    EXPECT_EQ(LastOpened(), Stations[0].Url);

    Command("Next");
    EXPECT_TRUE(MetadataAnnounced(QStringLiteral("xesam:album"), QStringLiteral("Beta FM")));
    EXPECT_EQ(LastOpened(), Stations[1].Url);
    // From Beta at index 1 the first step gives (1 + 3 - 1) % 3 = 0, Alpha; the second gives (0 +
    // 3 - 1) % 3 = 2, Gamma.
    Command("Previous");
    Command("Previous"); // wraps around to the end of the category
    EXPECT_TRUE(MetadataAnnounced(QStringLiteral("xesam:album"), QStringLiteral("Gamma FM")));
    EXPECT_EQ(LastOpened(), Stations[2].Url);
    // Before its first title, the station is what plays.
    EXPECT_EQ(AnnouncedMetadata().value(QStringLiteral("xesam:title")).toString(),
              QStringLiteral("Gamma FM"));

    Command("Pause");
    EXPECT_TRUE(Announced(QStringLiteral("PlaybackStatus"), QStringLiteral("Stopped")));
    EXPECT_EQ(FSession->State(), IStreamPlayer::EState::Stopped);
}

// A station whose packets the engine keeps pauses instead of stopping, and jumps within them.
TEST_F(Mpris, RemotePausesAndSeeksAKeptStation) {
    Serve();
    FPlayer->Keeps = true;
    ListenerPlays(0);
    ASSERT_TRUE(Announced(QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")));
    EXPECT_TRUE(Announced(QStringLiteral("CanSeek"), true));
    EXPECT_TRUE(Get(kPlayer, QStringLiteral("CanPause")).toBool());
    // Subscribed before the jump, because a signal sent earlier would be lost.
    bus::SignalRecorder remoteSeeked(*FClient, kPath, kPlayer, QStringLiteral("Seeked"));

    Command("PlayPause");
    EXPECT_TRUE(Announced(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")));
    // Pausing is a state beside the engine's: the remote reads Paused while the session still
    // reports Playing.
    EXPECT_TRUE(FSession->IsPaused());
    EXPECT_EQ(FSession->State(), IStreamPlayer::EState::Playing) << "the station goes on";

    Command("Play");
    EXPECT_TRUE(Announced(QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")));
    // MPRIS counts in microseconds, and Seek takes an offset: this goes back 30 seconds. The
    // Seeked signal carries the absolute position reached, which here happens to be 30 seconds as
    // well.
    const QDBusMessage seek = Invoke(kPlayer, QStringLiteral("Seek"), {qlonglong(-30000000)});
    EXPECT_EQ(seek.type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !remoteSeeked.Arguments.isEmpty(); }, 5000));
    EXPECT_EQ(remoteSeeked.Arguments.last().value(0).toLongLong(), 30000000);
    EXPECT_EQ(Get(kPlayer, QStringLiteral("Position")).toLongLong(), 30000000);

    const QString track = bus::AsMap(Get(kPlayer, QStringLiteral("Metadata")))
                              .value(QStringLiteral("mpris:trackid"))
                              .value<QDBusObjectPath>()
                              .path();
    // An empty path would make the matching SetPosition below meaningless.
    ASSERT_FALSE(track.isEmpty());
    // SetPosition names the track it means, so that a late request cannot move within a different
    // one.
    Invoke(kPlayer, QStringLiteral("SetPosition"),
           {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/vyrentafm/track/999"))),
            qlonglong(5000000)});
    EXPECT_EQ(Get(kPlayer, QStringLiteral("Position")).toLongLong(), 30000000)
        << "another track's position is ignored";
    // Unlike Seek this position is absolute: 5000000 is 5 seconds from the start, whatever the
    // position was before.
    Invoke(kPlayer, QStringLiteral("SetPosition"),
           {QVariant::fromValue(QDBusObjectPath(track)), qlonglong(5000000)});
    EXPECT_EQ(Get(kPlayer, QStringLiteral("Position")).toLongLong(), 5000000);

    Command("Stop"); // stop keeps stopping
    EXPECT_TRUE(Announced(QStringLiteral("PlaybackStatus"), QStringLiteral("Stopped")));
    EXPECT_EQ(FSession->State(), IStreamPlayer::EState::Stopped);
    // Once stopped, there are no kept packets left to jump within.
    EXPECT_FALSE(Get(kPlayer, QStringLiteral("CanSeek")).toBool());
}

// The name the listener gives a station that plays already is the album the remote hears.
TEST_F(Mpris, ANamedStationIsAnnouncedAtOnce) {
    Serve();
    ListenerPlays(0);
    ASSERT_TRUE(MetadataAnnounced(QStringLiteral("xesam:album"), QStringLiteral("Alpha FM")));
    // Renaming goes by the station's UUID and opens nothing anew, so the new album has to be
    // announced by itself.
    ASSERT_TRUE(FSession->RenameStation(Stations[0].Station.UUID, QStringLiteral("Named FM")));
    EXPECT_TRUE(MetadataAnnounced(QStringLiteral("xesam:album"), QStringLiteral("Named FM")));
    const QVariantMap read = bus::AsMap(Get(kPlayer, QStringLiteral("Metadata")));
    EXPECT_EQ(read.value(QStringLiteral("xesam:album")).toString(), QStringLiteral("Named FM"));
}

TEST_F(Mpris, CoverIsAFileTheRemoteCanRead) {
    Serve();
    ListenerPlays(1);
    Title("Artist - Song");
    QImage cover(16, 16, QImage::Format_RGB32);
    cover.fill(Qt::red);
    // Raises the signal of an arriving cover directly, so no cover is looked up.
    Q_EMIT FSession->NowPlayingCore().CoverArrived(cover);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return AnnouncedMetadata().contains(QStringLiteral("mpris:artUrl")); }, 10000));
    // The remote gets a file URL, not the image, so the test turns it back into a path and loads
    // the picture from there.
    const QString file =
        QUrl(AnnouncedMetadata().value(QStringLiteral("mpris:artUrl")).toString()).toLocalFile();
    // The fixture hands its temporary directory to the playback, and covers must not be written
    // anywhere else.
    EXPECT_TRUE(file.startsWith(Covers.path())) << file.toStdString();
    EXPECT_EQ(QImage(file).pixelColor(3, 3), QColor(Qt::red));

    Q_EMIT FSession->NowPlayingCore().CoverReset(); // the next song has none yet
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !AnnouncedMetadata().contains(QStringLiteral("mpris:artUrl")); }, 10000));
    // Checked right after the announcement, so the file has to be gone by the time the remote
    // hears that the cover is.
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(Mpris, VolumeIsFullAndFixedUntilThePlayerHasOne) {
    Serve();
    EXPECT_EQ(Get(kPlayer, QStringLiteral("Volume")).toDouble(), 1.0);
    // Without a hook the write is still answered with a normal reply, as Set checks, but changes
    // nothing.
    Set(QStringLiteral("Volume"), 0.4);
    EXPECT_EQ(Get(kPlayer, QStringLiteral("Volume")).toDouble(), 1.0);
}

TEST_F(Mpris, VolumeGoesThroughThePlayersHook) {
    double volume = 0.25;
    TMprisHooks hooks;
    // Reads ask the hook each time, so the service reports the player's own value.
    hooks.Volume = [&] { return volume; };
    hooks.SetVolume = [&](double v) { volume = v; };
    Serve(hooks);
    EXPECT_EQ(Get(kPlayer, QStringLiteral("Volume")).toDouble(), 0.25);
    Set(QStringLiteral("Volume"), 0.75);
    EXPECT_EQ(volume, 0.75);
    EXPECT_TRUE(Announced(QStringLiteral("Volume"), 0.75));
    // The value reaching the hook is already limited: 7.0 arrives as 1.0.
    Set(QStringLiteral("Volume"), 7.0); // out of range: the loudest there is
    EXPECT_EQ(volume, 1.0);
}

TEST_F(Mpris, ApplicationRaisesAndQuitsThroughItsHooks) {
    int raised = 0;
    int quit = 0;
    TMprisHooks hooks;
    hooks.Raise = [&] { ++raised; };
    hooks.Quit = [&] { ++quit; };
    Serve(hooks);
    // Both abilities are claimed here with their hooks given.
    EXPECT_TRUE(Get(kRoot, QStringLiteral("CanRaise")).toBool());
    EXPECT_TRUE(Get(kRoot, QStringLiteral("CanQuit")).toBool());
    EXPECT_TRUE(Get(kRoot, QStringLiteral("SupportedUriSchemes")).toStringList().isEmpty());
    EXPECT_EQ(Invoke(kRoot, QStringLiteral("Raise")).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Invoke(kRoot, QStringLiteral("Quit")).type(), QDBusMessage::ReplyMessage);
    // Exactly one call each: a request must neither be lost nor run twice.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(quit, 1);
}

TEST_F(Mpris, WithoutABusNothingIsRegistered) {
    // Built by hand because Serve insists that registration succeeds.
    TMprisService service(*FPlayback, {});
    // A QDBusConnection made from an unknown name is simply not connected, and Register must
    // report that as false.
    EXPECT_FALSE(service.Register(QDBusConnection(QStringLiteral("no-such-connection"))));
}

} // namespace

// The alarm plays through the session: remotes see its station playing, and a remote's Stop
// ends the ringing as the alarm's own Stop would.
TEST_F(Mpris, TheRingingAlarmShowsAsItsStationAndARemoteStopEndsIt) {
    Serve();
    // Local to the test, so the clock is gone before TearDown frees the session it plays through.
    TAlarmClock alarm(*FSession);
    TAlarmPlan plan;
    plan.Enabled = true;
    plan.StationUUID = Stations[2].Station.UUID;
    plan.StationName = Stations[2].Station.Name;
    plan.StationUrl = Stations[2].Url;
    alarm.SetPlan(plan);
    // Rings at once, independent of any time in the plan.
    alarm.Ring();
    EXPECT_TRUE(Announced(QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")));
    const QVariantMap read = bus::AsMap(Get(kPlayer, QStringLiteral("Metadata")));
    EXPECT_EQ(read.value(QStringLiteral("xesam:album")).toString(), QStringLiteral("Gamma FM"));

    // The remote knows nothing of the alarm: it stops the session, and the clock has to notice
    // from there that its ringing is over.
    Command("Stop");
    EXPECT_TRUE(Announced(QStringLiteral("PlaybackStatus"), QStringLiteral("Stopped")));
    EXPECT_FALSE(alarm.Ringing());
}
