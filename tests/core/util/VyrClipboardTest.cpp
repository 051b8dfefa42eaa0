#include "core/util/VyrSystem.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(VyrClipboard, CopiesFromTheUiThreadAndFromAWorker) {
    VyrUtil::CopyToClipboard(QStringLiteral("Artist - Title"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Artist - Title"));

    std::thread worker([] { VyrUtil::CopyToClipboard(QStringLiteral("from a worker")); });
    worker.join();
    QDeadlineTimer deadline(5000);
    while (QGuiApplication::clipboard()->text() != QStringLiteral("from a worker") &&
           !deadline.hasExpired())
        QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("from a worker"));
}

} // namespace
