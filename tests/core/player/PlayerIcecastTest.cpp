// The engine against a real icecast2 fed by ffmpeg: MP3, AAC and Ogg Opus mounts, titles set
// through the admin interface, and a source that dies and comes back.
#include "IcecastSuite.h"
#include "PlayerProbe.h"
#include "core/player/StreamPlayer.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using State = IStreamPlayer::EState;

// One row of the mount table, filled by position, so the order of the fields matters. Titles come
// from one of two places: the MP3 and AAC rows set adminTitles and leave commentTitle null, while
// the Opus row does the reverse.
struct MountCase {
    const char* mount;
    QStringList codec;
    const char* contentType;
    const char* container;
    QStringList extra;
    bool adminTitles;         // icecast sends ICY titles for this mount
    const char* commentTitle; // title carried in the stream's own comments
};

class PlayerIcecast : public IcecastSuite<MountCase> {};

IcecastTestServer::Source SourceFor(const MountCase& c) {
    IcecastTestServer::Source source;
    source.mount = QString::fromLatin1(c.mount);
    source.codec = c.codec;
    source.contentType = QString::fromLatin1(c.contentType);
    source.container = QString::fromLatin1(c.container);
    source.extra = c.extra;
    return source;
}

TEST_P(PlayerIcecast, PlaysWithInfoAndTitlesInOrder) {
    ASSERT_TRUE(server_->Ready()) << server_->Error().toStdString();
    const MountCase& c = GetParam();
    ASSERT_TRUE(server_->StartSource(SourceFor(c)));
    StreamPlayer player;
    PlayerProbe probe(player);
    ASSERT_TRUE(player.Init(QStringLiteral("null")));
    player.SetStreamURL(server_->Url(QString::fromLatin1(c.mount)));
    player.PlayAsync();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.State() == State::Playing; }, 20000));
    // One start gives one info report, and the size check also guards the index below.
    ASSERT_EQ(probe.infos.size(), 1u);
    EXPECT_EQ(probe.infos[0].first, QStringLiteral("Icecast Test"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.LevelData().empty(); }, 5000));
    // By now the play position has moved past the quiet start of the encoded audio, so the levels
    // come from the tone.
    QTest::qWait(300);
    // Read afresh because the values that ended the wait were thrown away. The assertion below
    // keeps max_element from returning an end iterator that would then be dereferenced.
    const std::vector<qint16> levels = player.LevelData();
    ASSERT_FALSE(levels.empty());
    EXPECT_GT(*std::max_element(levels.begin(), levels.end()), 1000);

    if (c.commentTitle) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !probe.titles.empty(); }, 10000));
        EXPECT_EQ(probe.titles[0].raw, QByteArray(c.commentTitle));
    }
    if (c.adminTitles) {
        // The apostrophes and the semicolon sit inside the titles, so a parser that stopped at the
        // first quote or semicolon would cut the last two.
        const QByteArray songs[] = {"First Song", "It's A; B", "Third 'n' last"};
        for (const QByteArray& song : songs) {
            ASSERT_TRUE(server_->SetTitle(QString::fromLatin1(c.mount), QString::fromUtf8(song)));
            // Waiting for each title before setting the next keeps the server from replacing one
            // that has not been heard yet.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return !probe.titles.empty() && probe.titles.back().raw == song; }, 20000))
                << song.constData();
        }
        // Titles reported before the first song are dropped, since the mount may have had one
        // already. If the first song is missing, find returns the end, everything is erased and
        // the comparison fails.
        std::vector<QByteArray> seen = probe.TitleBytes();
        seen.erase(seen.begin(), std::find(seen.begin(), seen.end(), songs[0]));
        EXPECT_EQ(seen, std::vector<QByteArray>(std::begin(songs), std::end(songs)));
    }
    player.Stop();
    server_->KillSource(QString::fromLatin1(c.mount));
}

INSTANTIATE_TEST_SUITE_P(
    Mounts, PlayerIcecast,
    ::testing::Values(
        MountCase{"/live.mp3",
                  {"-c:a", "libmp3lame", "-b:a", "128k"},
                  "audio/mpeg",
                  "mp3",
                  {},
                  true,
                  nullptr},
        MountCase{
            "/live.aac", {"-c:a", "aac", "-b:a", "96k"}, "audio/aac", "adts", {}, true, nullptr},
        MountCase{"/live.opus",
                  {"-c:a", "libopus", "-b:a", "64k"},
                  "application/ogg",
                  "ogg",
                  {"-metadata", "artist=Test Artist", "-metadata", "title=Opus Song"},
                  false,
                  "Test Artist - Opus Song"}),
    [](const ::testing::TestParamInfo<MountCase>& param) {
        // GoogleTest allows no slash or dot in a test name. Dropping six characters turns
        // "/live.mp3" into "mp3", so a new mount needs a prefix as long as "/live.".
        return std::string(param.param.mount).substr(6);
    });

// This test has no parameter, so it builds its own mount and must not call GetParam().
TEST_F(PlayerIcecast, SourceGoneThenBackReconnects) {
    ASSERT_TRUE(server_->Ready()) << server_->Error().toStdString();
    const MountCase mp3{
        "/again.mp3", {"-c:a", "libmp3lame", "-b:a", "128k"}, "audio/mpeg", "mp3", {}, true,
        nullptr};
    ASSERT_TRUE(server_->StartSource(SourceFor(mp3)));
    StreamPlayer player;
    PlayerProbe probe(player);
    ASSERT_TRUE(player.Init(QStringLiteral("null")));
    player.SetStreamURL(server_->Url(QStringLiteral("/again.mp3")));
    player.PlayAsync();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.State() == State::Playing; }, 20000));
    server_->KillSource(QStringLiteral("/again.mp3"));
    // Without this wait the state could still be Playing from the first connection, and the later
    // wait for Playing would pass without a reconnect.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.State() == State::Reconnecting; }, 15000));
    ASSERT_TRUE(server_->StartSource(SourceFor(mp3)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.State() == State::Playing; }, 20000));
    // The reconnect belongs to the same start and therefore adds no second result.
    EXPECT_EQ(probe.results.size(), 1u);
    EXPECT_FALSE(probe.Saw(State::Failed));
}

} // namespace
