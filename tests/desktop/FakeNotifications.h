#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <vector>

// The desktop's notification server as the program meets it on the bus: records every
// Notify and answers with the id the bubble has (a replaced one keeps its id).
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Bubble {
        quint32 ReplacesId;
        QString Icon;
        QString Summary;
        QString Body;
        QVariantMap Hints;
        quint32 Id;
        QStringList Actions;
    };
    std::vector<Bubble> Received;
    std::vector<quint32> Closed;

Q_SIGNALS:
    // The listener chose an action of a bubble (exported when the server exports its signals).
    void ActionInvoked(uint id, const QString& actionKey);

public Q_SLOTS:
    quint32 Notify(const QString& appName, quint32 replacesId, const QString& appIcon,
                   const QString& summary, const QString& body, const QStringList& actions,
                   const QVariantMap& hints, int timeout) {
        Q_UNUSED(appName);
        Q_UNUSED(timeout);
        const quint32 id = replacesId != 0 ? replacesId : ++FNextId;
        Received.push_back({replacesId, appIcon, summary, body, hints, id, actions});
        return id;
    }
    void CloseNotification(uint id) { Closed.push_back(id); }
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }

private:
    quint32 FNextId = 40;
};
