/*
 * Opens the SQLite file User.sdb, brings its layout up to date and runs reads and writes on it.
 * DoConnect probes the file, then either settles for read-only use or compacts, creates, upgrades
 * and prunes, and sets FConnected last; until then OpenQuery and Write refuse. Read and ReadValue
 * are built on OpenQuery and take no lock, while Write holds FWriteLock and hands its callback a
 * StoreTx between BEGIN IMMEDIATE and COMMIT. The connect steps pass error text upwards, and
 * ConnectFailed turns it into a log line and the message OpenProblem returns.
 */
#include "core/store/TDMUser.h"

#include "core/log/VyrDebug.h"
#include "core/store/StoreSchema.h"
#include "core/util/VyrDates.h"
#include "core/util/VyrFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlRecord>

using namespace Store;

namespace {

const LogSender kSender{"TDMUser"};
constexpr int kVacuumDays = 14;
constexpr int kHistoryDays = 7;

// Never gives an empty text. StoreTx keeps the result as its LastError, and Write takes an empty
// LastError to mean that no statement failed, so an error without a message must still leave some
// text.
QString ErrorText(const QSqlError& error) {
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

// Prepares and runs one statement with its bound values.
bool RunQuery(QSqlQuery& query, const QString& sql, const QVariantList& params) {
    // Must come before prepare to take effect. Rows are then not cached, so callers can only step
    // through them with next().
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return false;
    // Values are bound by position, so params must be in the order of the "?" marks.
    for (const QVariant& value : params)
        query.addBindValue(value);
    return query.exec();
}

} // namespace

TDMUser::TDMUser(TDMUserOptions options) : FOptions(std::move(options)) {
    // Options can arrive with an empty clock, and calling an empty std::function throws; Now(),
    // pruning and compaction call it without a check.
    if (!FOptions.now)
        FOptions.now = SystemClock();
}

TDMUser::~TDMUser() {
    FConnections.CloseAll();
}

void TDMUser::DataModuleCreate() {
    FDBFilename = QDir(FOptions.localFilesPath).filePath(QStringLiteral("User.sdb"));
    DoConnect();
}

// Gives an invalid handle while there is no connection, so a refused file is not opened again by a
// read. DoConnect and its steps use FConnections directly, because FConnected is still false while
// they run.
QSqlDatabase TDMUser::ThisThreadDb() {
    if (!FConnected.load())
        return {};
    return FConnections.ForThisThread();
}

// Returns false in every case so that callers can return its result. They let go of their own
// QSqlDatabase copy first, so none of their handles is left on the connection closed here.
bool TDMUser::ConnectFailed(const QString& why) {
    FConnected = false;
    FConnections.CloseThisThread();
    LogPair(kSender, QStringLiteral("Open DB failed : ") + FDBFilename, why);
    SetOpenProblem(QStringLiteral("Your stations could not be read from %1 (%2). The file was "
                                  "left as it is; nothing is saved until it can be read.")
                       .arg(QDir::toNativeSeparators(FDBFilename), why));
    return false;
}

void TDMUser::SetOpenProblem(const QString& text) {
    // A lock of its own, because DoConnect gets here while holding FWriteLock, and a QMutex locked
    // twice by one thread blocks for good.
    QMutexLocker lock(&FProblemLock);
    FOpenProblem = text;
}

QString TDMUser::OpenProblem() const {
    QMutexLocker lock(&FProblemLock);
    return FOpenProblem;
}

// A folder or file that cannot be written (a read-only medium, a locked-down home): the stored
// stations are still shown; nothing is compacted, upgraded, pruned or created.
bool TDMUser::ConnectReadOnly() {
    QSqlDatabase db = FConnections.ForThisThread();
    bool stations = false;
    bool categories = false;
    QString error;
    // An empty error here means that both questions were answered but a table is missing; only
    // then is the fixed text used.
    if (!TableExists(db, "STATIONS", stations, error) ||
        !TableExists(db, "CATEGORIES", categories, error) || !stations || !categories) {
        db = QSqlDatabase();
        return ConnectFailed(error.isEmpty() ? QStringLiteral("read-only and incomplete") : error);
    }
    db = QSqlDatabase();
    // Connected() therefore means that the library can be read. Whether it can also be changed is
    // told by ReadOnly().
    FConnected = true;
    SetOpenProblem(QStringLiteral("Your stations are shown from %1, which cannot be written: "
                                  "changes are not saved.")
                       .arg(QDir::toNativeSeparators(FDBFilename)));
    return true;
}

bool TDMUser::OpenAndProbe(QSqlDatabase& db, QString& error) {
    if (!db.isValid() || !db.isOpen()) {
        error = ErrorText(db.lastError());
        return false;
    }
    // SQLite opens lazily: a folder, random bytes or an unreadable file only shows on the
    // first read, so read the schema once before anything may write.
    QSqlQuery probe(db);
    if (!RunQuery(probe, QStringLiteral("SELECT count(*) FROM sqlite_master"), {}) ||
        !probe.next()) {
        error = ErrorText(probe.lastError());
        return false;
    }
    return true;
}

// Can be called again to reconnect. The steps work on the handle passed to them instead of going
// through Write, which would refuse while FConnected is false and would lock FWriteLock a second
// time.
bool TDMUser::DoConnect() {
    QMutexLocker writer(&FWriteLock);
    FConnected = false;
    FConnections.CloseThisThread();
    // A name set earlier is kept: after SetLocalFilesPath a plain DoConnect still uses the old
    // path, and DataModuleCreate is what works it out anew.
    if (FDBFilename.isEmpty())
        FDBFilename = QDir(FOptions.localFilesPath).filePath(QStringLiteral("User.sdb"));
    FConnections.SetDatabaseName(FDBFilename);
    const QFileInfo file(FDBFilename);
    // The folder counts too, since SQLite puts its rollback journal beside the database. A missing
    // file is not read-only: isFile() is false, so the normal path goes on to create it.
    FReadOnly =
        file.isFile() && (!file.isWritable() || !QFileInfo(file.absolutePath()).isWritable());
    FConnections.SetReadOnly(FReadOnly);
    Log(kSender, QStringLiteral("Opening DB ") + FDBFilename);

    QString error;
    {
        // The inner block ends this handle's life before ConnectReadOnly or the compaction fetches
        // the connection for itself.
        QSqlDatabase db = FConnections.ForThisThread();
        if (!OpenAndProbe(db, error)) {
            db = QSqlDatabase();
            return ConnectFailed(error);
        }
    }
    if (FReadOnly)
        return ConnectReadOnly();
    // SQLite creates the file by the umask (and its journals like it): the library, history
    // and account data are the listener's alone.
    VyrUtil::MakeOwnerOnly(FDBFilename);
    if (VacuumDue()) {
        // DoVacuum takes FWriteLock itself, and this thread would wait for itself if it still held
        // it. FConnected stays false in the gap.
        writer.unlock();
        DoVacuum();
        writer.relock();
    }
    QSqlDatabase db = FConnections.ForThisThread();
    // The first failing step ends the chain, and the order matters: a table must exist before its
    // columns are checked, its index is made or its rows are pruned. A failed creation is only
    // logged by CreateTable, so it shows up as an error only when a later step reads that table.
    const bool ok =
        TestAndCreate(db, StationsTable(), error) &&
        TestAndCreate(db, StationsImagesTable(), error) &&
        AddCustomIfMissing(db, "STATIONS", "ID_STATION", error) &&
        TestAndCreate(db, HistoryTable(), error) && AddSpeedIndexes(db) &&
        TestAndCreate(db, FavSongsTable(), error) && TestAndCreate(db, CategoriesTable(), error) &&
        AddCustomIfMissing(db, "CATEGORIES", "ID_CAT", error) && PruneHistory(db, error) &&
        ReplaceOldListTable(db, CountriesTable(), "ID_COUNTRY", error) &&
        ReplaceOldListTable(db, LanguagesTable(), "ID_LANGUAGE", error) &&
        TestAndCreate(db, StationHealthTable(), error);
    db = QSqlDatabase();
    if (!ok)
        return ConnectFailed(error);
    // Set only after every step has passed, so other threads do not read a half-upgraded layout.
    FConnected = true;
    SetOpenProblem({});
    return true;
}

bool TDMUser::VacuumDue() const {
    if (!FOptions.lastVacuum)
        return false;
    const QDateTime last = FOptions.lastVacuum();
    // The null date (1900-01-01) means "never compacted" and never triggers compaction.
    if (!last.isValid() || last <= VyrUtil::NullDate())
        return false;
    // Whole days, rounded down: 13 days and 23 hours are 1,206,000 seconds, which gives 13 and is
    // not due, while 1,209,600 seconds give 14 and are. With qAbs a date in the future counts by
    // its distance, so one 20 days ahead, left by a changed clock, is due as well.
    const qint64 days = qAbs(last.secsTo(FOptions.now())) / 86400;
    return days >= kVacuumDays;
}

void TDMUser::DoVacuum() {
    // The date moves first, so a failing compaction is not retried at every start.
    if (FOptions.saveLastVacuum)
        FOptions.saveLastVacuum(FOptions.now());
    Log(kSender, QStringLiteral("DoVacuum"));
    // VACUUM cannot run inside a transaction, so it takes the lock by hand instead of going
    // through Write. A failure is only logged, and DoConnect carries on with the file as it is.
    QMutexLocker writer(&FWriteLock);
    QSqlDatabase db = FConnections.ForThisThread();
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("VACUUM")))
        LogPair(kSender, QStringLiteral("$DoVacuum"), ErrorText(query.lastError()));
}

// The result says whether the question could be answered, and exists holds the answer. On false,
// exists is left as the caller set it.
bool TDMUser::TableExists(QSqlDatabase& db, const char* table, bool& exists, QString& error) {
    QSqlQuery query(db);
    if (!RunQuery(query,
                  QStringLiteral("SELECT EXISTS(SELECT 1 FROM sqlite_master WHERE type = 'table' "
                                 "AND name = ?)"),
                  {QString::fromLatin1(table)}) ||
        !query.next()) {
        error = ErrorText(query.lastError());
        return false;
    }
    exists = query.value(0).toString() != QLatin1String("0");
    return true;
}

void TDMUser::CreateTable(QSqlDatabase& db, const TableDef& def) {
    QSqlQuery query(db);
    bool ok = query.exec(QString::fromLatin1(def.createSql));
    // The index is tried only when the table was made, so lastError() below belongs to the
    // statement that failed.
    if (ok && def.indexSql)
        ok = query.exec(QString::fromLatin1(def.indexSql));
    if (!ok) {
        const QString prefix = QString::fromLatin1(def.errorLevel ? "$" : "") +
                               QString::fromLatin1(def.creatorName) + QStringLiteral(" failed: ");
        Log(kSender, prefix + ErrorText(query.lastError()));
    }
}

// False only when the schema could not be read. A creation that fails still gives true, so one
// missing table does not by itself stop the open.
bool TDMUser::TestAndCreate(QSqlDatabase& db, const TableDef& def, QString& error) {
    bool exists = false;
    if (!TableExists(db, def.table, exists, error))
        return false;
    if (!exists)
        CreateTable(db, def);
    return true;
}

bool TDMUser::AddCustomIfMissing(QSqlDatabase& db, const char* table, const char* keyColumn,
                                 QString& error) {
    QSqlQuery query(db);
    // Only the column names matter: an active query describes its columns even when no row
    // matches. Table and column names cannot be bound as values, so they are put into the text and
    // must be constants of this program.
    const QString select = QStringLiteral("SELECT * FROM %1 WHERE %2 = 0")
                               .arg(QLatin1String(table), QLatin1String(keyColumn));
    if (!RunQuery(query, select, {})) {
        error = ErrorText(query.lastError());
        return false;
    }
    const bool hasCustom = query.record().indexOf(QStringLiteral("CUSTOM")) >= 0;
    // Ends the SELECT before the same connection changes the table's layout.
    query.finish();
    if (hasCustom)
        return true;
    // There is no default, so rows already in the table get NULL in CUSTOM, not 0.
    const QString alter =
        QStringLiteral("ALTER TABLE %1 ADD CUSTOM INTEGER").arg(QLatin1String(table));
    Log(kSender, alter);
    if (!query.exec(alter)) {
        error = ErrorText(query.lastError());
        return false;
    }
    return true;
}

// Only speed depends on them: a file where they cannot be made still opens.
bool TDMUser::AddSpeedIndexes(QSqlDatabase& db) {
    // Each index is tried on its own, and the result is true either way, so this step never ends
    // the chain in DoConnect.
    for (const char* sql : {kHistoryDateIndexSql, kStationOrderIndexSql}) {
        QSqlQuery query(db);
        if (!query.exec(QString::fromLatin1(sql)))
            Log(kSender, QStringLiteral("!") + QString::fromLatin1(sql) + QStringLiteral(": ") +
                             ErrorText(query.lastError()));
    }
    return true;
}

bool TDMUser::PruneHistory(QSqlDatabase& db, QString& error) {
    // Compared as text: a stored date-time is longer than the bare date, so rows of the cut-off
    // date itself stay and only earlier dates go.
    QSqlQuery query(db);
    // With a UTC date of 10 May the cut-off is the bare date 3 May: a row of 3 May stays and one
    // of 2 May goes.
    if (!RunQuery(query, QStringLiteral("DELETE FROM RADIO_HISTORY where DATEPLAY <= ?"),
                  {UtcDateDaysBack(FOptions.now(), kHistoryDays)})) {
        error = ErrorText(query.lastError());
        return false;
    }
    return true;
}

// A missing table is created, one that still has the oldKey column is dropped with its rows and
// made anew, and any other is left alone.
bool TDMUser::ReplaceOldListTable(QSqlDatabase& db, const TableDef& def, const char* oldKey,
                                  QString& error) {
    bool exists = false;
    if (!TableExists(db, def.table, exists, error))
        return false;
    if (!exists) {
        CreateTable(db, def);
        return true;
    }
    QSqlQuery query(db);
    if (!RunQuery(query, QStringLiteral("SELECT * FROM %1 WHERE 0").arg(QLatin1String(def.table)),
                  {})) {
        error = ErrorText(query.lastError());
        return false;
    }
    const bool old = query.record().indexOf(QLatin1String(oldKey)) >= 0;
    // SQLite refuses to drop a table while a SELECT on it is still open on the same connection.
    query.finish();
    if (!old)
        return true;
    // Drop and create in one transaction, so a failure leaves the old table rather than none.
    Log(kSender, QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(def.table)));
    // SQLite rolls back DROP and CREATE like any other change, which is what brings the old table
    // back if the new one cannot be made.
    const bool ok =
        query.exec(QStringLiteral("BEGIN IMMEDIATE")) &&
        query.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(def.table))) &&
        query.exec(QString::fromLatin1(def.createSql));
    if (!ok) {
        // Taken before the ROLLBACK, since the next exec on this query replaces its last error.
        error = ErrorText(query.lastError());
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    // A COMMIT that fails, for instance on a busy file, can leave the transaction open, so it is
    // ended here before the connection is used again.
    if (!query.exec(QStringLiteral("COMMIT"))) {
        error = ErrorText(query.lastError());
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

bool TDMUser::LibraryHasRows() {
    const auto rows = ReadValue(QStringLiteral("EmptyAll"),
                                QStringLiteral("SELECT (SELECT count(*) FROM CATEGORIES) + "
                                               "(SELECT count(*) FROM STATIONS)"));
    // Unknown counts as rows: rather one backup too many than a library lost.
    return !rows || rows->toLongLong() > 0;
}

bool TDMUser::BackupDatabase() {
    if (FOptions.backupPath.isEmpty() || !QDir().mkpath(FOptions.backupPath)) {
        LogPair(kSender, QStringLiteral("EmptyAll"), "$no backup folder: " + FOptions.backupPath);
        return false;
    }
    const QString stamp = Now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QDir folder(FOptions.backupPath);
    QString target = folder.filePath("User-" + stamp + ".sdb");
    // When the plain name is taken, the endings -2 to -99 are tried. If those are taken too,
    // QFile::copy fails, as it does not overwrite, and no earlier backup is lost.
    for (int n = 2; QFileInfo::exists(target) && n < 100; ++n)
        target = folder.filePath(QStringLiteral("User-%1-%2.sdb").arg(stamp).arg(n));
    // The writer lock keeps this program's writes out, and committed data is in the main file
    // (rollback journal), so the copy is a consistent database.
    QMutexLocker writer(&FWriteLock);
    if (!QFile::copy(FDBFilename, target)) {
        LogPair(kSender, QStringLiteral("EmptyAll"), "$backup failed: " + target);
        return false;
    }
    VyrUtil::MakeOwnerOnly(target);
    // Set only once the copy exists, so LastBackupFile() does not name a file that was not
    // written.
    FLastBackupFile = target;
    Log(kSender, "#library backed up to " + target);
    return true;
}

bool TDMUser::EmptyAll() {
    // Cleared first, so a run that stops early or needs no backup does not show the copy of an
    // earlier run.
    FLastBackupFile.clear();
    if (!Connected())
        return false;
    // An empty library skips the copy and goes on. BackupDatabase releases FWriteLock when it
    // returns, which lets the Write calls below take it.
    if (LibraryHasRows() && !BackupDatabase()) {
        Log(kSender, QStringLiteral("$EmptyAll: library kept, it could not be backed up"));
        return false;
    }
    Write(QStringLiteral("EmptyAll"), [](StoreTx& tx) {
        tx.Exec(QStringLiteral("delete from CATEGORIES"));
        return true;
    });
    Write(QStringLiteral("EmptyAll"), [](StoreTx& tx) {
        tx.Exec(QStringLiteral("delete from STATIONS"));
        return true;
    });
    // Qt takes an empty path as the current folder, so an unset cache path must not reach the
    // deletion.
    for (const QString& folder : {FOptions.imgCachePath, FOptions.imgSearchCachePath})
        if (!folder.isEmpty())
            VyrUtil::DeleteOldFiles(folder, QStringLiteral("*.*"), 0);
    return true;
}

bool TDMUser::SaveCustomStation(const QString& aStation, const QString& aURL, const QString& aUUID,
                                qint64 aCat) {
    return Write(QStringLiteral("SaveCustomStation"), [&](StoreTx& tx) {
        // The values follow the column list, not the order of this method's parameters. Every
        // station saved here gets CUSTOM 1, ACTIVE 1 and LIST_POS 1, whatever the category already
        // holds.
        return tx
            .Insert(QStringLiteral("INSERT INTO STATIONS (ID_CATEGORY, UUID, CUSTOM, STATIONNAME, "
                                   "URL_STREAM, ACTIVE, LIST_POS) VALUES (?, ?, 1, ?, ?, 1, 1)"),
                    {aCat, aUUID, aStation, aURL})
            .has_value();
    });
}

QString TDMUser::GetCountryCodeByName(const QString& aName) {
    const auto value = ReadValue(
        QStringLiteral("GetCountryCodeByName"),
        QStringLiteral("SELECT CountryShort FROM COUNTRIES where CountryName = ?"), {aName});
    // An unknown name and a failed read both give an empty text; only the log tells them apart.
    return value ? value->toString() : QString();
}

QString TDMUser::GetCountryNameByCode(const QString& aCode) {
    const auto value = ReadValue(
        QStringLiteral("GetCountryNameByCode"),
        QStringLiteral("SELECT CountryName FROM COUNTRIES where CountryShort = ?"), {aCode});
    return value ? value->toString() : QString();
}

QSqlQuery TDMUser::OpenQuery(const QString& name, const QString& sql, const QVariantList& params) {
    QSqlQuery query(ThisThreadDb());
    // Logged before the connection check, so a refused query is in the log together with its
    // statement.
    LogPair(kSender, QStringLiteral("OpenQuery ") + name, SqlForLog(sql, params));
    if (!Connected()) {
        LogPair(kSender, QStringLiteral("$OpenQuery"), QStringLiteral("database not connected"));
        return query;
    }
    if (!RunQuery(query, sql, params)) {
        LogPair(kSender, QStringLiteral("$OpenQuery"), ErrorText(query.lastError()));
        // Makes the query inactive, which is how Read and other callers recognise the failure.
        query.finish();
    }
    return query;
}

bool TDMUser::Read(const QString& title, const QString& sql, const QVariantList& params,
                   const std::function<void(const QSqlQuery&)>& onRow) {
    QSqlQuery query = OpenQuery(title, sql, params);
    if (!query.isActive())
        return false;
    while (query.next())
        onRow(query);
    // next() returns false both at the end of the rows and on an error, so only lastError() tells
    // them apart. Rows already handed to onRow are not taken back.
    const bool ok = !query.lastError().isValid();
    if (!ok)
        LogPair(kSender, QStringLiteral("$") + title, ErrorText(query.lastError()));
    return ok;
}

std::optional<QVariant> TDMUser::ReadValue(const QString& title, const QString& sql,
                                           const QVariantList& params) {
    std::optional<QVariant> value;
    Read(title, sql, params, [&](const QSqlQuery& row) {
        // Later rows are still stepped through but ignored, so the statement should select few. A
        // NULL cell gives a filled optional holding a null QVariant, unlike nullopt for no row.
        if (!value)
            value = row.value(0);
    });
    return value;
}

bool TDMUser::Write(const QString& title, const std::function<bool(StoreTx&)>& work,
                    WriteFault* fault) {
    if (fault)
        *fault = WriteFault::None;
    if (!Connected()) {
        LogPair(kSender, QStringLiteral("$") + title, QStringLiteral("database not connected"));
        if (fault)
            *fault = WriteFault::NotWritable;
        return false;
    }
    // Held until the transaction has ended. The lock is not recursive, so work must use its
    // StoreTx and never call Write again.
    QMutexLocker writer(&FWriteLock);
    QSqlDatabase db = FConnections.ForThisThread();
    StoreTx tx(db, title);
    // IMMEDIATE asks for SQLite's write lock at once, so a file locked elsewhere is noticed before
    // work has run.
    if (!tx.Exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        if (fault)
            *fault = tx.Fault();
        return false;
    }
    // LastError is checked as well because work may ignore a failed Exec and still return true, as
    // the callbacks of EmptyAll do. A failed COMMIT falls through to the rollback.
    if (work(tx) && tx.LastError().isEmpty() && tx.Exec(QStringLiteral("COMMIT")))
        return true;
    // The statement that failed decides; the rollback's own outcome says nothing about it.
    const WriteFault why = tx.Fault();
    tx.Exec(QStringLiteral("ROLLBACK"));
    // Stays None when work returned false by its own choice, without a failed statement.
    if (fault)
        *fault = why;
    return false;
}

namespace Store {

// An empty result means failure, a number means success. FError holds the latest failure, but
// FFault keeps the first one that is not None, so a follow-up error does not hide the cause.
std::optional<qint64> StoreTx::Run(const QString& sql, const QVariantList& params) {
    QSqlQuery query(FDb);
    if (!RunQuery(query, sql, params)) {
        FError = ErrorText(query.lastError());
        if (FFault == WriteFault::None)
            FFault = FaultOf(query.lastError());
        LogPair(kSender, QStringLiteral("$") + FTitle, SqlForLog(sql, params) + " : " + FError);
        return std::nullopt;
    }
    FRowsAffected = query.numRowsAffected();
    // Quiet mode silences successful statements only; failures were already logged above.
    if (!FQuiet && !sql.startsWith(QLatin1String("BEGIN")) && sql != QLatin1String("COMMIT"))
        LogPair(kSender, FTitle, SqlForLog(sql, params));
    // Only meaningful after an INSERT; after other statements it is no new key, so Exec looks only
    // at whether there is a value.
    return query.lastInsertId().toLongLong();
}

bool StoreTx::Exec(const QString& sql, const QVariantList& params) {
    return Run(sql, params).has_value();
}

std::optional<qint64> StoreTx::Insert(const QString& sql, const QVariantList& params) {
    return Run(sql, params);
}

} // namespace Store
