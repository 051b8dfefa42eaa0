/*
 * Gives the store tests a TDMUser over a User.sdb in a temporary folder, a raw second connection
 * to the same file, and a record of debug log lines. Open passes callbacks that read the fixture's
 * members, so a test moves the clock or the compaction date by setting them. The raw connection is
 * opened at first use and must be gone by TearDown, since its name is shared by all tests. The log
 * lines sit in one list behind a mutex, so only one capture can be in use at a time.
 */
#include "StoreFixture.h"

#include "core/log/VyrDebug.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
QMutex gCapturedLock;
QStringList gCaptured;
const QString kRawName = QStringLiteral("store-test-raw");
} // namespace

LogCapture::LogCapture() {
    {
        QMutexLocker lock(&gCapturedLock);
        gCaptured.clear();
    }
    VyrDebug::EnableDebugSystem();
    VyrDebug::SetLineObserver([](const QString& line) {
        QMutexLocker lock(&gCapturedLock);
        gCaptured.append(line);
    });
}

LogCapture::~LogCapture() {
    // An empty function takes the observer off, so later lines are no longer collected.
    VyrDebug::SetLineObserver({});
}

bool LogCapture::Contains(const QString& text) const {
    QMutexLocker lock(&gCapturedLock);
    for (const QString& line : std::as_const(gCaptured))
        if (line.contains(text))
            return true;
    return false;
}

void StoreFixture::SetUp() {
    ASSERT_TRUE(FDir.isValid());
}

void StoreFixture::TearDown() {
    FUser.reset();
    QSqlDatabase::removeDatabase(kRawName);
}

TDMUser& StoreFixture::Open() {
    // The old module goes before the new one opens the file, so calling Open twice acts like a
    // restart of the program.
    FUser.reset();
    TDMUserOptions options;
    options.localFilesPath = FDir.path();
    options.now = [this] { return FNow; };
    options.lastVacuum = [this] { return FLastVacuum; };
    options.saveLastVacuum = [this](const QDateTime& when) {
        FLastVacuum = when;
        ++FVacuumSaves;
    };
    FUser = std::make_unique<TDMUser>(options);
    FUser->DataModuleCreate();
    return *FUser;
}

QSqlDatabase StoreFixture::RawDb() {
    if (!QSqlDatabase::contains(kRawName)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kRawName);
        db.setDatabaseName(DbPath());
    }
    QSqlDatabase db = QSqlDatabase::database(kRawName);
    EXPECT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
    return db;
}

void StoreFixture::RawExec(const QStringList& statements) {
    QSqlDatabase db = RawDb();
    for (const QString& sql : statements) {
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(sql))
            << sql.toStdString() << ": " << query.lastError().text().toStdString();
    }
}

QVariant StoreFixture::RawValue(const QString& sql) {
    QSqlQuery query(RawDb());
    // The order matters: a value can only be read once next has moved to the first row.
    EXPECT_TRUE(query.exec(sql) && query.next())
        << sql.toStdString() << ": " << query.lastError().text().toStdString();
    return query.value(0);
}
