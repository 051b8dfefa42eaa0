#include "StoreFixture.h"
#include "core/store/StoreLibrary.h"
#include "core/store/StoreSongs.h"

#include <QThread>
#include <atomic>
#include <thread>
#include <vector>

using namespace Store;

// Four threads (the wizard, an upload, the picture downloader, the UI) write at once: every
// call succeeds and no row goes missing.
TEST_F(StoreFixture, FourThreadsWriteAtOnceWithoutLosingRows) {
    ASSERT_TRUE(Open().Connected());
    FNow = QDateTime::currentDateTime(); // the clock is read from every thread
    constexpr int kThreads = 4;
    constexpr int kRows = 60;
    std::atomic<int> failures{0};
    std::atomic<int> readRows{0};
    std::vector<QThread*> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.push_back(QThread::create([&, t] {
            for (int i = 0; i < kRows; ++i) {
                StationRow row;
                row.name = QStringLiteral("T%1-%2").arg(t).arg(i);
                row.categoryId = t + 1;
                row.listPos = i;
                if (!Stations::Insert(*FUser, row))
                    ++failures;
                if (!History::Append(*FUser, row.name, "", "uuid", "station"))
                    ++failures;
                readRows += Stations::ByCategory(*FUser, t + 1).size() > 0 ? 1 : 0;
            }
        }));
        threads.back()->start();
    }
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(readRows.load(), kThreads * kRows);
    EXPECT_EQ(RawValue("SELECT count(*) FROM STATIONS").toInt(), kThreads * kRows);
    EXPECT_EQ(RawValue("SELECT count(*) FROM RADIO_HISTORY").toInt(), kThreads * kRows);
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(Stations::ByCategory(*FUser, t + 1).size(), kRows);
}

// A connection belongs to its thread and goes when the thread ends.
TEST_F(StoreFixture, ThreadConnectionsAreRemovedWhenTheThreadEnds) {
    ASSERT_TRUE(Open().Connected());
    const int before = QSqlDatabase::connectionNames().size();
    std::thread worker([&] { EXPECT_TRUE(History::Append(*FUser, "t", "", "u", "s")); });
    worker.join();
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before);
    FUser.reset();
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before - 1); // the test thread's own
}
