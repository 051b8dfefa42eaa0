/*
 * Puts playback on the session bus as a media player: two adaptors answer the remotes' calls and
 * property reads by forwarding to the service, the playback object and the hooks. Nothing is
 * announced until Register has succeeded; from then on a change in playback leads to a fresh
 * snapshot of the player's properties, and its difference from the last one goes out as one
 * signal. Jumps of the heard position take a separate way, straight from playback through the
 * player adaptor's own signal.
 */
#include "desktop/MprisService.h"

#include "core/log/VyrDebug.h"
#include "desktop/DesktopPlayback.h"
#include "desktop/MprisAdaptors.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace {

const LogSender kSender{"Mpris"};
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

} // namespace

TMprisService::TMprisService(TDesktopPlayback& playback, TMprisHooks hooks, QObject* parent)
    : QObject(parent), FPlayback(playback), FHooks(std::move(hooks)), FBus(QStringLiteral("none")) {
    // The adaptors must be children of this object: that is how ExportAdaptors finds them, and the
    // parent deletes them.
    new TMprisRootAdaptor(*this);
    auto* player = new TMprisPlayerAdaptor(*this);
    connect(&playback, &TDesktopPlayback::Changed, this, &TMprisService::AnnounceChanges);
    // Once the object is registered, Qt relays the adaptor's signals to the bus, so linking signal
    // to signal is enough.
    connect(&playback, &TDesktopPlayback::Seeked, player, &TMprisPlayerAdaptor::Seeked);
}

TMprisService::~TMprisService() {
    // Before a successful Register, FBus is only the unconnected "none" and there is nothing to
    // take back.
    if (!FRegistered)
        return;
    FBus.unregisterObject(QString::fromLatin1(kObjectPath));
    FBus.unregisterService(QString::fromLatin1(kServiceName));
}

bool TMprisService::Register(QDBusConnection bus) {
    if (!bus.isConnected()) {
        Log(kSender, QStringLiteral("#no session bus: media controls of the desktop stay off"));
        return false;
    }
    // The object goes first, so whoever sees the name appear finds it ready. If the name is
    // refused, the object is taken back and nothing stays half registered.
    if (!bus.registerObject(QString::fromLatin1(kObjectPath), this,
                            QDBusConnection::ExportAdaptors)) {
        Log(kSender,
            QStringLiteral("!media-player object not registered: ") + bus.lastError().message());
        return false;
    }
    if (!bus.registerService(QString::fromLatin1(kServiceName))) {
        bus.unregisterObject(QString::fromLatin1(kObjectPath));
        Log(kSender, QStringLiteral("!media-player name taken: ") + bus.lastError().message());
        return false;
    }
    FBus = bus;
    FRegistered = true;
    // The starting point for AnnounceChanges: only what differs from these values is sent later.
    FAnnounced = PlayerProperties();
    return true;
}

double TMprisService::Volume() const {
    return FHooks.Volume ? qBound(0.0, FHooks.Volume(), 1.0) : 1.0;
}

QString TMprisService::TrackId() const {
    return QStringLiteral("/org/vyrentafm/track/%1").arg(FPlayback.TrackNumber());
}

QString TMprisService::PlaybackStatus() const {
    // IsPlaying does not look at the pause, so the pause has to be asked about first.
    if (FPlayback.IsPaused())
        return QStringLiteral("Paused");
    return FPlayback.IsPlaying() ? QStringLiteral("Playing") : QStringLiteral("Stopped");
}

QVariantMap TMprisService::Metadata() const {
    QVariantMap m;
    // Wrapped as QDBusObjectPath so that it is sent with the D-Bus object-path type the interface
    // demands, not as a string.
    m.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(TrackId())));
    const QString station = FPlayback.StationName();
    if (!station.isEmpty())
        m.insert(QStringLiteral("xesam:album"), station);
    // Before the first title, the station is what plays.
    const QString title = FPlayback.Song().isEmpty() ? station : FPlayback.Title();
    if (!title.isEmpty())
        m.insert(QStringLiteral("xesam:title"), title);
    const QString artist = FPlayback.Artist();
    // The artist field is a list of strings by definition, even for a single name.
    if (!artist.isEmpty())
        m.insert(QStringLiteral("xesam:artist"), QStringList{artist});
    const QString art = FPlayback.ArtUrl();
    if (!art.isEmpty())
        m.insert(QStringLiteral("mpris:artUrl"), art);
    return m;
}

QVariantMap TMprisService::PlayerProperties() const {
    const bool canPlay = FPlayback.CanPlay();
    // Position is left out because remotes do not expect change signals for it; they learn of
    // jumps through Seeked. Rate and CanControl are fixed and have nothing to announce.
    return {
        {QStringLiteral("PlaybackStatus"), PlaybackStatus()},
        {QStringLiteral("Metadata"), Metadata()},
        {QStringLiteral("Volume"), Volume()},
        {QStringLiteral("CanGoNext"), FPlayback.CanStep()},
        {QStringLiteral("CanGoPrevious"), FPlayback.CanStep()},
        {QStringLiteral("CanPlay"), canPlay},
        {QStringLiteral("CanPause"), canPlay},
        {QStringLiteral("CanSeek"), FPlayback.CanShift()},
    };
}

// Sends only what changed since the last announcement.
void TMprisService::AnnounceChanges() {
    if (!FRegistered)
        return;
    const QVariantMap now = PlayerProperties();
    QVariantMap changed;
    // Compared property by property: a new song changes the track id and title inside Metadata, so
    // the whole Metadata map is sent, while an unchanged Volume is not.
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (FAnnounced.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    FAnnounced = now;
    if (changed.isEmpty())
        return;
    // Qt does not send this signal for adaptor properties by itself. The last argument would name
    // properties changed without their new value; it is empty because the values are included.
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    signal << kPlayerInterface << changed << QStringList();
    FBus.send(signal);
}

void TMprisService::VolumeChanged() {
    // Volume is part of the snapshot, so the common comparison is enough; a call without a real
    // change sends nothing.
    AnnounceChanges();
}

TMprisRootAdaptor::TMprisRootAdaptor(TMprisService& service)
    : QDBusAbstractAdaptor(&service), F(service) {}

bool TMprisRootAdaptor::CanQuit() const {
    return bool(F.Hooks().Quit);
}

bool TMprisRootAdaptor::CanRaise() const {
    return bool(F.Hooks().Raise);
}

QString TMprisRootAdaptor::Identity() const {
    return QCoreApplication::applicationName().isEmpty() ? QStringLiteral("VyrentaFM")
                                                         : QCoreApplication::applicationName();
}

QStringList TMprisRootAdaptor::SupportedUriSchemes() const {
    if (!F.Hooks().OpenUri)
        return {};
    return {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("icy"),
            QStringLiteral("icyx"), QStringLiteral("file")};
}

QStringList TMprisRootAdaptor::SupportedMimeTypes() const {
    if (!F.Hooks().OpenUri)
        return {};
    return {QStringLiteral("audio/x-scpls"),
            QStringLiteral("audio/x-mpegurl"),
            QStringLiteral("audio/mpegurl"),
            QStringLiteral("application/x-mpegurl"),
            QStringLiteral("application/vnd.apple.mpegurl"),
            QStringLiteral("application/xspf+xml"),
            QStringLiteral("video/x-ms-asf"),
            QStringLiteral("audio/x-ms-asx")};
}

void TMprisRootAdaptor::Raise() {
    if (F.Hooks().Raise)
        F.Hooks().Raise();
}

void TMprisRootAdaptor::Quit() {
    if (F.Hooks().Quit)
        F.Hooks().Quit();
}

TMprisPlayerAdaptor::TMprisPlayerAdaptor(TMprisService& service)
    : QDBusAbstractAdaptor(&service), F(service) {}

QString TMprisPlayerAdaptor::PlaybackStatus() const {
    return F.PlaybackStatus();
}

qlonglong TMprisPlayerAdaptor::Position() const {
    return F.Playback().PositionUs();
}

bool TMprisPlayerAdaptor::CanSeek() const {
    return F.Playback().CanShift();
}

void TMprisPlayerAdaptor::Seek(qlonglong offsetUs) {
    F.Playback().Seek(offsetUs);
}

void TMprisPlayerAdaptor::SetPosition(const QDBusObjectPath& track, qlonglong positionUs) {
    // After track 7 has given way to 8, a late request whose path ends in /7 no longer matches and
    // cannot move the new song.
    if (track.path() == F.TrackId())
        F.Playback().SetPosition(positionUs);
}

QVariantMap TMprisPlayerAdaptor::Metadata() const {
    return F.Metadata();
}

double TMprisPlayerAdaptor::Volume() const {
    return F.Volume();
}

void TMprisPlayerAdaptor::SetVolume(double volume) {
    if (!F.Hooks().SetVolume)
        return;
    // A request of 1.5 is passed on as 1.0. The announcement then reads the volume back through
    // the Volume hook, so remotes hear what the player reports, not what was asked for.
    F.Hooks().SetVolume(qBound(0.0, volume, 1.0));
    F.VolumeChanged();
}

bool TMprisPlayerAdaptor::CanGoNext() const {
    return F.Playback().CanStep();
}

bool TMprisPlayerAdaptor::CanPlay() const {
    return F.Playback().CanPlay();
}

void TMprisPlayerAdaptor::Play() {
    F.Playback().Play();
}

void TMprisPlayerAdaptor::Pause() {
    F.Playback().Pause();
}

void TMprisPlayerAdaptor::PlayPause() {
    F.Playback().PlayPause();
}

void TMprisPlayerAdaptor::Stop() {
    F.Playback().Stop();
}

void TMprisPlayerAdaptor::Next() {
    F.Playback().Next();
}

void TMprisPlayerAdaptor::Previous() {
    F.Playback().Previous();
}

void TMprisPlayerAdaptor::OpenUri(const QString& uri, const QDBusMessage& call) {
    // The hook returns the reason for a refusal, so empty text means success and Qt sends the
    // normal empty reply when this slot returns.
    const QString error = F.Hooks().OpenUri ? F.Hooks().OpenUri(uri)
                                            : QStringLiteral("No address is opened from outside");
    if (error.isEmpty())
        return;
    Log(kSender, QStringLiteral("!OpenUri refused: ") + error);
    // Without this, Qt would add its automatic reply to the error and answer the same call twice.
    call.setDelayedReply(true); // the error below is the answer
    F.Bus().send(call.createErrorReply(QDBusError::InvalidArgs, error));
}
