// SIGTERM and SIGINT end the player through its event loop, like its close button.
#include "app/QuitOnSignal.h"

#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace {

int DeliverAndCount(int signal) {
    int calls = 0;
    TQuitOnSignal quit([&calls] { ++calls; });
    EXPECT_TRUE(quit.Installed());
    std::raise(signal); // the handler only wakes the loop: nothing runs yet
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls != 0; }, 5000));
    return calls;
}

TEST(QuitOnSignal, TermAndIntRunTheCloseOnTheEventLoop) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        EXPECT_EQ(DeliverAndCount(signal), 1) << "signal " << signal;
}

TEST(QuitOnSignal, DefaultHandlingReturnsWhenItGoes) {
    {
        TQuitOnSignal quit([] {});
    }
    struct sigaction current {};
    ::sigaction(SIGTERM, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}

} // namespace
