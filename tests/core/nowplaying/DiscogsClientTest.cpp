/*
 * Runs the Discogs client over real HTTP against a local fake server, and tests the rate limiter
 * and the parsers for search answers and Retry-After on their own. The fixture puts a search peer
 * and a picture peer on one host, and tests read the recorded requests to learn what was sent and
 * what was held back. Clients in a test share one limiter, so their requests count together. The
 * limiter tests move a clock variable by hand, while the Retry-After test through the client
 * really sleeps.
 */
#include "core/nowplaying/DiscogsClient.h"

#include "FakeDiscogsPeer.h"
#include "FakePicturePeer.h"
#include "core/nowplaying/CoverImage.h"

#include <gtest/gtest.h>
#include <thread>

using namespace nowplaying;
using fakes::FakeDiscogsPeer;
using fakes::Fault;
using fakes::FaultKind;

namespace {

class DiscogsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.AddPeer(discogs);
        host.AddPeer(std::make_shared<fakes::FakePicturePeer>());
        ASSERT_TRUE(host.Start());
        discogs->SetPictureBase(host.HttpBaseUrl());
    }
    // The default key and secret match those the fake peer was built with, so a test changes one
    // of them to provoke a refusal. The timeout of one second is what makes the 3000 ms delay
    // below a failure.
    DiscogsClient Client(const QString& key = "k3y", const QString& secret = "s3cret") {
        return DiscogsClient({.BaseURL = QString::fromStdString(host.HttpBaseUrl()),
                              .Key = key,
                              .Secret = secret,
                              .UserAgent = "VyrentaFM/1.0",
                              .TimeoutMs = 1000},
                             limiter);
    }

    std::shared_ptr<FakeDiscogsPeer> discogs = std::make_shared<FakeDiscogsPeer>("k3y", "s3cret");
    fakes::FakeServerHost host;
    RateLimiter limiter{60, std::chrono::minutes(1)};
};

} // namespace

TEST_F(DiscogsClientTest, FirstResultWithThumbWins) {
    // Results a and b have no thumb and are passed over; c is taken although d has one too. The
    // answer is registered under the lower-case text because that is how the query arrives.
    discogs->SetAnswer("artist title", {{"a", "1980", 1, "", "/r/1"},
                                        {"b", "1981", 2, "", "/r/2"},
                                        {"c", "1982", 3, "http://t/3.jpg", "/release/3"},
                                        {"d", "1983", 4, "http://t/4.jpg", "/r/4"},
                                        {"e", "1984", 5, "", "/r/5"}});
    const TDiscogsRec rec = Client().Discogs_Query("Artist Title");
    // The title is the text that was asked for, not the title "c" of the chosen result.
    EXPECT_EQ(rec.Title, "Artist Title");
    EXPECT_EQ(rec.Year, "1982");
    EXPECT_EQ(rec.ID, "3");
    EXPECT_EQ(rec.ThumbURL, "http://t/3.jpg");
    EXPECT_EQ(rec.URI, "/release/3");
    EXPECT_TRUE(rec.CoverURL.isEmpty());

    const auto requests = host.Requests().All();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/database/search");
    EXPECT_EQ(requests[0].Param("query"), "artist title");
    EXPECT_EQ(requests[0].Param("per_page"), "5");
    EXPECT_EQ(requests[0].userAgent, "VyrentaFM/1.0");
}

TEST_F(DiscogsClientTest, FailuresGiveEmptyRecord) {
    struct Case {
        const char* name;
        std::vector<FakeDiscogsPeer::Result> results;
        Fault fault;
        QString key;
    };
    const FakeDiscogsPeer::Result hit{"x", "1990", 9, "http://t/9.jpg", "/r/9"};
    // Apart from the first case, the server holds a usable hit, so an empty record can only come
    // from the fault or the wrong key.
    const Case cases[] = {
        {"no thumb anywhere", {{"x", "1990", 9, "", "/r/9"}}, {}, "k3y"},
        {"rate limited", {hit}, {FaultKind::Status, 429}, "k3y"},
        {"server error", {hit}, {FaultKind::Status, 500}, "k3y"},
        {"too slow", {hit}, {FaultKind::Delay, 3000}, "k3y"},
        {"wrong key", {hit}, {}, "wrong"},
    };
    for (const Case& c : cases) {
        discogs->SetAnswer("some song", c.results);
        // Setting the fault in every round replaces the one from the case before.
        host.Faults().Set("/database/search", c.fault);
        const TDiscogsRec rec = Client(c.key).Discogs_Query("Some Song");
        EXPECT_TRUE(rec.Year.isEmpty() && rec.ThumbURL.isEmpty() && rec.URI.isEmpty()) << c.name;
    }
    // The client survives them all and answers the next good request.
    host.Faults().ClearAll();
    discogs->SetAnswer("good song", {hit});
    EXPECT_EQ(Client().Discogs_Query("Good Song").Year, "1990");
}

// With either the key or the secret empty, the lookup ends before anything reaches the network.
TEST_F(DiscogsClientTest, NoKeyNoRequest) {
    EXPECT_TRUE(Client("", "").Discogs_Query("Artist Title").Title.isEmpty());
    EXPECT_TRUE(Client("k3y", "").Discogs_Query("Artist Title").Title.isEmpty());
    EXPECT_EQ(host.Requests().CountForPath("/database/search"), 0u);
}

TEST_F(DiscogsClientTest, CoverPictures) {
    struct Case {
        std::string path;
        QSize size; // invalid: no picture
    };
    // A picture of 600x400 comes back as 200x200, while 150x150 and 200x120 stay as they are. The
    // empty braces give a default QSize, which is invalid and marks the cases that must yield a
    // null image.
    const Case cases[] = {
        {"/pictures/150x150.png", {150, 150}}, {"/pictures/600x400.jpg", {200, 200}},
        {"/pictures/200x120.jpg", {200, 120}}, {"/pictures/bomb.png", {}},
        {"/pictures/garbage.jpg", {}},         {"/pictures/missing", {}},
    };
    for (const Case& c : cases) {
        const QImage cover =
            Client().GetDiscogsCover(QString::fromStdString(host.HttpBaseUrl() + c.path));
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
    // Sixty reservations at the same instant fill the window, and each is granted without delay.
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(limiter.Reserve(seconds(0)), now);
    EXPECT_FALSE(limiter.Reserve(seconds(30)).has_value()); // a full queue fails the lookup
    // The next slot is free 60 seconds on, so a limit of 30 fails and one of 90 succeeds. Reserve
    // returns the moment to wait for and does not wait itself.
    EXPECT_EQ(limiter.Reserve(seconds(90)), now + minutes(1));
    now += seconds(61);
    EXPECT_EQ(limiter.Reserve(seconds(0)), now); // the first minute's slots have expired
}

// A refusal with Retry-After stops every lookup until the pause has passed, however many new
// titles arrive meanwhile; then the next title is asked for again.
TEST_F(DiscogsClientTest, TooManyRequestsHoldsEveryLookupForRetryAfter) {
    // With a queue wait of zero, a lookup during the pause fails at once instead of sitting the
    // pause out.
    const DiscogsClient client({.BaseURL = QString::fromStdString(host.HttpBaseUrl()),
                                .Key = "k3y",
                                .Secret = "s3cret",
                                .TimeoutMs = 1000,
                                .MaxQueueWait = std::chrono::milliseconds(0)},
                               limiter);
    discogs->SetRetryAfter("2");
    EXPECT_TRUE(client.Discogs_Query("Artist - One").Year.isEmpty());
    ASSERT_EQ(host.Requests().All().size(), 1u);
    // The server would answer again from here on, so only the client's own pause can explain why
    // the next three titles send nothing.
    discogs->SetRetryAfter("");
    for (const char* title : {"Artist - Two", "Artist - Three", "Artist - Four"})
        EXPECT_TRUE(client.Discogs_Query(title).Year.isEmpty()) << title;
    EXPECT_EQ(host.Requests().All().size(), 1u); // nothing sent during the pause

    // Slightly longer than the two seconds the server asked for.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_FALSE(client.Discogs_Query("Artist - Five").Year.isEmpty());
    EXPECT_EQ(host.Requests().All().size(), 2u);
}

TEST(DiscogsRetryAfter, SecondsOrADateAndBounded) {
    // The date rows are measured against this fixed moment: 12:02:00 is 120 seconds after it.
    const QDateTime now = QDateTime::fromString("2024-03-01T12:00:00Z", Qt::ISODate);
    const struct {
        QByteArray value;
        qint64 seconds;
    } cases[] = {
        {"30", 30},
        {" 5 ", 5},
        {"Fri, 01 Mar 2024 12:02:00 GMT", 120},
        {"Fri, 01 Mar 2024 11:00:00 GMT", 0}, // already past
        {"86400", 3600},                      // never longer than an hour
        {"", 0},
        {"soon", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RetryAfterPause(c.value, now).count(), c.seconds) << c.value.constData();
}

TEST(DiscogsRateLimiter, AHoldDelaysEverySlotUntilItEnds) {
    using namespace std::chrono;
    RateLimiter::Clock::time_point now{};
    RateLimiter limiter(60, minutes(1), [&] { return now; });
    limiter.HoldUntil(now + seconds(10));
    limiter.HoldUntil(now + seconds(5)); // a shorter pause does not cut it short
    EXPECT_FALSE(limiter.Reserve(seconds(9)).has_value());
    // The limit is inclusive: nine seconds do not reach the end of the hold, exactly ten do.
    EXPECT_EQ(limiter.Reserve(seconds(10)), now + seconds(10));
    now += seconds(11);
    EXPECT_EQ(limiter.Reserve(seconds(0)), now);
}

TEST(DiscogsParse, OddAnswers) {
    EXPECT_TRUE(ParseDiscogsSearch("not json", "x").Title.isEmpty());
    EXPECT_TRUE(ParseDiscogsSearch(R"({"results": 5})", "x").Title.isEmpty());
    // Field names match whatever their case, the bare 7 is skipped because it is no object, and
    // numbers arrive as text.
    const TDiscogsRec rec =
        ParseDiscogsSearch(R"({"results": [7, {"THUMB": "t", "Year": 1999, "Id": 5}]})", "x");
    EXPECT_EQ(rec.ThumbURL, "t");
    EXPECT_EQ(rec.Year, "1999");
    EXPECT_EQ(rec.ID, "5");
}
