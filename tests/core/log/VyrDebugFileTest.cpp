/*
 * Checks the log's file output against real files in a temporary folder. Each test opens a file
 * through CreateDebugFile or EnableDebugSystem, logs through the free functions, then reads the
 * file back and compares whole lines. The fixed clock of the fixture makes the time part of those
 * lines predictable. Creating a file logs a line of its own, so the expected counts are one higher
 * than the number of log calls. The logger's state is global, which is why the fixture resets it
 * around each test.
 */
#include "LogFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <thread>
#include <vector>

namespace {

class LogFileTest : public LogFixture {
protected:
    // Reads the file the logger names at this moment, so it follows a change of file. Text that
    // ends in a newline splits into one empty piece too many: "a\nb\n" gives a, b and an empty
    // string, and that last piece is dropped. A file that can't be opened gives an empty list,
    // which then fails the caller's size check.
    QStringList FileLines() const {
        QFile file(VyrDebug::LogFileName());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // Creates a file with a chosen modification time. An ASSERT in here leaves only this helper,
    // not the test that called it.
    static void Touch(const QString& path, const QDateTime& modified) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
        file.flush(); // a later flush would move the time again
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    QTemporaryDir dir_;
};

TEST_F(LogFileTest, FileLinesCarryTheLevelPrefix) {
    ASSERT_TRUE(VyrDebug::CreateDebugFile(dir_.path(), QStringLiteral("run.log")));
    Log(QStringLiteral("Opening DB x"));
    Log(QStringLiteral("!Delayed Updatecheck failed"));
    Log(LogSender{"TDM"}, QStringLiteral("#x"));
    // Both parts carry a marker. Both are stripped, yet the line gets a single prefix.
    Log(QStringLiteral("$broken - @later"));
    const QStringList lines = FileLines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("14:05:09: CreateDebugFile : ") + dir_.path() +
                            QStringLiteral("/run.log"));
    EXPECT_EQ(lines[1], QStringLiteral("14:05:09: Opening DB x"));
    EXPECT_EQ(lines[2], QStringLiteral("WARNING! 14:05:09: Delayed Updatecheck failed"));
    EXPECT_EQ(lines[3], QStringLiteral("NOTE: 14:05:09: TDM - x"));
    EXPECT_EQ(lines[4], QStringLiteral("REMINDER: 14:05:09: broken - later"));
    // The live list holds the same text without the level prefix, which is written to the file
    // only.
    EXPECT_EQ(VyrDebug::LiveListCopy().last(), QStringLiteral("14:05:09: broken - later"));
}

// The value's "$" stays as text and its newline becomes a backslash and an n, so a title can
// neither raise the level nor start a second line. A marker on the message part, as in "!Stream
// ended: ", still sets the level.
TEST_F(LogFileTest, AStreamTitleWithMarkerAndNewlineIsOneLineAtTheNormalLevel) {
    ASSERT_TRUE(VyrDebug::CreateDebugFile(dir_.path(), QStringLiteral("run.log")));
    LogValue(LogSender{"TNowPlaying"}, QStringLiteral("Broadcast SongTitle - "),
             QStringLiteral("$\nX"));
    LogValue(LogSender{"TStreamPlayer"}, QStringLiteral("!Stream ended: "), QStringLiteral("u"));
    const QStringList lines = FileLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral("14:05:09: TNowPlaying - Broadcast SongTitle - $\\nX"));
    EXPECT_EQ(lines[2], QStringLiteral("WARNING! 14:05:09: TStreamPlayer - Stream ended: u"));
}

// An empty name asks for the default one. Its time comes from the logger's clock, which stands
// still here, so the second call meets a name already in use and adds "_2".
TEST_F(LogFileTest, DefaultNameCarriesExecutableAndStartTime) {
    ASSERT_TRUE(VyrDebug::CreateDebugFile(dir_.path(), QString()));
    EXPECT_EQ(QFileInfo(VyrDebug::LogFileName()).fileName(),
              QStringLiteral("log_tests_2024-07-18_14_05_09.log"));
    // A second file in the same second gets its own name instead of overwriting the first.
    ASSERT_TRUE(VyrDebug::CreateDebugFile(dir_.path(), QString()));
    EXPECT_EQ(QFileInfo(VyrDebug::LogFileName()).fileName(),
              QStringLiteral("log_tests_2024-07-18_14_05_09_2.log"));
}

TEST_F(LogFileTest, RetentionDeletesOnlyOldFilesOfTheLogExtension) {
    const QDateTime now = QDateTime::currentDateTime();
    // The files get ages relative to the real time, so the logger's clock has to stand at that
    // same moment. Eight days is then too old and six days is not.
    VyrDebug::SetClock([now] { return now; });
    Touch(dir_.filePath("old.log"), now.addDays(-8));
    Touch(dir_.filePath("recent.log"), now.addDays(-6));
    Touch(dir_.filePath("old.txt"), now.addDays(-8));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("old_folder.log"));
    ASSERT_TRUE(VyrDebug::CreateDebugFile(dir_.path(), QStringLiteral("new.log")));
    EXPECT_FALSE(QFile::exists(dir_.filePath("old.log")));
    EXPECT_TRUE(QFile::exists(dir_.filePath("recent.log")));
    EXPECT_TRUE(QFile::exists(dir_.filePath("old.txt")));
    EXPECT_TRUE(QFileInfo(dir_.filePath("old_folder.log")).isDir());
}

TEST_F(LogFileTest, FileThatCannotBeCreatedSwitchesOutputOffAndIsLogged) {
    // A plain file stands where a parent folder would be needed, so creating the folder fails
    // whatever rights the test runs with.
    const QString blocker = dir_.filePath("blocker");
    Touch(blocker, QDateTime::currentDateTime());
    EXPECT_FALSE(
        VyrDebug::CreateDebugFile(blocker + QStringLiteral("/sub"), QStringLiteral("x.log")));
    EXPECT_FALSE(VyrDebug::FileOutput());
    EXPECT_TRUE(VyrDebug::LogFileName().isEmpty());
    EXPECT_TRUE(Last().contains(QStringLiteral("CreateDebugFile failed : ")));
}

TEST_F(LogFileTest, EnablingAgainRecreatesTheFileOrSwitchesOutputOff) {
    const QString folder = dir_.filePath("run");
    ASSERT_TRUE(VyrDebug::CreateDebugFile(folder, QStringLiteral("app.log")));
    const QString path = VyrDebug::LogFileName();
    // This line must be gone after the second enable, which shows that the file at the same path
    // was started afresh and not appended to.
    Log(QStringLiteral("before"));
    VyrDebug::EnableDebugSystem();
    EXPECT_EQ(VyrDebug::LogFileName(), path);
    EXPECT_FALSE(FileLines().join(u'\n').contains(QStringLiteral("before")));

    ASSERT_TRUE(QDir(folder).removeRecursively());
    Touch(folder, QDateTime::currentDateTime()); // a file where the folder was
    VyrDebug::EnableDebugSystem();
    EXPECT_FALSE(VyrDebug::FileOutput());
    const QStringList lines = VyrDebug::LiveListCopy();
    // The failure is logged with the path, and the system is still enabled afterwards, as its
    // usual line comes last.
    EXPECT_TRUE(lines.contains(QStringLiteral("14:05:09: Debugfile create failed: ") + path));
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("Debugsystem enabled")));
}

TEST_F(LogFileTest, EnvironmentSwitchesFileOutputOnAtStart) {
    // The fixture has already enabled the system, so it is reset to act out a fresh start. The
    // reset means that the clock has to be set again.
    VyrDebug::ResetForTests();
    VyrDebug::SetClock([] { return Base(); });
    VyrDebug::SetLogFolder(dir_.path());
    qputenv("VYRENTA_LOG_FILE", "1");
    VyrDebug::EnableDebugSystem();
    // The variable belongs to the whole process and would otherwise reach later code, so it is
    // removed as soon as it has been used.
    qunsetenv("VYRENTA_LOG_FILE");
    EXPECT_TRUE(VyrDebug::FileOutput());
    EXPECT_TRUE(VyrDebug::LogFileName().startsWith(dir_.path()));
    EXPECT_TRUE(FileLines().last().endsWith(QStringLiteral("Debugsystem enabled")));
}

TEST_F(LogFileTest, EightThreadsWriteWholeLinesToTheFile) {
    ASSERT_TRUE(VyrDebug::CreateDebugFile(dir_.path(), QStringLiteral("threads.log")));
    std::atomic<int> calls{0};
    // The clock moves on by one second per 50 readings: readings 0 to 49 give second 1, and 50 to
    // 99 give second 2. That keeps the 2400 lines clear of the limit per second.
    VyrDebug::SetClock([&calls] { return Base().addSecs(1 + calls++ / 50); });
    constexpr int kThreads = 8;
    constexpr int kPerThread = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            // Each thread has its own letter, thread 3 writing 200 times "d", so a piece of
            // another thread's line would show up.
            const QString payload(200, QChar(u'a' + t));
            for (int i = 0; i < kPerThread; ++i)
                Log(QStringLiteral("T%1 - %2").arg(t).arg(payload));
        });
    }
    for (auto& thread : threads)
        thread.join();
    const QStringList lines = FileLines().mid(1); // after the file's own first line
    ASSERT_EQ(lines.size(), kThreads * kPerThread);
    for (const QString& line : lines) {
        // The time and its separator, as in "14:05:10: ", take 10 characters. Index 10 is
        // therefore the "T" and index 11 the thread number, which is one digit because there are
        // only eight threads.
        const int t = line.mid(11, 1).toInt();
        ASSERT_EQ(line.mid(10),
                  QStringLiteral("T%1 - %2").arg(t).arg(QString(200, QChar(u'a' + t))))
            << line.toStdString();
    }
}

} // namespace
