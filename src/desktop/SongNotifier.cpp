/*
 * Shows the playing song in a desktop notification and updates that same bubble for a late cover
 * or the next song. A new song passes the hooks' conditions and is remembered by its track number;
 * later changes are sent only while that number still holds. Calls are asynchronous with one under
 * way at a time, because each needs the id returned by the one before.
 */
#include "desktop/SongNotifier.h"

#include "core/log/VyrDebug.h"
#include "desktop/DesktopPlayback.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QUrl>

namespace {

const LogSender kSender{"SongNotifier"};
constexpr int kShowMs = 8000;

} // namespace

TSongNotifier::TSongNotifier(TDesktopPlayback& playback, THooks hooks, QDBusConnection bus,
                             QObject* parent)
    : QObject(parent), FPlayback(playback), FHooks(std::move(hooks)), FBus(std::move(bus)) {
    connect(&playback, &TDesktopPlayback::SongChanged, this, &TSongNotifier::OnSong);
    connect(&playback, &TDesktopPlayback::Changed, this, &TSongNotifier::OnChanged);
}

void TSongNotifier::OnSong() {
    // Without an Enabled hook notifications are on; without a WindowActive hook the window counts
    // as inactive.
    if (FHooks.Enabled && !FHooks.Enabled())
        return;
    if (FHooks.WindowActive && FHooks.WindowActive())
        return;
    // Set for shown songs alone, so the cover of a suppressed song does not open a bubble
    // afterwards.
    FShownTrack = FPlayback.TrackNumber();
    Send();
}

// The cover of the song in the bubble arrived after it: the bubble shows it too.
void TSongNotifier::OnChanged() {
    if (FShownTrack == 0 || FShownTrack != FPlayback.TrackNumber())
        return;
    // Changed also fires for status changes; without the comparison each would send the same
    // bubble again.
    if (FPlayback.ArtUrl().isEmpty() || FPlayback.ArtUrl() == FShownArt)
        return;
    Send();
}

void TSongNotifier::Send() {
    if (!FBus.isConnected())
        return;
    // A second call now would carry the outdated id and could open another bubble. Several
    // requests merge into one, which reads the song as it is by then.
    if (FInFlight) {
        FSendAgain = true;
        return;
    }
    FShownArt = FPlayback.ArtUrl();
    const QString cover = FShownArt.isEmpty() ? QString() : QUrl(FShownArt).toLocalFile();
    QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("vyrentafm")},
                      {QStringLiteral("category"), QStringLiteral("x-vyrentafm.song")}};
    if (!cover.isEmpty())
        hints.insert(QStringLiteral("image-path"), cover);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Notify takes its arguments in this order: program, id to replace, icon, summary, body,
    // actions, hints, time in milliseconds. The station name is escaped because the body may
    // contain markup, while the summary is plain text.
    call << QStringLiteral("VyrentaFM") << FLastId << cover << FPlayback.Song()
         << FPlayback.StationName().toHtmlEscaped() << QStringList() << hints << kShowMs;
    FInFlight = true;
    auto* watcher = new QDBusPendingCallWatcher(FBus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<quint32> reply = *w;
        if (reply.isError())
            Log(kSender, QStringLiteral("#no notification: ") + reply.error().message());
        // After an error the old id is kept, so the next call can still replace the last bubble.
        Sent(reply.isError() ? FLastId : reply.value());
    });
}

void TSongNotifier::Sent(quint32 id) {
    FLastId = id;
    // Must be cleared before the Send below, which would otherwise just set FSendAgain again.
    FInFlight = false;
    if (FSendAgain) {
        FSendAgain = false;
        Send();
    }
}
