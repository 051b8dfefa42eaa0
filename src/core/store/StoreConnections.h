#pragma once

#include <QMutex>
#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace Store {

class ConnectionRegistry;

// Hands every thread its own QSqlDatabase connection to one database file. A Qt SQL connection
// belongs to the thread that opened it, so no connection ever crosses threads: the first use on
// a thread opens one under a name unique to this registry and thread, and it is removed when the
// thread ends or when the registry goes, whichever comes first.
class StoreConnections {
public:
    StoreConnections();
    ~StoreConnections();
    StoreConnections(const StoreConnections&) = delete;
    StoreConnections& operator=(const StoreConnections&) = delete;

    void SetDatabaseName(const QString& path);
    QString DatabaseName() const;
    // Connections opened from now on read the file without ever writing to it.
    void SetReadOnly(bool readOnly);

    // This thread's connection; opened on first use. An invalid or closed connection when the
    // file cannot be opened (its lastError() tells why).
    QSqlDatabase ForThisThread();
    // Closes and forgets this thread's connection (the next ForThisThread opens a fresh one).
    void CloseThisThread();
    // Closes every thread's connection; for the owner's destruction.
    void CloseAll();

    // A busy file makes a statement wait this long before it fails.
    static constexpr int BusyTimeoutMs = 10000;

private:
    std::shared_ptr<ConnectionRegistry> FRegistry;
};

} // namespace Store
