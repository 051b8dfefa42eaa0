/*
 * Checks the text a listener shares for the current song, and the request that fetches the song's
 * share identifier from a front server. The settings and the label decide whether an identifier is
 * wanted. If so, a request is built, sent through the shared HTTP client and its answer read, and
 * the result goes into the link of the text. The first test passes identifiers in directly, while
 * the other two talk over HTTP to a fake server on this machine.
 */
#include "core/nowplaying/SongShare.h"

#include "FakeFrontPeer.h"
#include "core/util/HttpClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace nowplaying;

namespace {

// The song's identifier as the share button gets it: the request through the client, the
// answer read.
QString QueryShareId(const ShareSettings& settings, const ShareSongInfo& song) {
    const auto call = ShareRequest(settings, song);
    // No request could be built, so nothing is sent and the caller gets the same empty identifier
    // as after a failed answer.
    if (!call)
        return QString();
    // result() blocks until the answer is in, so the tests can check it on the next line.
    return ShareIdFromAnswer(*call, VyrUtil::THttpClient::Shared().Fetch(*call).result());
}

} // namespace

TEST(SongShare, ShareText) {
    struct Case {
        const char* name;
        bool useShareID;
        const char* labelSong;
        const char* id;
        const char* text;
        // 1 if an identifier should be asked for, 0 if not; no request is sent in this test.
        int queries;
    };
    const Case cases[] = {
        {"share ID off", false, "Tom && Jerry - Song", "X1",
         "Tom & Jerry - Song\r\nvia https://home", 0},
        {"share ID", true, "Tom && Jerry - Song", "X1",
         "Tom & Jerry - Song\r\nvia https://front/song/X1", 1},
        {"no ID returned", true, "Tom && Jerry - Song", "",
         "Tom & Jerry - Song\r\nvia https://home", 1},
        {"no song shown", true, "  ", "X1", "via https://home", 0},
    };
    for (const Case& c : cases) {
        const ShareSettings settings{
            .FrontApiURL = "https://front", .Homepage = "https://home", .UseShareID = c.useShareID};
        const bool asks = WantsShareId(settings, c.labelSong);
        // The identifier is handed over only when it was asked for. In the first row "X1" is
        // therefore dropped and the link falls back to the homepage, as it does in the third row,
        // where the answer was empty.
        const QString text =
            BuildShareText(settings, c.labelSong, "Rock && Roll FM", asks ? c.id : QString());
        // Labels carry "&&" for display, but shared text must have the single "&": "Rock && Roll
        // FM" becomes "Rock & Roll FM".
        EXPECT_EQ(text, "Now playing #NP\r\nRock & Roll FM\r\n" + QString(c.text)) << c.name;
        EXPECT_EQ(asks ? 1 : 0, c.queries) << c.name;
    }
}

TEST(SongShare, QueryBodyAndAnswers) {
    fakes::FakeServerHost host;
    auto front = std::make_shared<fakes::FakeFrontPeer>();
    host.AddPeer(front);
    ASSERT_TRUE(host.Start());
    const ShareSettings settings{.FrontApiURL = QString::fromStdString(host.HttpBaseUrl()),
                                 .UserAgent = "VyrentaFM/1.0"};
    // The tags hold the two UTF-8 bytes of "é" (C3 A9) misread as two characters; the body sent
    // must have them repaired to "café,pop".
    const ShareSongInfo song{"inst-1", "Beyonc\u00E9 - Halo", "2008", "Caf\u00E9 FM", "http://hp",
                             "uuid-9", "caf\u00C3\u00A9,pop"};
    struct Case {
        int status;
        const char* body;
        const char* id;
    };
    const Case cases[] = {
        {200, R"({"SongID":"AbC123"})", "AbC123"},
        {201, R"({"SongID":"AbC123","x":1})", "AbC123"},
        {200, R"({"Other":"x"})", ""},
        {200, R"({"SongID":""})", ""},
        {500, "oops", ""},
    };
    for (const Case& c : cases) {
        front->SetAnswer(c.status, c.body);
        EXPECT_EQ(QueryShareId(settings, song), QString(c.id)) << c.body;
    }

    const auto requests = host.Requests().ForPath("/song");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].userAgent, "VyrentaFM/1.0");
    // Every case posts the same song, so the first body stands for all. The ordered JSON type
    // keeps the keys as they were sent, where the plain one would sort them.
    const auto body = nlohmann::ordered_json::parse(front->PostedSongs().at(0));
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"UserUUID", "SongTitle", "SongTitle_UTF8", "SongYear",
                                              "StationName", "StationName_UTF8", "StationURL",
                                              "StationUUID", "StationTags"}));
    EXPECT_EQ(body["SongTitle"], "Beyonc\u00E9 - Halo");
    EXPECT_EQ(body["SongTitle_UTF8"], QByteArray("Beyonc\u00E9 - Halo").toBase64().toStdString());
    EXPECT_EQ(body["StationTags"], "caf\u00E9,pop");

    const int port = host.HttpPort();
    host.Stop();
    // The server has stopped, so its old port no longer answers. The short timeout bounds the
    // wait, and the failure must come back as an empty identifier.
    const ShareSettings down{.FrontApiURL = "http://127.0.0.1:" + QString::number(port),
                             .TimeoutMs = 1000};
    EXPECT_TRUE(QueryShareId(down, song).isEmpty());
}

// Addresses in the published configuration often end in "/": the song is still registered at
// "/song" and its link names the page once.
TEST(SongShare, AFrontAddressEndingInASlashIsJoinedOnce) {
    fakes::FakeServerHost host;
    auto front = std::make_shared<fakes::FakeFrontPeer>();
    host.AddPeer(front);
    ASSERT_TRUE(host.Start());
    const QString base = QString::fromStdString(host.HttpBaseUrl());
    const ShareSettings settings{.FrontApiURL = base + "/", .UseShareID = true};
    const ShareSongInfo song{"inst-1", "Artist - Title", "", "Radio", "", "", ""};
    const QString text =
        BuildShareText(settings, "Artist - Title", "Radio", QueryShareId(settings, song));
    // The fake was given no answer here, so "S1" is the identifier it hands out by itself.
    EXPECT_TRUE(text.endsWith("via " + base + "/song/S1")) << text.toStdString();
    EXPECT_EQ(host.Requests().CountForPath("/song"), 1u);
}
