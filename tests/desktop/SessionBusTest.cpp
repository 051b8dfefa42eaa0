/*
 * Checks when a session bus counts as reachable, by passing SessionBusReachable pairs of bus
 * address and runtime folder, with one temporary folder that holds an entry named "bus" and one
 * that is empty.
 */
#include "desktop/SessionBus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A player started without a session bus must not start one of its own for the display.
TEST(SessionBus, ReachableOnlyThroughAnAddressOrTheRuntimeFoldersSocket) {
    QTemporaryDir withBus, withoutBus;
    ASSERT_TRUE(withBus.isValid() && withoutBus.isValid());
    // A plain empty file is enough here: the third case expects true although nothing listens
    // behind it.
    QFile socket(QDir(withBus.path()).filePath("bus"));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();
    struct TCase {
        QString Address;
        QString RuntimeDir;
        bool Reachable;
    };
    const TCase cases[] = {
        {"unix:path=/run/user/1000/bus", "", true},
        {"unix:path=/run/user/1000/bus", withoutBus.path(), true},
        {"", withBus.path(), true},
        {"", withoutBus.path(), false},
        {"", "", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SessionBusReachable(c.Address, c.RuntimeDir), c.Reachable)
            << c.Address.toStdString() << " | " << c.RuntimeDir.toStdString();
}
