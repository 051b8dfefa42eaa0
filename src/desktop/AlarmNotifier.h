#pragma once

#include <QDBusConnection>
#include <QObject>

class TAlarmClock;

// While the alarm rings, a desktop notification (org.freedesktop.Notifications) names the
// station with "Snooze 10 min" and "Stop" as its actions; the listener's choice there goes to
// the alarm clock. The bubble goes when the ringing ends, however it ended.
class TAlarmNotifier : public QObject {
    Q_OBJECT
public:
    static inline const QString cSnoozeAction = QStringLiteral("snooze");
    static inline const QString cStopAction = QStringLiteral("stop");

    TAlarmNotifier(TAlarmClock& clock, QDBusConnection bus, QObject* parent = nullptr);

private Q_SLOTS:
    void OnAction(uint id, const QString& action);
    void OnClosed(uint id, uint reason);

private:
    void OnRinging(bool ringing);
    void Show();
    void Close();

    TAlarmClock& FClock;
    QDBusConnection FBus;
    quint32 FId = 0;        // the bubble on the desktop; 0: none
    bool FInFlight = false; // a Notify waits for its id
    bool FCloseWhenSent = false;
};
