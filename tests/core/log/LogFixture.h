#pragma once

#include "core/log/VyrDebug.h"

#include <QDateTime>
#include <QtGlobal>
#include <atomic>
#include <gtest/gtest.h>

// Log switched on with the live list and a fixed clock: 18 July 2024, 14:05:09 plus an offset
// in seconds that a test can move.
class LogFixture : public ::testing::Test {
protected:
    static QDateTime Base() { return QDateTime(QDate(2024, 7, 18), QTime(14, 5, 9)); }

    void SetUp() override {
        qunsetenv("VYRENTA_LOG_FILE");
        VyrDebug::ResetForTests();
        offset_ = -1; // enabling logs one line; keep it out of the tested second
        VyrDebug::SetClock([this] { return Base().addSecs(offset_.load()); });
        VyrDebug::SetLiveListOn(true);
        VyrDebug::EnableDebugSystem();
        VyrDebug::ClearLiveList();
        offset_ = 0;
    }
    void TearDown() override { VyrDebug::ResetForTests(); }

    static QString Last() {
        const QStringList lines = VyrDebug::LiveListCopy();
        return lines.isEmpty() ? QString() : lines.last();
    }

    std::atomic<int> offset_{0};
};
