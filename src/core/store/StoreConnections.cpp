/*
 * Keeps one SQLite connection per thread and registry, and makes sure its name is taken out of
 * Qt's global connection list once. The registry holds the path, the mode and the names in use; a
 * thread-local list remembers which name this thread uses for which registry. Threads hold the
 * registry only weakly, so either side can go first. Path and read-only mode are read when a
 * connection is created, so set them before the first ForThisThread.
 */
#include "core/store/StoreConnections.h"

#include <QMutexLocker>
#include <QSet>
#include <atomic>
#include <vector>

namespace Store {

// FLock guards the path, the mode and the names, since several threads reach them; FSerial is
// const and needs no lock.
class ConnectionRegistry {
public:
    explicit ConnectionRegistry(int serial) : FSerial(serial) {}

    QString NewName(int threadSerial) const {
        // Registry 1 and thread 3 give "VyrStore-1-3". The same pair gives the same name again
        // after a close.
        return QStringLiteral("VyrStore-%1-%2").arg(FSerial).arg(threadSerial);
    }
    void SetPath(const QString& path) {
        QMutexLocker lock(&FLock);
        FPath = path;
    }
    QString Path() const {
        QMutexLocker lock(&FLock);
        return FPath;
    }
    void SetReadOnly(bool readOnly) {
        QMutexLocker lock(&FLock);
        FReadOnly = readOnly;
    }
    bool ReadOnly() const {
        QMutexLocker lock(&FLock);
        return FReadOnly;
    }
    void Remember(const QString& name) {
        QMutexLocker lock(&FLock);
        FNames.insert(name);
    }
    // Removes one connection; false when the registry had already let it go.
    bool Remove(const QString& name) {
        QMutexLocker lock(&FLock);
        // Taking the name out of the set decides who removes the connection when a thread's end
        // and CloseAll meet.
        if (!FNames.remove(name))
            return false;
        QSqlDatabase::removeDatabase(name);
        return true;
    }
    void RemoveAll() {
        QMutexLocker lock(&FLock);
        for (const QString& name : std::as_const(FNames))
            QSqlDatabase::removeDatabase(name);
        FNames.clear();
    }

private:
    const int FSerial;
    mutable QMutex FLock;
    QString FPath;
    bool FReadOnly = false;
    QSet<QString> FNames;
};

namespace {

std::atomic<int> gRegistrySerial{0};
std::atomic<int> gThreadSerial{0};

// Per thread: the connections it opened, removed when the thread ends.
struct ThreadConnections {
    struct Entry {
        std::weak_ptr<ConnectionRegistry> registry;
        // Only compared, never dereferenced.
        const ConnectionRegistry* key;
        QString name;
    };
    int serial = ++gThreadSerial;
    std::vector<Entry> entries;

    ~ThreadConnections() {
        for (const Entry& entry : entries)
            if (auto registry = entry.registry.lock())
                registry->Remove(entry.name);
    }
    Entry* Find(const ConnectionRegistry* key) {
        // Dead registries are dropped first, so the address comparison below meets live ones only.
        // The returned pointer goes stale as soon as entries changes.
        std::erase_if(entries, [](const Entry& e) { return e.registry.expired(); });
        for (Entry& entry : entries)
            if (entry.key == key)
                return &entry;
        return nullptr;
    }
};

thread_local ThreadConnections tThreadConnections;

} // namespace

StoreConnections::StoreConnections()
    : FRegistry(std::make_shared<ConnectionRegistry>(++gRegistrySerial)) {}

StoreConnections::~StoreConnections() {
    CloseAll();
}

void StoreConnections::SetDatabaseName(const QString& path) {
    FRegistry->SetPath(path);
}

void StoreConnections::SetReadOnly(bool readOnly) {
    FRegistry->SetReadOnly(readOnly);
}

QString StoreConnections::DatabaseName() const {
    return FRegistry->Path();
}

QSqlDatabase StoreConnections::ForThisThread() {
    ThreadConnections& mine = tThreadConnections;
    if (ThreadConnections::Entry* entry = mine.Find(FRegistry.get())) {
        // false keeps database() from opening the connection itself; the next line does that.
        QSqlDatabase db = QSqlDatabase::database(entry->name, false);
        if (db.isValid() && (db.isOpen() || db.open()))
            return db;
        if (db.isValid())
            return db;
        // The name is no longer known to Qt, as after CloseAll. The stale entry goes and a new
        // connection is made below.
        std::erase_if(mine.entries, [&](const auto& e) { return e.key == FRegistry.get(); });
    }
    const QString name = FRegistry->NewName(mine.serial);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(FRegistry->Path());
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs);
        if (FRegistry->ReadOnly())
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        // The driver reads the options on opening, so they are set before open(); read-only gives
        // "QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY".
        db.setConnectOptions(options);
    }
    FRegistry->Remember(name);
    mine.entries.push_back({FRegistry, FRegistry.get(), name});
    QSqlDatabase db = QSqlDatabase::database(name, false);
    db.open();
    return db;
}

void StoreConnections::CloseThisThread() {
    ThreadConnections& mine = tThreadConnections;
    if (ThreadConnections::Entry* entry = mine.Find(FRegistry.get())) {
        // Copied, because the erase below invalidates entry.
        const QString name = entry->name;
        std::erase_if(mine.entries, [&](const auto& e) { return e.key == FRegistry.get(); });
        FRegistry->Remove(name);
    }
}

void StoreConnections::CloseAll() {
    // The threads' own entries stay behind; ForThisThread notices the missing connection and
    // replaces such an entry.
    FRegistry->RemoveAll();
}

} // namespace Store
