// Hostile and careless stations: every start ends, within one budget of time, bytes, playlist
// entries and requests, with a text that says why; the player's own counters show what it spent.
#include "FakeStreamHost.h"
#include "PlayerProbe.h"
#include "core/player/CountedIo.h"
#include "core/player/OpenBudget.h"
#include "core/player/StreamPlayer.h"
#include "core/player/VyrOpenArg.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using fakes::FakeStreamHost;
using fakes::TestToneMp3;
using State = IStreamPlayer::EState;
using Route = FakeStreamHost::Route;

Route Typed(const char* type, QByteArray body) {
    Route route;
    route.contentType = type;
    route.body = std::move(body);
    return route;
}

// Entries are numbered from 1 as the PLS format wants, so the first line after the count is
// "File1=".
QByteArray Pls(const QStringList& entries) {
    QByteArray text = "[playlist]\nNumberOfEntries=" + QByteArray::number(entries.size()) + '\n';
    for (int i = 0; i < entries.size(); ++i)
        text += "File" + QByteArray::number(i + 1) + '=' + entries[i].toUtf8() + '\n';
    return text + "Version=2\n";
}

// `count` addresses of the same route (they differ in their query), relative to the list.
QByteArray M3u(int count, const QByteArray& entry) {
    // With the entry "gone" the lines are "gone?0", "gone?1" and so on; a list served as
    // "/station" thus points at "/gone" on the same host.
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += entry + '?' + QByteArray::number(i) + '\n';
    return text;
}

QStringList Distinct(int count, const QString& url) {
    QStringList urls;
    for (int i = 0; i < count; ++i)
        urls << url + u'?' + QString::number(i);
    return urls;
}

// A player with a budget of its own, waiting until the start has its result.
struct BudgetedPlayer : ProbedPlayer {
    // The limits have to be in place before Play, since they govern the start itself.
    explicit BudgetedPlayer(const StreamLimits& limits) { player.SetLimits(limits); }
    bool Failed() const { return player.State() == State::Failed; }
    // The last state text reported, or an empty string while none has come, so that a failed check
    // can still print it.
    QString Text() const { return probe.stateTexts.empty() ? QString() : probe.stateTexts.back(); }
};

// One row of the table below. `setUp` puts "/station" and whatever it leads to on a fresh server,
// `limit` adjusts the default limits, `text` is the last state text expected, and `spent` compares
// the player's counters with the limits that were in force.
struct HostileCase {
    const char* name;
    std::function<void(FakeStreamHost&)> setUp;
    std::function<void(StreamLimits&)> limit;
    QString text;
    std::function<void(const OpenCounters&, const StreamLimits&)> spent;
};

TEST(PlayerHostile, EveryHostileStationFailsWithinItsBudget) {
    // One set-up lambda captures this block by reference, so it has to live as long as `cases`.
    const QByteArray zeros(64 * 1024, '\0');
    const HostileCase cases[] = {
        {"an HLS list whose segments never end",
         [](FakeStreamHost& s) {
             Route list = Typed("application/vnd.apple.mpegurl",
                                "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n");
             list.repeat = "#EXTINF:2.000,\nsegment.ts\n";
             s.Add("/station", list);
         },
         [](StreamLimits&) {}, OpenBudget::kTextPlaylistTooLong,
         [](const OpenCounters& c, const StreamLimits& l) {
             EXPECT_LE(c.bytesBeforeAudio, l.maxHlsListBytes + 64 * 1024);
             EXPECT_LE(c.requests, 2); // a look at the head, then the list itself
         }},
        {"zeros without end labelled audio/mpeg",
         [&](FakeStreamHost& s) {
             // Zeros never hold the sync bits of an MP3 frame, so the label promises audio that
             // the data can't deliver.
             Route noise = Typed("audio/mpeg", {});
             noise.repeat = zeros;
             s.Add("/station", noise);
         },
         [](StreamLimits& l) { l.maxBytesBeforeAudio = 1024 * 1024; }, OpenBudget::kTextTooMuchData,
         [](const OpenCounters& c, const StreamLimits& l) {
             // The count must pass the limit, which shows that the byte budget ended the start,
             // but by no more than 64 KiB: with 1,048,576 allowed, at most 1,114,112 are spent.
             EXPECT_GT(c.bytesBeforeAudio, l.maxBytesBeforeAudio);
             EXPECT_LE(c.bytesBeforeAudio, l.maxBytesBeforeAudio + 64 * 1024);
         }},
        {"one byte every three seconds",
         [](FakeStreamHost& s) {
             Route trickle = Typed("audio/mpeg", TestToneMp3());
             // The gap between bytes is longer than the 2-second deadline set below, so time runs
             // out long before there is a frame to decode.
             trickle.byteEveryMs = 3000;
             s.Add("/station", trickle);
         },
         [](StreamLimits& l) { l.openDeadlineMs = 2000; }, OpenBudget::kTextTooSlow,
         [](const OpenCounters& c, const StreamLimits&) { EXPECT_LE(c.bytesBeforeAudio, 2); }},
        {"a playlist of 10,000 entries that stall",
         [](FakeStreamHost& s) {
             Route stall = Typed("audio/mpeg", TestToneMp3());
             stall.hang = true;
             s.Add("/stall", stall);
             s.Add("/station", Typed("audio/x-mpegurl", M3u(10000, "stall")));
         },
         [](StreamLimits& l) { l.openDeadlineMs = 3000; }, OpenBudget::kTextTooSlow,
         [](const OpenCounters& c, const StreamLimits&) {
             // The first entry holds the start until the deadline (on a slow machine the
             // deadline may even come first): the other 9,999 are never tried.
             EXPECT_LE(c.entriesTried, 1);
             // The list and the one stalled entry.
             EXPECT_LE(c.requests, 2);
         }},
        {"a playlist of 10,000 entries that fail",
         [](FakeStreamHost& s) { s.Add("/station", Typed("audio/x-mpegurl", M3u(10000, "gone"))); },
         [](StreamLimits&) {}, OpenBudget::kTextTooManyRequests,
         [](const OpenCounters& c, const StreamLimits& l) {
             // Dead entries are bounded by the requests they cost (the list took the first).
             EXPECT_EQ(c.requests, l.maxRequests + 1);
             // The counter stops one above the limit, on the request that broke it. With a limit
             // of 20 it would read 21: the list, 19 dead entries and the refused request, which is
             // not counted as a dead entry.
             EXPECT_EQ(c.deadEntries, l.maxRequests - 1);
             EXPECT_LE(c.entriesTried, 1);
         }},
        {"a playlist of 10,000 entries that answer with nothing to play",
         [](FakeStreamHost& s) {
             // This entry does answer, so it counts as tried and not as dead, and the limit on
             // tried entries has to end the start instead of the one on requests.
             s.Add("/empty", Typed("audio/mpeg", "garbage"));
             s.Add("/station", Typed("audio/x-mpegurl", M3u(10000, "empty")));
         },
         [](StreamLimits&) {}, OpenBudget::kTextTooManyEntries,
         [](const OpenCounters& c, const StreamLimits& l) {
             EXPECT_EQ(c.entriesTried, l.maxEntriesTried + 1);
             EXPECT_EQ(c.deadEntries, 0);
         }},
        {"100 playlists nested 3 deep",
         [](FakeStreamHost& s) {
             // Following all lists down to "/level3" would mean 100 x 100 x 100 = 1,000,000
             // addresses, and "/level3" lists itself again, so there is no audio at any depth. The
             // limit on tried entries is raised out of the way to leave the requests as the bound
             // that must hold.
             s.Add("/station", Typed("audio/x-scpls", Pls(Distinct(100, s.Url("/level1")))));
             s.Add("/level1", Typed("audio/x-scpls", Pls(Distinct(100, s.Url("/level2")))));
             s.Add("/level2", Typed("audio/x-scpls", Pls(Distinct(100, s.Url("/level3")))));
             s.Add("/level3", Typed("audio/x-scpls", Pls(Distinct(100, s.Url("/level3")))));
         },
         [](StreamLimits& l) { l.maxEntriesTried = 1000000; }, OpenBudget::kTextTooManyRequests,
         [](const OpenCounters& c, const StreamLimits& l) {
             EXPECT_EQ(c.requests, l.maxRequests + 1);
         }},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeStreamHost server;
        c.setUp(server);
        StreamLimits limits;
        // Must run before the player is built, whose constructor hands the limits on; `spent`
        // reads the same object afterwards.
        c.limit(limits);
        BudgetedPlayer run(limits);
        run.Play(server.Url("/station"));
        // The 60 seconds are the test's own patience, not a player limit. It has to be an ASSERT:
        // without a result, `results.back()` below would read an empty list.
        ASSERT_TRUE(run.WaitForResult(60000));
        EXPECT_FALSE(run.probe.results.back().second);
        EXPECT_TRUE(run.Failed());
        EXPECT_EQ(run.Text().toStdString(), c.text.toStdString());
        c.spent(run.player.Counters(), limits);
    }
}

// A missing length is no reason to refuse a station: under the default limits both a playlist and
// a stream without one must reach Playing.
TEST(PlayerHostile, CarelessButHonestStationsPlay) {
    FakeStreamHost server;
    server.Add("/tone", Typed("audio/mpeg", TestToneMp3()));
    Route unannounced = Typed("audio/x-scpls", Pls({server.Url("/tone")}));
    unannounced.noLength = true;
    server.Add("/nolength.pls", unannounced);
    Route endless = Typed("audio/mpeg", TestToneMp3());
    endless.noLength = true;
    server.Add("/nolength.mp3", endless);
    for (const char* path : {"/nolength.pls", "/nolength.mp3"}) {
        SCOPED_TRACE(path);
        BudgetedPlayer run(StreamLimits{});
        run.Play(server.Url(path));
        ASSERT_TRUE(run.WaitForResult());
        EXPECT_TRUE(run.probe.results.back().second);
        EXPECT_EQ(run.player.State(), State::Playing);
        const OpenCounters spent = run.player.Counters();
        // A counter that stayed at zero would satisfy the upper bounds of the hostile cases, so
        // this checks that it really counts.
        EXPECT_GT(spent.bytesBeforeAudio, 0);
        // The playlist needs two requests, one for itself and one for "/tone".
        EXPECT_LE(spent.requests, 2);
    }
}

// No route is added for "/gone", so the first 12 entries lead nowhere and the thirteenth is the
// station.
TEST(PlayerHostile, DeadEntriesBeforeAGoodOneAreCountedApartAndTheStationPlays) {
    FakeStreamHost server;
    server.Add("/tone", Typed("audio/mpeg", TestToneMp3()));
    const QByteArray list =
        (Distinct(12, server.Url("/gone")) << server.Url("/tone")).join(u'\n').toUtf8() + '\n';
    // Going by the type alone, the player would take the list's text for MP3 data.
    server.Add("/station.m3u", Typed("audio/mpeg", list)); // a careless server's type
    BudgetedPlayer run(StreamLimits{});
    run.Play(server.Url("/station.m3u"));
    ASSERT_TRUE(run.WaitForResult(60000));
    EXPECT_TRUE(run.probe.results.back().second) << run.Text().toStdString();
    const OpenCounters spent = run.player.Counters();
    EXPECT_EQ(spent.deadEntries, 12);
    EXPECT_EQ(spent.entriesTried, 1);
    // One for the list, 12 for the dead entries and one for the tone.
    EXPECT_EQ(spent.requests, 14);
}

// The names hold what breaks careless path handling: spaces, letters outside ASCII, a line break,
// and "%", "#" and "?", which in a URL start an escape, the fragment and the query.
TEST(PlayerHostile, LocalPlaylistNamesWithSpacesAndLettersPlay) {
    FakeStreamHost server;
    server.Add("/tone", Typed("audio/mpeg", TestToneMp3()));
    QTemporaryDir dir;
    for (const QString& name :
         {QStringLiteral("my list.pls"), QStringLiteral("Caf\u00e9 R\u00e4dio.m3u"),
          QStringLiteral("two\nlines.pls"), QStringLiteral("100% #1?.pls")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The suffix picks the format, so name and content agree; the M3U is just one line with
        // the address.
        file.write(name.endsWith(u".pls") ? Pls({server.Url("/tone")})
                                          : server.Url("/tone").toUtf8() + '\n');
        // Closing flushes the list to disk before the player opens it.
        file.close();
        // The player gets the resolved address instead of the path, so a name has to survive both
        // the resolving and the opening.
        const VyrUtil::TOpenTarget named = VyrUtil::ResolveOpenArgument(path, QDir::rootPath());
        ASSERT_TRUE(named.Ok()) << named.Error.toStdString();
        ProbedPlayer run;
        run.Play(named.Address);
        ASSERT_TRUE(run.WaitForResult());
        EXPECT_TRUE(run.probe.results.back().second) << run.probe.stateTexts.back().toStdString();
    }
}

} // namespace
