#include "core/nowplaying/DiscogsClient.h"

#include "FakeDiscogs.h"
#include "core/nowplaying/CoverImage.h"

#include <gtest/gtest.h>

using namespace nowplaying;
using fakes::FakeDiscogs;

namespace {

class DiscogsClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(discogs.start()); }
    DiscogsClient Client(const QString& key = "k3y", const QString& secret = "s3cret") {
        return DiscogsClient({.BaseURL = QString::fromStdString(discogs.baseUrl()),
                              .Key = key,
                              .Secret = secret,
                              .UserAgent = "VyrentaFM/1.0",
                              .TimeoutMs = 1000},
                             limiter);
    }

    FakeDiscogs discogs{"k3y", "s3cret"};
    RateLimiter limiter{60, std::chrono::minutes(1)};
};

} // namespace

TEST_F(DiscogsClientTest, FirstResultWithThumbWins) {
    discogs.SetAnswer("artist title", {200,
                                       0,
                                       {{"a", "1980", 1, "", "/r/1"},
                                        {"b", "1981", 2, "", "/r/2"},
                                        {"c", "1982", 3, "http://t/3.jpg", "/release/3"},
                                        {"d", "1983", 4, "http://t/4.jpg", "/r/4"},
                                        {"e", "1984", 5, "", "/r/5"}}});
    const TDiscogsRec rec = Client().Discogs_Query("Artist Title");
    EXPECT_EQ(rec.Title, "Artist Title");
    EXPECT_EQ(rec.Year, "1982");
    EXPECT_EQ(rec.ID, "3");
    EXPECT_EQ(rec.ThumbURL, "http://t/3.jpg");
    EXPECT_EQ(rec.URI, "/release/3");
    EXPECT_TRUE(rec.CoverURL.isEmpty());

    const auto requests = discogs.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& params = requests[0].Params;
    EXPECT_EQ(params.find("query")->second, "artist title");
    EXPECT_EQ(params.find("per_page")->second, "5");
    EXPECT_EQ(requests[0].UserAgent, "VyrentaFM/1.0");
}

TEST_F(DiscogsClientTest, FailuresGiveEmptyRecord) {
    struct Case {
        const char* name;
        FakeDiscogs::Answer answer;
        QString key;
    };
    const FakeDiscogs::Result hit{"x", "1990", 9, "http://t/9.jpg", "/r/9"};
    const Case cases[] = {
        {"no thumb anywhere", {200, 0, {{"x", "1990", 9, "", "/r/9"}}}, "k3y"},
        {"rate limited", {429, 0, {hit}}, "k3y"},
        {"server error", {500, 0, {hit}}, "k3y"},
        {"too slow", {200, 3000, {hit}}, "k3y"},
        {"wrong key", {200, 0, {hit}}, "wrong"},
    };
    for (const Case& c : cases) {
        discogs.SetAnswer("some song", c.answer);
        const TDiscogsRec rec = Client(c.key).Discogs_Query("Some Song");
        EXPECT_TRUE(rec.Year.isEmpty() && rec.ThumbURL.isEmpty() && rec.URI.isEmpty()) << c.name;
    }
    // The client survives them all and answers the next good request.
    discogs.SetAnswer("good song", {200, 0, {hit}});
    EXPECT_EQ(Client().Discogs_Query("Good Song").Year, "1990");
}

TEST_F(DiscogsClientTest, NoKeyNoRequest) {
    EXPECT_TRUE(Client("", "").Discogs_Query("Artist Title").Title.isEmpty());
    EXPECT_TRUE(Client("k3y", "").Discogs_Query("Artist Title").Title.isEmpty());
    EXPECT_EQ(discogs.SearchCount(), 0);
}

TEST_F(DiscogsClientTest, CoverPictures) {
    struct Case {
        std::string path;
        QSize size; // invalid: no picture
    };
    const Case cases[] = {
        {"/img/150x150.png", {150, 150}}, {"/img/600x400.jpg", {200, 200}},
        {"/img/200x120.jpg", {200, 120}}, {"/img/bomb.png", {}},
        {"/img/garbage.jpg", {}},         {"/img/missing", {}},
    };
    for (const Case& c : cases) {
        const QImage cover =
            Client().GetDiscogsCover(QString::fromStdString(discogs.baseUrl() + c.path));
        if (c.size.isValid())
            EXPECT_EQ(cover.size(), c.size) << c.path;
        else
            EXPECT_TRUE(cover.isNull()) << c.path;
    }
    EXPECT_TRUE(Client().GetDiscogsCover("").isNull());
    EXPECT_TRUE(Client().GetDiscogsCover("file:///etc/passwd").isNull());
}

TEST(DiscogsRateLimiter, QueuesBeyondSixtyAMinute) {
    using namespace std::chrono;
    RateLimiter::Clock::time_point now{};
    RateLimiter limiter(60, minutes(1), [&] { return now; });
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(limiter.Reserve(seconds(0)), now);
    EXPECT_FALSE(limiter.Reserve(seconds(30)).has_value()); // a full queue fails the lookup
    EXPECT_EQ(limiter.Reserve(seconds(90)), now + minutes(1));
    now += seconds(61);
    EXPECT_EQ(limiter.Reserve(seconds(0)), now); // the first minute's slots have expired
}

TEST(DiscogsParse, OddAnswers) {
    EXPECT_TRUE(ParseDiscogsSearch("not json", "x").Title.isEmpty());
    EXPECT_TRUE(ParseDiscogsSearch(R"({"results": 5})", "x").Title.isEmpty());
    const TDiscogsRec rec =
        ParseDiscogsSearch(R"({"results": [7, {"THUMB": "t", "Year": 1999, "Id": 5}]})", "x");
    EXPECT_EQ(rec.ThumbURL, "t");
    EXPECT_EQ(rec.Year, "1999");
    EXPECT_EQ(rec.ID, "5");
}
