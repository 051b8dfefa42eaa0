// The demo peers of the fake-services program, spoken to over HTTP as the app would.
#include "FakeDiscogsPeer.h"
#include "FakeFilesPeer.h"
#include "FakeFrontPeer.h"
#include "FakePicturePeer.h"
#include "FakeStreamHost.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

// Gives each test a fresh host with four peers. The Discogs and front peers are also kept as
// members because tests change their answers later; the other two only need to be mounted.
class FakePeersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(files_.isValid());
        // The temporary stream closes at the end of the statement, so the playlist is complete on
        // disk before a request asks for it.
        std::ofstream(files_.filePath("station.pls").toStdString())
            << "[playlist]\nFile1=http://127.0.0.1:1/a.mp3\nNumberOfEntries=1\n";
        discogs_ = std::make_shared<fakes::FakeDiscogsPeer>("k", "s");
        host_.AddPeer(discogs_);
        front_ = std::make_shared<fakes::FakeFrontPeer>();
        host_.AddPeer(front_);
        host_.AddPeer(std::make_shared<fakes::FakePicturePeer>());
        host_.AddPeer(std::make_shared<fakes::FakeFilesPeer>(files_.path().toStdString()));
        ASSERT_TRUE(host_.Start());
        // Comes after Start so that the address is that of the running host. The Discogs peer puts
        // it in front of the picture paths in its answers.
        discogs_->SetPictureBase(host_.HttpsBaseUrl());
    }

    // Uses a new client, and so a new connection, for each call. The result is false when no
    // answer came, so it has to be tested before its status or body is read.
    httplib::Result Get(const std::string& path) {
        httplib::Client client("127.0.0.1", host_.HttpPort());
        return client.Get(path.c_str());
    }

    nlohmann::json Search(const std::string& query) {
        // The query must be encoded: the bare "&" in "Jóga & Friends" would otherwise end the
        // parameter.
        auto res = Get("/database/search?type=release&per_page=5&key=k&secret=s&query=" +
                       httplib::detail::encode_query_param(query));
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        return nlohmann::json::parse(res->body);
    }

    QTemporaryDir files_;
    std::shared_ptr<fakes::FakeDiscogsPeer> discogs_;
    std::shared_ptr<fakes::FakeFrontPeer> front_;
    fakes::FakeServerHost host_;
};

TEST_F(FakePeersTest, DiscogsRejectsWrongCredentials) {
    // The three paths have a wrong secret, a wrong key and no credentials at all.
    for (const char* path :
         {"/database/search?query=a&key=k&secret=x", "/database/search?query=a&key=x&secret=s",
          "/database/search?query=a"}) {
        auto res = Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 401) << path;
    }
}

TEST_F(FakePeersTest, DiscogsGivesEveryTitleAStableYearAndACoverOnThePicturePeer) {
    const auto first = Search("Björk - Jóga & Friends");
    // Must stop the test on failure, since the next line takes the first element.
    ASSERT_EQ(first["results"].size(), 1u);
    const auto& release = first["results"][0];
    const int year = std::stoi(release["year"].get<std::string>());
    // The year is made up from the query, so only its range is checked here and its stability
    // below.
    EXPECT_GE(year, 1960);
    EXPECT_LE(year, 2024);
    EXPECT_EQ(release["title"], "Björk - Jóga & Friends");
    // A find result of 0 means the address starts with the host's HTTPS base.
    EXPECT_EQ(release["thumb"].get<std::string>().rfind(host_.HttpsBaseUrl() + "/pictures/", 0),
              0u);
    // Compares the whole answer, so the same query has to repeat every field, not just the year.
    EXPECT_EQ(Search("Björk - Jóga & Friends"), first);
    EXPECT_NE(Search("Other - Song")["results"][0]["id"], release["id"]);
    EXPECT_TRUE(Search("")["results"].empty());
}

TEST_F(FakePeersTest, FrontServiceRegistersASongAndShowsIt) {
    httplib::Client client("127.0.0.1", host_.HttpPort());
    // The title holds characters that are special in HTML, so the page shows whether they get
    // escaped.
    auto res = client.Post("/song", R"({"SongTitle":"A <b> & C"})", "application/json");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const std::string id = nlohmann::json::parse(res->body)["SongID"];
    auto page = Get("/song/" + id);
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("A &lt;b&gt; &amp; C"), std::string::npos);
    auto bad = client.Post("/song", "not json", "application/json");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    // "unknown" fits the pattern of the route but was never registered, so the 404 comes from the
    // handler.
    EXPECT_EQ(Get("/song/unknown")->status, 404);
}

TEST_F(FakePeersTest, PicturesDecodeInBothFormats) {
    for (const char* path : {"/pictures/station-1.png", "/pictures/cover-123456.jpg"}) {
        auto res = Get(path);
        ASSERT_TRUE(res) << path;
        ASSERT_EQ(res->status, 200) << path;
        // Qt detects the format from the bytes. A picture that failed to decode would have size
        // 0x0, so the size check covers decoding too.
        const QImage image = QImage::fromData(QByteArray::fromStdString(res->body));
        EXPECT_EQ(image.size(), QSize(300, 300)) << path;
    }
    EXPECT_EQ(Get("/pictures/a.gif")->status, 404);
}

TEST_F(FakePeersTest, FilesAreServedWithTheirTypeAndNeverOutsideTheFolder) {
    auto res = Get("/files/station.pls");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "audio/x-scpls");
    EXPECT_NE(res->body.find("File1="), std::string::npos);
    // Tries a parent folder written plainly and with an encoded slash, then a hidden name and a
    // missing file. All must look alike from outside: a plain 404.
    for (const char* path : {"/files/../station.pls", "/files/..%2Fstation.pls", "/files/.hidden",
                             "/files/missing.pls"}) {
        auto miss = Get(path);
        ASSERT_TRUE(miss) << path;
        EXPECT_EQ(miss->status, 404) << path;
    }
}

TEST_F(FakePeersTest, DiscogsAnswersWhatATestSetForAQuery) {
    // Set in mixed case and searched in capitals below, so the lookup must ignore case. The
    // {pictures} mark is replaced by the picture base address.
    discogs_->SetAnswer("Artist - Song",
                        {{"A", "1999", 7, "{pictures}/pictures/60x40.jpg", "/r/7"}});
    // An empty list is an answer of its own, "no results", and differs from a query without a set
    // answer, which still gets a release.
    discogs_->SetAnswer("nothing", {});
    const auto found = Search("ARTIST - SONG")["results"];
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["year"], "1999");
    EXPECT_EQ(found[0]["thumb"], host_.HttpsBaseUrl() + "/pictures/60x40.jpg");
    EXPECT_TRUE(Search("nothing")["results"].empty());
    EXPECT_EQ(Search("Other - Song")["results"].size(), 1u); // the rest keep the made-up release
}

TEST_F(FakePeersTest, PicturesOfAGivenSizeAndBrokenOnes) {
    const struct {
        const char* path;
        QSize size; // invalid: bytes that are no picture
    } cases[] = {{"/pictures/150x90.png", {150, 90}},
                 {"/pictures/600x400.jpg", {600, 400}},
                 {"/pictures/garbage.jpg", {}}};
    for (const auto& c : cases) {
        auto res = Get(c.path);
        ASSERT_TRUE(res) << c.path;
        ASSERT_EQ(res->status, 200) << c.path;
        const QImage image = QImage::fromData(QByteArray::fromStdString(res->body));
        // A null image reports 0x0 while the empty size in the table is an invalid QSize, so null
        // is mapped to QSize() before comparing.
        EXPECT_EQ(image.isNull() ? QSize() : image.size(), c.size) << c.path;
    }
    auto bomb = Get("/pictures/bomb.png");
    ASSERT_TRUE(bomb);
    EXPECT_LT(bomb->body.size(), 100000u); // small on the wire...
    QByteArray bytes = QByteArray::fromStdString(bomb->body);
    // The buffer refers to the byte array without copying it, so bytes must stay alive as long as
    // the reader.
    QBuffer buffer(&bytes);
    // Asks for the size the file declares, without decoding the pixels.
    EXPECT_EQ(QImageReader(&buffer).size(), QSize(8000, 8000)); // ...64 million pixels inside
}

TEST_F(FakePeersTest, FrontServiceGivesTheAnswerATestSetAndKeepsWhatWasPosted) {
    httplib::Client client("127.0.0.1", host_.HttpPort());
    // The posted body below would be a valid registration, so a 503 shows that the set answer
    // takes precedence.
    front_->SetAnswer(503, R"({"message":"busy"})");
    auto res = client.Post("/song", R"({"SongTitle":"A - B"})", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 503);
    EXPECT_EQ(res->body, R"({"message":"busy"})");
    // The posted body is kept even though the canned answer replaced the registration.
    EXPECT_EQ(front_->PostedSongs(), std::vector<std::string>{R"({"SongTitle":"A - B"})"});
}

// One station peer on its own host, read by a plain HTTP client.
class FakeStreamHostTest : public ::testing::Test {
protected:
    httplib::Result Get(const std::string& path) {
        httplib::Client client("127.0.0.1", stations_.Port());
        return client.Get(path.c_str());
    }
    fakes::FakeStreamHost stations_;
};

TEST_F(FakeStreamHostTest, RoutesAnswerUntilTheirLimitAndOutagesAnswer503) {
    fakes::FakeStreamHost::Route once;
    once.body = "tone";
    // The first request uses up the limit; the second gets the same 404 as a path that was never
    // added.
    once.maxRequests = 1;
    stations_.Add("/once", once);
    stations_.Add("/live", fakes::TitledStation("A - B", 0));
    EXPECT_EQ(Get("/once")->body, "tone");
    EXPECT_EQ(Get("/once")->status, 404);
    EXPECT_EQ(Get("/unknown")->status, 404);
    stations_.SetDown(true);
    EXPECT_EQ(Get("/live")->status, 503);
    stations_.SetDown(false);
    EXPECT_EQ(Get("/live")->status, 200);
    // One request during the outage and one after it: those answered with 503 count too.
    EXPECT_EQ(stations_.Requests("/live"), 2);
}

TEST_F(FakeStreamHostTest, AnOutageCutsTheStreamsThatRun) {
    fakes::FakeStreamHost::Route big;
    // 4 MiB, so that the body does not vanish into the socket buffers before the outage begins.
    big.body = QByteArray(4 * 1024 * 1024, 'x');
    stations_.Add("/big", big);
    httplib::Client client("127.0.0.1", stations_.Port());
    size_t received = 0;
    auto res = client.Get("/big", [&](const char*, size_t length) {
        // Only the first chunk starts the outage, from inside the receiver, while the transfer is
        // certainly still running.
        if (received == 0)
            stations_.SetDown(true);
        received += length;
        return true;
    });
    // The result of the call is left unchecked, since the transfer is meant to break; the number
    // of bytes shows the cut.
    EXPECT_LT(received, static_cast<size_t>(big.body.size()));
    // The host may notice the end of the stream a little later than the client, so this polls for
    // up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stations_.ActiveStreams() == 0; }, 5000));
}

} // namespace
