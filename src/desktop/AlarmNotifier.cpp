/*
 * Shows and withdraws a desktop notification in step with the alarm clock's ringing, using
 * asynchronous D-Bus calls. The server names the bubble only in its reply to Notify, and that id
 * is needed to replace the bubble, to close it and to recognise signals about it. While the reply
 * is outstanding, a further show is dropped and a close is only noted, to be carried out once the
 * id arrives.
 */
#include "desktop/AlarmNotifier.h"

#include "core/alarm/TAlarmClock.h"
#include "core/log/VyrDebug.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const LogSender kSender{"AlarmNotifier"};
constexpr int kNeverExpires = 0;
// The urgency hint has to travel as a D-Bus byte, hence uchar; an int would be sent as a 32-bit
// value.
constexpr uchar kCritical = 2;

QDBusMessage Call(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

} // namespace

TAlarmNotifier::TAlarmNotifier(TAlarmClock& clock, QDBusConnection bus, QObject* parent)
    : QObject(parent), FClock(clock), FBus(std::move(bus)) {
    connect(&FClock, &TAlarmClock::RingingChanged, this, &TAlarmNotifier::OnRinging);
    FBus.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                 SLOT(OnAction(uint, QString)));
    FBus.connect(kService, kPath, kService, QStringLiteral("NotificationClosed"), this,
                 SLOT(OnClosed(uint, uint)));
}

void TAlarmNotifier::OnRinging(bool ringing) {
    if (ringing)
        Show();
    else
        Close();
}

void TAlarmNotifier::Show() {
    if (FInFlight)
        return; // the bubble on its way already says it rings
    const QString station = FClock.PlaysChime() ? tr("Alarm sound") : FClock.Plan().StationName;
    QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("vyrentafm")},
                      {QStringLiteral("category"), QStringLiteral("x-vyrentafm.alarm")},
                      {QStringLiteral("urgency"), QVariant::fromValue(kCritical)},
                      {QStringLiteral("resident"), true}};
    QDBusMessage call = Call(QStringLiteral("Notify"));
    // FId is the bubble to replace: 0 asks for a new one. The body may be read as markup, so the
    // station name is escaped.
    call << QStringLiteral("VyrentaFM") << FId << QString() << tr("Alarm")
         << station.toHtmlEscaped()
         << QStringList{cSnoozeAction, tr("Snooze 10 min"), cStopAction, tr("Stop")} << hints
         << kNeverExpires;
    FInFlight = true;
    auto* watcher = new QDBusPendingCallWatcher(FBus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        FInFlight = false;
        const QDBusPendingReply<quint32> reply = *w;
        if (reply.isError()) {
            Log(kSender, QStringLiteral("#no notification: ") + reply.error().message());
            return;
        }
        FId = reply.value();
        // The ringing may have ended while the reply was on its way; without this check the bubble
        // would stay, as it never expires.
        if (FCloseWhenSent || !FClock.Ringing()) {
            FCloseWhenSent = false;
            Close();
        }
    });
}

void TAlarmNotifier::Close() {
    if (FInFlight) {
        FCloseWhenSent = true;
        return;
    }
    if (FId == 0)
        return;
    QDBusMessage call = Call(QStringLiteral("CloseNotification"));
    call << FId;
    // Forgotten before the server confirms, so a late action on the closing bubble is ignored and
    // the next ring asks for a new one.
    FId = 0;
    FBus.asyncCall(call);
}

// Only the actions of this program's own bubble count: every program's bubbles report on the
// same signal.
void TAlarmNotifier::OnAction(uint id, const QString& action) {
    if (id == 0 || id != FId)
        return;
    if (action == cSnoozeAction)
        FClock.Snooze();
    else if (action == cStopAction)
        FClock.Stop();
}

void TAlarmNotifier::OnClosed(uint id, uint reason) {
    Q_UNUSED(reason);
    if (id == FId)
        FId = 0;
}
