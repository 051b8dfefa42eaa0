/*
 * Checks that text copied on the UI thread can be read back at once, and text copied from a worker
 * soon after.
 */
#include "core/util/VyrSystem.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(VyrClipboard, CopiesFromTheUiThreadAndFromAWorker) {
    VyrUtil::CopyToClipboard(QStringLiteral("Artist - Title"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Artist - Title"));

    std::thread worker([] { VyrUtil::CopyToClipboard(QStringLiteral("from a worker")); });
    worker.join();
    // The worker's copy may need the UI thread's event loop, which this wait keeps running.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return QGuiApplication::clipboard()->text() == QStringLiteral("from a worker"); }))
        << QGuiApplication::clipboard()->text().toStdString();
}

} // namespace
