#include <QCoreApplication>
#include <gtest/gtest.h>

// Core tests run inside a QCoreApplication so that timers, queued signals and the network
// manager behave as they do in the app.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
