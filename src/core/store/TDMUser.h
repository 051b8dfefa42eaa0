#pragma once

#include "core/store/StoreConnections.h"
#include "core/store/StoreSql.h"
#include "core/store/WriteFault.h"

#include <QDateTime>
#include <QMutex>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <atomic>
#include <functional>
#include <optional>

namespace Store {
struct TableDef;
class StoreTx;
} // namespace Store

// What the user database needs from the rest of the program: the configuration module supplies
// the folders and the compaction date.
struct TDMUserOptions {
    QString localFilesPath;                               // User.sdb lives here
    Store::Clock now = Store::SystemClock();              // "now" for pruning and compaction
    std::function<QDateTime()> lastVacuum;                // LastVacuum of the user settings
    std::function<void(const QDateTime&)> saveLastVacuum; // set LastVacuum and save settings
    QString imgCachePath;                                 // station pictures, emptied by EmptyAll
    QString imgSearchCachePath; // search-result pictures, emptied by EmptyAll
    QString backupPath;         // EmptyAll copies User.sdb here first; empty: it deletes nothing
};

// The listener's database User.sdb and the one home of every SQL statement of the program.
//
// Threads: every thread works on its own connection to the file (opened on first use, removed
// when the thread ends); writes are serialised by one writer lock and run as BEGIN IMMEDIATE
// transactions; a busy file makes a statement wait (busy time-out) instead of failing. Reads
// take no lock: read everything you need and let the query go, so no read lock stays open.
class TDMUser {
public:
    explicit TDMUser(TDMUserOptions options);
    ~TDMUser();
    TDMUser(const TDMUser&) = delete;
    TDMUser& operator=(const TDMUser&) = delete;

    // Sets DBFilename and connects; the result of DoConnect is kept in Connected().
    void DataModuleCreate();
    // Opens (creating when missing), compacts when due, creates missing tables, upgrades older
    // layouts and prunes the history. False when the file cannot be opened or a step other than
    // a table creation fails; the module then stays without a database and never touches the file.
    bool DoConnect();
    void DoVacuum();
    // Empties the library and the picture caches. A library with rows is first copied into the
    // backup folder (User-<time>.sdb); when that copy fails nothing is deleted and the result is
    // false.
    bool EmptyAll();
    // The copy the last EmptyAll made of a library with rows; empty when it made none.
    QString LastBackupFile() const { return FLastBackupFile; }
    bool SaveCustomStation(const QString& aStation, const QString& aURL, const QString& aUUID,
                           qint64 aCat);
    QString GetCountryCodeByName(const QString& aName);
    QString GetCountryNameByCode(const QString& aCode);

    // Opens a result set on this thread's connection: binds params to the "?" placeholders,
    // logs "OpenQuery <name>" with the statement, and on failure logs "$OpenQuery" and returns
    // an inactive query. Read the rows and drop the query soon: an open cursor holds a read lock.
    QSqlQuery OpenQuery(const QString& name, const QString& sql, const QVariantList& params = {});

    // Runs work as one write transaction under the writer lock; rolls back when work returns
    // false or a statement in it fails. Logs failures under title. When it fails because the
    // file refused it (full disk, not writable, not open), fault (when given) says which.
    bool Write(const QString& title, const std::function<bool(Store::StoreTx&)>& work,
               Store::WriteFault* fault = nullptr);
    // Reads rows: onRow is called once per row. False (and logged) when the statement fails.
    bool Read(const QString& title, const QString& sql, const QVariantList& params,
              const std::function<void(const QSqlQuery&)>& onRow);
    // First column of the first row, or nullopt when no row or an error.
    std::optional<QVariant> ReadValue(const QString& title, const QString& sql,
                                      const QVariantList& params = {});

    bool Connected() const { return FConnected.load(); }
    // What the listener must know about the file, with its path: why it could not be read
    // (the file is then never touched), or that it is shown read-only and changes are not
    // saved. Empty when it opened normally or before the first connect.
    QString OpenProblem() const;
    // The file or its folder cannot be written: the library is read, nothing is stored.
    bool ReadOnly() const { return FReadOnly.load(); }
    QString DBFilename() const { return FDBFilename; }
    QDateTime Now() const { return FOptions.now(); }
    void SetLocalFilesPath(const QString& path) { FOptions.localFilesPath = path; }

private:
    QSqlDatabase ThisThreadDb();
    bool ConnectFailed(const QString& why);
    bool ConnectReadOnly();
    void SetOpenProblem(const QString& text);
    bool OpenAndProbe(QSqlDatabase& db, QString& error);
    bool VacuumDue() const;
    bool LibraryHasRows();
    bool BackupDatabase();
    bool TableExists(QSqlDatabase& db, const char* table, bool& exists, QString& error);
    void CreateTable(QSqlDatabase& db, const Store::TableDef& def);
    bool TestAndCreate(QSqlDatabase& db, const Store::TableDef& def, QString& error);
    bool AddCustomIfMissing(QSqlDatabase& db, const char* table, const char* keyColumn,
                            QString& error);
    bool PruneHistory(QSqlDatabase& db, QString& error);
    bool AddSpeedIndexes(QSqlDatabase& db);
    bool ReplaceOldListTable(QSqlDatabase& db, const Store::TableDef& def, const char* oldKey,
                             QString& error);

    TDMUserOptions FOptions;
    QString FDBFilename;
    Store::StoreConnections FConnections;
    QMutex FWriteLock;
    mutable QMutex FProblemLock;
    QString FOpenProblem;
    QString FLastBackupFile; // written and read on the start's worker
    std::atomic<bool> FConnected{false};
    std::atomic<bool> FReadOnly{false};
};

namespace Store {

// The statements of one write transaction; every failure is remembered and logged.
class StoreTx {
public:
    StoreTx(QSqlDatabase& db, const QString& title) : FDb(db), FTitle(title) {}
    bool Exec(const QString& sql, const QVariantList& params = {});
    // Runs an INSERT and returns the new row's key.
    std::optional<qint64> Insert(const QString& sql, const QVariantList& params);
    // Bulk writes log one summary instead of a line per row (the log drops floods).
    void SetQuiet(bool quiet) { FQuiet = quiet; }
    int RowsAffected() const { return FRowsAffected; }
    QString LastError() const { return FError; }
    WriteFault Fault() const { return FFault; }

private:
    QSqlDatabase& FDb;
    QString FTitle;
    QString FError;
    WriteFault FFault = WriteFault::None;
    int FRowsAffected = 0;
    bool FQuiet = false;
    std::optional<qint64> Run(const QString& sql, const QVariantList& params);
};

} // namespace Store
