#pragma once

#include "core/store/TDMUser.h"

#include <QMutex>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Collects the debug log's lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    bool Contains(const QString& text) const;
};

// A fresh folder, a settable clock and settable compaction date, and a TDMUser over them.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the module and connects (DataModuleCreate).
    TDMUser& Open();
    QString DbPath() const { return FDir.filePath(QStringLiteral("User.sdb")); }
    // Runs statements on a connection of the test's own, outside TDMUser.
    void RawExec(const QStringList& statements);
    QVariant RawValue(const QString& sql);

    QTemporaryDir FDir;
    QDateTime FNow = QDateTime(QDate(2026, 6, 15), QTime(12, 0));
    QDateTime FLastVacuum = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    int FVacuumSaves = 0;
    std::unique_ptr<TDMUser> FUser;

private:
    QSqlDatabase RawDb();
};
