#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QObject>
#include <QTest>
#include <QVariantMap>
#include <vector>

namespace bus {

// A call from a connection of its own, answered while the test's event loop runs (the service
// lives on the same thread).
inline QDBusMessage Call(QDBusConnection& from, const QDBusMessage& message) {
    QDBusPendingCall call = from.asyncCall(message);
    if (!QTest::qWaitFor([&] { return call.isFinished(); }, 10000))
        return {};
    return call.reply();
}

inline QVariantMap AsMap(const QVariant& value) {
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

// Every org.freedesktop.DBus.Properties.PropertiesChanged one connection hears.
class PropertyRecorder : public QObject {
    Q_OBJECT
public:
    explicit PropertyRecorder(QDBusConnection& on, const QString& path) {
        on.connect(QString(), path, QStringLiteral("org.freedesktop.DBus.Properties"),
                   QStringLiteral("PropertiesChanged"), this, SLOT(Received(QDBusMessage)));
    }
    struct Change {
        QString Interface;
        QVariantMap Changed;
    };
    std::vector<Change> Changes;
    // The latest announced value of `name`, or an invalid variant.
    QVariant Last(const QString& name) const {
        for (auto it = Changes.rbegin(); it != Changes.rend(); ++it)
            if (it->Changed.contains(name))
                return it->Changed.value(name);
        return {};
    }

public Q_SLOTS:
    void Received(const QDBusMessage& message) {
        const QList<QVariant> args = message.arguments();
        if (args.size() >= 2)
            Changes.push_back({args[0].toString(), AsMap(args[1])});
    }
};

// The arguments of every `member` signal of `iface` one connection hears.
class SignalRecorder : public QObject {
    Q_OBJECT
public:
    SignalRecorder(QDBusConnection& on, const QString& path, const QString& iface,
                   const QString& member) {
        on.connect(QString(), path, iface, member, this, SLOT(Received(QDBusMessage)));
    }
    QList<QList<QVariant>> Arguments;

public Q_SLOTS:
    void Received(const QDBusMessage& message) { Arguments.append(message.arguments()); }
};

} // namespace bus
