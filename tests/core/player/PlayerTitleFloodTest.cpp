// Stations that send titles far faster than anybody can read them: what reaches the owner stays
// a few titles a second of audio, the queues stay small, and the last title wins.
#include "FakeStreamHost.h"
#include "PlayerProbe.h"
#include "core/player/AudioOutput.h"
#include "core/player/StreamPlayer.h"
#include "core/player/StreamSession.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using fakes::FakeStreamHost;

struct FloodCase {
    const char* name;
    int metaint;
    bool distinct;
};

// The number in "Flood Artist <n> - Song <n>".
long long BlockNumber(const QByteArray& title) {
    return title.mid(title.indexOf("Artist ") + 7).split(' ').value(0).toLongLong();
}

} // namespace

TEST(PlayerTitleFlood, TitlesFasterThanAListenerCanReadAreCoalescedLastOneWins) {
    constexpr int kSeconds = 6;
    const FloodCase cases[] = {
        {"a new title after every byte", 1, true},
        {"the same title after every byte", 1, false},
        {"fifteen new titles a second", 16000 / 15, true},
    };
    FakeStreamHost server;
    for (const FloodCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "/flood" + std::to_string(c.metaint) + (c.distinct ? "d" : "s");
        FakeStreamHost::Route route =
            fakes::TitleFloodStation(c.metaint, c.distinct, kSeconds, false);
        route.maxRequests = 1; // played once to its end
        server.Add(path, route);
        // A file output plays as fast as the station sends: titles are counted per second of
        // audio, never per second of the clock.
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.raw"));
        StreamPlayer player;
        PlayerProbe probe(player);
        ASSERT_TRUE(player.Init(QStringLiteral("raw:") + out));
        player.SetReconnectWindowMs(500);
        player.SetStreamURL(server.Url(path));
        player.PlayAsync();
        ASSERT_TRUE(QTest::qWaitFor([&] { return probe.EndedAfterPlaying(); }, 120000));

        const double audioSeconds =
            double(QFileInfo(out).size()) / (AudioOutput::kSampleRate * 2 * 2);
        ASSERT_GT(audioSeconds, kSeconds - 1.0);
        const TitleCounters counters = player.TitleStats();
        const auto delivered = static_cast<double>(probe.titles.size());
        EXPECT_EQ(counters.delivered, int64_t(probe.titles.size()));
        EXPECT_LE(delivered, audioSeconds * 1000 / StreamSession::kMinTitleGapMs + 1);
        EXPECT_LE(counters.peakQueued, int64_t(StreamSession::kMaxQueuedTitles));
        ASSERT_FALSE(probe.titles.empty());
        if (!c.distinct) {
            EXPECT_EQ(probe.TitleBytes(), std::vector<QByteArray>{"Flood Artist - Song"});
            continue;
        }
        // The station did flood: far more titles than were reported reached the engine.
        EXPECT_GT(double(counters.found), 5 * delivered);
        // In the order sent, and the one heard at the end is one of the last the station sent.
        long long previous = 0;
        for (const auto& title : probe.titles) {
            EXPECT_GT(BlockNumber(title.raw), previous) << title.raw.constData();
            previous = BlockNumber(title.raw);
        }
        const long long blocks = kSeconds * 16000LL / c.metaint;
        EXPECT_GE(previous, blocks * 9 / 10);
    }
}
