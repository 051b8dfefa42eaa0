/*
 * Checks how log calls become lines of the in-memory live list, and the limits that guard it. A
 * test logs through the free functions and compares the newest line, or a copy of the list, with
 * the expected text. The clock is under the test's control: moving offset_ opens a new second,
 * which matters because the number of lines accepted per second is capped. Further tests let
 * several threads log at once, watch lines through the observer, and drive the stopwatch with a
 * counter of their own.
 */
#include "LogFixture.h"

#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <thread>
#include <vector>

namespace {

// The time part of a line logged while offset_ is 0. Tests that move the clock have to spell out
// their own.
const QString kTime = QStringLiteral("14:05:09: ");

struct LineCase {
    const char* what;
    std::function<void()> call;
    // The text expected after the time. Level markers that were recognised are no longer in it.
    QString expectedBody;
};

class LogLineTest : public LogFixture {};

// Markers are stripped as if each kind were tried once in a fixed order, with "!" before "#". So
// "!#x" loses both and leaves "x", while "#!x" loses only the "#" and leaves "!x". With a sender,
// a marker at the start of the message is stripped, but one on the title of a pair stays as text.
// A null QObject simply gives a line without a sender.
TEST_F(LogLineTest, SplitsSenderAndLevelIntoTheLiveLine) {
    QTimer timer;
    const LineCase cases[] = {
        {"plain", [] { Log(QStringLiteral("Opening DB x")); }, "Opening DB x"},
        {"marker on plain text", [] { Log(QStringLiteral("!Delayed Updatecheck failed")); },
         "Delayed Updatecheck failed"},
        {"pair with sender",
         [] {
             LogPair(LogSender{"TDM"}, QStringLiteral("StartTimer"), QStringLiteral("UpdateCheck"));
         },
         "TDM - StartTimer - UpdateCheck"},
        {"split at first separator only", [] { Log(QStringLiteral("a - b - c")); }, "a - b - c"},
        {"sender, marker on part 2", [] { Log(LogSender{"TDM"}, QStringLiteral("!x")); },
         "TDM - x"},
        {"sender hides title marker",
         [] { LogPair(LogSender{"TDM"}, QStringLiteral("!x"), QStringLiteral("y")); },
         "TDM - !x - y"},
        {"marker only", [] { Log(QStringLiteral("#")); }, ""},
        {"second marker of a later kind", [] { Log(QStringLiteral("!#x")); }, "x"},
        {"second marker of an earlier kind", [] { Log(QStringLiteral("#!x")); }, "!x"},
        {"levels on both parts", [] { Log(QStringLiteral("$db - @later")); }, "db - later"},
        {"QObject sender", [&timer] { Log(&timer, QStringLiteral("start")); }, "QTimer - start"},
        {"null QObject sender", [] { Log(static_cast<QObject*>(nullptr), QStringLiteral("!w")); },
         "w"},
        {"three-part pair",
         [] { LogPair(QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("B")); },
         "T - A - B"},
        {"empty part 2 empties the body", [] { Log(QStringLiteral("x - ")); }, ""},
    };
    // All cases log within the same fixed second, so the table has to stay below the cap of 100
    // lines.
    for (const auto& c : cases) {
        c.call();
        EXPECT_EQ(Last(), kTime + c.expectedBody) << c.what;
    }
}

TEST_F(LogLineTest, OutsideTextIsOneEscapedLineThatNeverPicksTheLevel) {
    const struct {
        const char* what;
        std::function<void()> call;
        QString expectedBody;
    } cases[] = {
        {"stream title as a value",
         [] {
             LogValue(LogSender{"TNowPlaying"}, QStringLiteral("Broadcast SongTitle - "),
                      QStringLiteral("$\nX"));
         },
         "TNowPlaying - Broadcast SongTitle - $\\nX"},
        {"value holding the separator and a marker",
         [] { LogValue(QStringLiteral("Title: "), QStringLiteral("Artist - !Song")); },
         "Title: Artist - !Song"},
        {"terminal escape and C1 line break",
         [] { LogValue(QStringLiteral("Station "), QStringLiteral("a\x1b[2Jb\u0085c\u2028d")); },
         "Station a\\x1b[2Jb\\x85c\\u2028d"},
        {"control characters in plain log text", [] { Log(QStringLiteral("line\r\nforged\t")); },
         "line\\r\\nforged\\t"},
    };
    for (const auto& c : cases) {
        // Starting from an empty list lets the size check show that the call made exactly one
        // line, where Last() alone would miss an extra one.
        VyrDebug::ClearLiveList();
        c.call();
        const QStringList lines = VyrDebug::LiveListCopy();
        ASSERT_EQ(lines.size(), 1) << c.what;
        EXPECT_EQ(lines.first(), kTime + c.expectedBody) << c.what;
    }
}

// Log keeps the first 8192 of the 10000 characters and adds three dots. LogPair writes its text in
// full, so its callers have no such limit to rely on.
TEST_F(LogLineTest, CutsLongLogTextButNotPairs) {
    const QString longText(10000, u'x');
    Log(longText);
    EXPECT_EQ(Last(), kTime + QString(8192, u'x') + QStringLiteral("..."));
    LogPair(QStringLiteral("t"), longText);
    EXPECT_EQ(Last(), kTime + QStringLiteral("t - ") + longText);
}

TEST_F(LogLineTest, DropsEverythingBeforeTheSystemIsEnabled) {
    VyrDebug::ResetForTests();
    // The list is switched on, so only the system not being enabled can explain why it stays
    // empty.
    VyrDebug::SetLiveListOn(true);
    Log(QStringLiteral("too early"));
    EXPECT_TRUE(VyrDebug::LiveListCopy().isEmpty());
}

// A clock second takes 100 lines and drops the rest. The line written by enabling the system falls
// in the second before, so it doesn't use up one of the 100. The next second starts with a fresh
// allowance.
TEST_F(LogLineTest, FloodGuardDropsThe101stLineOfASecond) {
    for (int i = 1; i <= 101; ++i)
        Log(QStringLiteral("line %1").arg(i));
    EXPECT_EQ(VyrDebug::LiveListCopy().size(), 100);
    EXPECT_EQ(Last(), kTime + QStringLiteral("line 100"));
    offset_ = 1;
    Log(QStringLiteral("next second"));
    EXPECT_EQ(Last(), QStringLiteral("14:05:10: next second"));
}

TEST_F(LogLineTest, FloodGuardDoesNotMixTheSameSecondOfAnotherMinute) {
    for (int i = 0; i < 100; ++i)
        Log(QStringLiteral("burst"));
    // 14:05:09 and 14:06:09 share the seconds value 9. The guard therefore has to compare the
    // whole time, or this line would count as the 101st of the burst.
    offset_ = 60;
    Log(QStringLiteral("a minute later"));
    EXPECT_EQ(Last(), QStringLiteral("14:06:09: a minute later"));
}

TEST_F(LogLineTest, LiveListTrimsTo1500AfterLine2001) {
    for (int i = 1; i <= 2001; ++i) {
        offset_ = i; // one line per second stays under the flood guard
        Log(QString::number(i));
    }
    const QStringList lines = VyrDebug::LiveListCopy();
    ASSERT_EQ(lines.size(), 1500);
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral(": 502")));
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral(": 2001")));
}

TEST_F(LogLineTest, EightThreadsBelowTheFloodCapLoseNoLine) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 12; // 96 lines in one second
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kPerThread; ++i)
                Log(LogSender{"TWorker"}, QStringLiteral("thread %1 - line %2").arg(t).arg(i));
        });
    }
    for (auto& thread : threads)
        thread.join();
    const QStringList lines = VyrDebug::LiveListCopy();
    ASSERT_EQ(lines.size(), kThreads * kPerThread);
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kPerThread; ++i) {
            const QString expected =
                kTime + QStringLiteral("TWorker - thread %1 - line %2").arg(t).arg(i);
            // The threads may interleave in any order, so each line is looked up wherever it
            // stands. Together with the exact size this shows that none was lost or doubled.
            EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();
        }
    }
}

TEST_F(LogLineTest, LiveListStaysBoundedWhileThreadsLogAndTheFrameCopies) {
    std::atomic<int> calls{0};
    // 50 lines per clock second keeps every line under the flood guard.
    VyrDebug::SetClock([&calls] { return Base().addSecs(1 + calls++ / 50); });
    std::atomic<bool> done{false};
    std::atomic<qsizetype> largest{0};
    // Copies the list over and over while the writers add to it and trim it. The 3200 lines are
    // well above the trimming limit, so trimming happens during the copying.
    std::thread reader([&] {
        while (!done) {
            const qsizetype size = VyrDebug::LiveListCopy().size();
            // Only this thread writes largest, so a separate compare and store is enough.
            if (size > largest)
                largest = size;
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t) {
        writers.emplace_back([] {
            for (int i = 0; i < 400; ++i)
                Log(QStringLiteral("busy"));
        });
    }
    for (auto& writer : writers)
        writer.join();
    // Set after the writers have finished, so the reader covers the whole run. It must be set
    // before the join, as nothing else ends the reader's loop.
    done = true;
    reader.join();
    EXPECT_LE(largest.load(), VyrDebug::kLiveListMaximum);
    EXPECT_LE(VyrDebug::LiveListCopy().size(), VyrDebug::kLiveListMaximum);
}

TEST_F(LogLineTest, ObserverSeesEachWrittenLine) {
    QStringList seen;
    VyrDebug::SetLineObserver([&seen](const QString& line) { seen.append(line); });
    Log(QStringLiteral("#noted"));
    // An empty function removes the observer. The old one refers to the local list, so it must not
    // stay registered after the test.
    VyrDebug::SetLineObserver({});
    Log(QStringLiteral("unseen"));
    EXPECT_EQ(seen, QStringList{kTime + QStringLiteral("noted")});
}

// The time is cut to whole milliseconds, not rounded: 61,005,900,000 ns gives 61.005 and not
// 61.006.
TEST_F(LogLineTest, StopwatchFormatsMillisecondsAndMeasuresFromZeroWhenReadTwice) {
    std::atomic<std::int64_t> nowNs{5'000'000'000};
    VyrDebug::SetCounter([&nowNs] { return nowNs.load(); });
    struct {
        std::int64_t elapsedNs;
        const char* expected;
    } const cases[] = {{999'000'000, "[0.999 sec]"},
                       {1'250'000'000, "[1.250 sec]"},
                       {0, "[0.000 sec]"},
                       {61'005'900'000, "[61.005 sec]"}};
    for (const auto& c : cases) {
        nowNs = 5'000'000'000;
        VyrDebug::StopwatchStart();
        nowNs += c.elapsedNs;
        EXPECT_EQ(VyrDebug::StopwatchText(), QString::fromLatin1(c.expected));
    }
    // Reading the text in the loop also cleared the start value. A second reading without a new
    // start therefore measures from zero, and the counter's 7,000,000,000 ns appear as 7.000 sec.
    nowNs = 7'000'000'000;
    EXPECT_EQ(VyrDebug::StopwatchText(), QStringLiteral("[7.000 sec]"));
}

} // namespace
