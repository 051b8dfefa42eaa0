// How soon a slow station starts and what playing costs the owner thread: a 32 kb/s station
// without a burst starts on its first whole frames, and a steady stream wakes the owner only
// when something happens.
#include "FakeStreamHost.h"
#include "PlayerProbe.h"
#include "core/player/StreamPlayer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>

namespace {

using fakes::FakeStreamHost;
using State = IStreamPlayer::EState;

// Ten seconds of the test tone at 32 kb/s as a live station sends it (no tag, no seek table).
QByteArray SlowTone(const QString& codec, const QString& container) {
    QStringList args = QStringLiteral("-nostdin -loglevel error -f lavfi -i "
                                      "sine=frequency=440:sample_rate=44100:duration=10 -ac 2")
                           .split(u' ');
    args << QStringLiteral("-c:a") << codec << QStringLiteral("-b:a") << QStringLiteral("32k");
    if (container == u"mp3")
        args << QStringLiteral("-write_xing") << QStringLiteral("0")
             << QStringLiteral("-id3v2_version") << QStringLiteral("0");
    args << QStringLiteral("-f") << container << QStringLiteral("-");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return {};
    return ffmpeg.readAllStandardOutput();
}

struct SlowStation {
    const char* name;
    QString codec, container;
    std::string contentType;
    int joinAt; // bytes of the stream before the listener came: a join mid-frame
};

class PlayerSlowStart : public ::testing::TestWithParam<SlowStation> {};

// The server paces the stream at its own rate (4 kB/s), so every byte the start waits for is
// a quarter millisecond: the fixed 2 KiB head and the demuxer's 1 KiB reads were half a second.
TEST_P(PlayerSlowStart, StartsOnTheFirstWholeFramesOfAStationWithoutBurst) {
    const SlowStation& station = GetParam();
    const QByteArray tone = SlowTone(station.codec, station.container);
    ASSERT_FALSE(tone.isEmpty());
    FakeStreamHost server;
    FakeStreamHost::Route route;
    route.body = tone.mid(station.joinAt);
    route.contentType = station.contentType;
    route.bytesPerSecond = 4000;
    server.Add("/slow", route);
    QTemporaryDir dir;
    StreamPlayer player;
    ASSERT_TRUE(player.Init(QStringLiteral("raw:") + dir.filePath(QStringLiteral("out.raw"))));
    PlayerProbe probe(player);
    player.Open(server.Url("/slow"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.State() == State::Playing; }, 10000));
    EXPECT_LT(player.Counters().bytesBeforeAudio, 700) << station.name;
    // and it goes on playing: the engine decodes whatever arrives next
    const qint64 heard = QFileInfo(dir.filePath(QStringLiteral("out.raw"))).size();
    QTest::qWait(1500);
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("out.raw"))).size(), heard + 44100 * 4)
        << station.name;
    EXPECT_EQ(player.State(), State::Playing);
}

INSTANTIATE_TEST_SUITE_P(
    Stations, PlayerSlowStart,
    ::testing::Values(SlowStation{"mp3", "libmp3lame", "mp3", "audio/mpeg", 0},
                      SlowStation{"mp3-mid-frame", "libmp3lame", "mp3", "audio/mpeg", 1237},
                      SlowStation{"adts", "aac", "adts", "audio/aac", 0},
                      SlowStation{"adts-mid-frame", "aac", "adts", "audio/aac", 1237}),
    [](const ::testing::TestParamInfo<SlowStation>& station) {
        std::string name = station.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// Counts the timer and queued-call events the owner thread handles, whoever they are for.
struct OwnerWakeups : QObject {
    std::atomic<int> count{0};
    OwnerWakeups() { QCoreApplication::instance()->installEventFilter(this); }
    ~OwnerWakeups() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer || event->type() == QEvent::MetaCall)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// A steady stream without titles gives the owner thread nothing to do: no clock of the player
// ticks there (a clocked output runs on its own thread), so a window can sleep while it plays.
TEST(PlayerOwnerThread, ASteadyStreamWithoutNewsWakesTheOwnerHardlyEver) {
    FakeStreamHost server;
    FakeStreamHost::Route route;
    route.body = fakes::TestToneMp3(); // 20 s, sent at once: the ring stays full
    server.Add("/steady", route);
    StreamPlayer player;
    ASSERT_TRUE(player.Init(QStringLiteral("null")));
    player.Open(server.Url("/steady"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.State() == State::Playing; }, 10000));
    QTest::qWait(300); // the start's own events
    OwnerWakeups wakeups;
    QTest::qWait(2000);
    EXPECT_LE(wakeups.count.load(), 4) << "the owner thread woke for nothing";
    EXPECT_EQ(player.State(), State::Playing);
    EXPECT_EQ(player.Underruns(), 0);
}

} // namespace
