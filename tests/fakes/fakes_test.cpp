/*
 * Tests the fake Radio Browser directory at three levels: the generated stations, the search rules
 * called directly, and a running host reached over HTTP and HTTPS. The search tests and the first
 * data test share one station set made from seed 7, built on first use. Host tests each start a
 * host with a small station set of their own, so a fault or a click in one does not reach the
 * next. The remaining tests cover the parsing of fault texts and the loading of stations from a
 * file.
 */
#include "FakeRadioBrowser.h"
#include "FakeServerHost.h"
#include "RadioBrowserSearch.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <set>

using namespace fakes;
using Json = nlohmann::json;

namespace {

// Built once, at the first call, because generating the full set for each test would be wasted
// work. It lives until the program ends, so tests may keep references into it.
const RadioBrowserData& Data() {
    static const RadioBrowserData data = RadioBrowserData::Generate(7);
    return data;
}

// Built from the same Data(), so a test can pick a station there and expect to find it by
// searching here.
FakeRadioBrowser& Directory() {
    static FakeRadioBrowser directory(Data());
    return directory;
}

// Uses EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
// function that returns one.
Json SearchJson(const ParamMap& params) {
    FakeAnswer answer = Directory().Search(params);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return Json::parse(answer.body);
}

} // namespace

TEST(FakeDataSet, IsLargeVariedAndDeterministic) {
    const auto& stations = Data().Stations();
    EXPECT_GE(stations.size(), 20000u);
    EXPECT_GE(Data().Countries().size(), 100u);
    EXPECT_GE(Data().Languages().size(), 50u);
    EXPECT_GE(Data().Tags().size(), 300u);

    // Samples one station in place of comparing whole sets: seed 7 must give the same name and id
    // again, and seed 8 a different id.
    auto again = RadioBrowserData::Generate(7);
    EXPECT_EQ(again.Stations()[1234].name, stations[1234].name);
    EXPECT_EQ(again.Stations()[1234].stationuuid, stations[1234].stationuuid);
    EXPECT_NE(RadioBrowserData::Generate(8).Stations()[1234].stationuuid,
              stations[1234].stationuuid);

    // A trait that at least one generated station must have, so that code tested against the data
    // meets such names and addresses.
    struct Case {
        const char* what;
        std::function<bool(const FakeStation&)> test;
    };
    // The accent case looks for byte C3, which begins the UTF-8 form of letters such as é (C3 A9).
    // The name length is counted in bytes, and 192.0.2.x is an address range reserved for
    // documentation.
    const Case cases[] = {
        {"ampersand", [](const FakeStation& s) { return s.name.find('&') != std::string::npos; }},
        {"underscore", [](const FakeStation& s) { return s.name.find('_') != std::string::npos; }},
        {"leading dash", [](const FakeStation& s) { return s.name.rfind("- ", 0) == 0; }},
        {"accent", [](const FakeStation& s) { return s.name.find("\xC3") != std::string::npos; }},
        {"long name", [](const FakeStation& s) { return s.name.size() >= 60; }},
        {"no favicon", [](const FakeStation& s) { return s.favicon.empty(); }},
        {"broken", [](const FakeStation& s) { return !s.lastcheckok; }},
        {"bare IPv4",
         [](const FakeStation& s) { return s.url.find("//192.0.2.") != std::string::npos; }},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(std::any_of(stations.begin(), stations.end(), c.test)) << c.what;

    // insert() reports false in .second when the value is already there. Names are lower-cased
    // first, so "Radio X" and "RADIO X" would count as a duplicate, while addresses must match
    // exactly.
    std::set<std::string> lowerNames, urls;
    bool caseDuplicate = false, urlDuplicate = false;
    for (const auto& s : stations) {
        caseDuplicate |= !lowerNames.insert(AsciiLower(s.name)).second;
        urlDuplicate |= !urls.insert(s.url).second;
    }
    EXPECT_TRUE(caseDuplicate);
    EXPECT_TRUE(urlDuplicate);
}

// Each case sends one query and gives a condition that every returned row must meet. It checks
// that no wrong row comes back, not that all the right ones do.
TEST(FakeSearch, FollowsTheDirectoryRules) {
    const FakeStation& probe = Data().Stations()[4321];
    struct Case {
        const char* what;
        ParamMap params;
        std::function<bool(const Json&)> eachRow;
    };
    const Case cases[] = {
        {"name is a substring, any case",
         {{"name", "ANTENNE"}, {"limit", "200"}},
         [](const Json& r) { return AsciiLower(r["name"]).find("antenne") != std::string::npos; }},
        {"nameExact wants the whole name",
         {{"name", AsciiLower(probe.name)}, {"nameExact", "true"}},
         [&](const Json& r) { return AsciiLower(r["name"]) == AsciiLower(probe.name); }},
        {"countrycode ignores case",
         {{"countrycode", "de"}, {"limit", "200"}},
         [](const Json& r) { return r["countrycode"] == "DE"; }},
        {"country is a substring",
         {{"country", "kingdom"}, {"limit", "200"}},
         [](const Json& r) { return r["countrycode"] == "GB"; }},
        {"tagExact wants a whole tag",
         {{"tag", "rock"}, {"tagExact", "true"}, {"limit", "200"}},
         [](const Json& r) {
             // Splits the tag text first: "rock" must be a whole item, so a station tagged only
             // "rock ballads" would fail here.
             auto tags = SplitList(r["tags"]);
             return std::find(tags.begin(), tags.end(), "rock") != tags.end();
         }},
        {"tag is a substring of a tag",
         {{"tag", "roc"}, {"limit", "200"}},
         [](const Json& r) { return std::string(r["tags"]).find("roc") != std::string::npos; }},
        {"hidebroken drops broken stations",
         {{"hidebroken", "true"}, {"limit", "500"}},
         [](const Json& r) { return r["lastcheckok"] == 1; }},
    };
    for (const auto& c : cases) {
        Json rows = SearchJson(c.params);
        // Needed because the loop below would pass without checking anything if the search found
        // nothing.
        EXPECT_FALSE(rows.empty()) << c.what;
        for (const auto& row : rows)
            ASSERT_TRUE(c.eachRow(row)) << c.what << ": " << row["name"];
    }

    // A tag that is only a substring of real tags finds nothing with the Exact flag.
    EXPECT_TRUE(SearchJson({{"tag", "roc"}, {"tagExact", "true"}}).empty());
}

// Fetches the top 30 and then 10 rows from offset 20, which are rows 20 to 29 of the same order.
// So page[0] must be all[20], which also needs stations with equal click counts to keep their
// order between calls.
TEST(FakeSearch, PagesAndOrders) {
    Json all = SearchJson({{"order", "clickcount"}, {"reverse", "true"}, {"limit", "30"}});
    Json page = SearchJson(
        {{"order", "clickcount"}, {"reverse", "true"}, {"limit", "10"}, {"offset", "20"}});
    // Asserted rather than expected, because the lines below index into both lists.
    ASSERT_EQ(all.size(), 30u);
    ASSERT_EQ(page.size(), 10u);
    EXPECT_EQ(page[0]["stationuuid"], all[20]["stationuuid"]);
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_GE(all[i - 1]["clickcount"].get<int>(), all[i]["clickcount"].get<int>());
}

TEST(FakeSearch, RejectsBooleansOtherThanTrueOrFalse) {
    // "1" must be refused for each of these flags; only the words true and false count.
    for (const char* key : {"nameExact", "tagExact", "reverse", "hidebroken"}) {
        FakeAnswer answer = Directory().Search({{key, "1"}, {"limit", "1"}});
        EXPECT_EQ(answer.status, 400) << key;
    }
    EXPECT_EQ(Directory().Search({{"limit", "ten"}}).status, 400);
    EXPECT_EQ(Directory().Search({{"lastcheckok", "1"}, {"ssl_error", "0"}, {"limit", "1"}}).status,
              200)
        << "unknown parameters are ignored";
}

// Starts a new host on free ports for each test, with 500 stations to keep the start quick.
class FakeHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Added before Start(), so its routes are there when the first request arrives.
        host.AddPeer(std::make_shared<FakeRadioBrowser>(RadioBrowserData::Generate(3, 500)));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a host
        // that did not start.
        ASSERT_TRUE(host.Start());
    }
    httplib::Client Http() {
        httplib::Client c("127.0.0.1", host.HttpPort());
        // Two seconds, so an unanswered request fails the test soon instead of holding it up.
        c.set_read_timeout(2, 0);
        return c;
    }
    FakeServerHost host;
};

TEST_F(FakeHostTest, ServesHttpsWithTheTestCaAndLogsParametersInOrder) {
    httplib::SSLClient tls("127.0.0.1", host.HttpsPort());
    // The store starts empty, so the host's own CA is the only one this client accepts.
    X509_STORE* store = X509_STORE_new();
    BIO* bio = BIO_new_mem_buf(host.Ca().CaCertificatePem().data(),
                               static_cast<int>(host.Ca().CaCertificatePem().size()));
    X509* ca = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    // The store takes its own reference to the certificate, so ca can be freed right after. The
    // store itself is not freed here, because the client takes it over below.
    X509_STORE_add_cert(store, ca);
    X509_free(ca);
    BIO_free(bio);
    tls.set_ca_cert_store(store);
    // With verification on, the request succeeds only if the server's certificate leads back to
    // the test CA.
    tls.enable_server_certificate_verification(true);
    auto res = tls.Get("/json/stations/search?tag=pop&country=&limit=3&reverse=true");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(Json::parse(res->body).size(), 3u);

    auto logged = host.Requests().LastForPath("/json/stations/search");
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->scheme, "https");
    // Compared as an ordered list: the parameters must be logged as they arrived, and the empty
    // "country" must be kept.
    QueryParams expected = {{"tag", "pop"}, {"country", ""}, {"limit", "3"}, {"reverse", "true"}};
    EXPECT_EQ(logged->params, expected);
}

TEST_F(FakeHostTest, FaultsApplyPerPathAndClear) {
    auto http = Http();
    // Each later Set() for this path replaces the fault before it, so the kinds are tried one
    // after the other on one host.
    host.Faults().Set("/json/stats", {FaultKind::Status, 503});
    auto res = http.Get("/json/stats");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 503);
    EXPECT_EQ(http.Get("/json/tags")->status, 200) << "other paths are unaffected";

    host.Faults().Set("/json/stats", {FaultKind::Garbage, 0});
    res = http.Get("/json/stats");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // The garbage fault keeps status 200, so a client can notice it only by failing to parse the
    // body.
    EXPECT_FALSE(Json::accept(res->body));

    host.Faults().Set("/json/stats", {FaultKind::Close, 0});
    res = http.Get("/json/stats");
    // Lets the closed connection show up in more than one way: no response at all, another status,
    // or a body that is not JSON.
    EXPECT_FALSE(res && res->status == 200 && Json::accept(res->body));

    host.Faults().Set("/json/stats", {FaultKind::Silent, 0});
    auto started = std::chrono::steady_clock::now();
    httplib::Client quick("127.0.0.1", host.HttpPort());
    // The arguments are seconds and microseconds, so this is 0.3 s. The 5 s limit below leaves
    // room for a slow machine.
    quick.set_read_timeout(0, 300000);
    EXPECT_FALSE(quick.Get("/json/stats"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

    host.Faults().ClearAll();
    res = http.Get("/json/stats");
    ASSERT_TRUE(res);
    EXPECT_EQ(Json::parse(res->body)["status"], "OK");
}

// Takes the id from a live search, so the test does not depend on which ids the seed gives.
TEST_F(FakeHostTest, ClickCountsAStationAndAnswersUnknownOnes) {
    auto http = Http();
    auto rows = Json::parse(http.Get("/json/stations/search?limit=1")->body);
    std::string uuid = rows[0]["stationuuid"];
    auto res = http.Get(("/json/url/" + uuid).c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(Json::parse(res->body)["ok"], true);
    // An unknown id must still get a JSON answer, with "ok" false.
    EXPECT_EQ(Json::parse(http.Get("/json/url/nope")->body)["ok"], false);
}

TEST(FaultPlanParse, AcceptsTheDocumentedForms) {
    struct Case {
        const char* spec;
        bool ok;
        const char* path;
        FaultKind kind;
        int value;
    };
    // Without a path the fault gets "*", and status without a code means 500. An unknown kind and
    // a value that is not a number are refused; for those rows the other columns are not compared.
    const Case cases[] = {
        {"/json/stats=silent", true, "/json/stats", FaultKind::Silent, 0},
        {"delay:1500", true, "*", FaultKind::Delay, 1500},
        {"/json/tags=status", true, "/json/tags", FaultKind::Status, 500},
        {"/json/tags=status:404", true, "/json/tags", FaultKind::Status, 404},
        {"garbage", true, "*", FaultKind::Garbage, 0},
        {"explode", false, "", FaultKind::None, 0},
        {"delay:soon", false, "", FaultKind::None, 0},
    };
    for (const auto& c : cases) {
        std::string path, error;
        Fault fault;
        ASSERT_EQ(FaultPlan::Parse(c.spec, path, fault, error), c.ok) << c.spec;
        if (!c.ok)
            continue;
        EXPECT_EQ(path, c.path) << c.spec;
        EXPECT_EQ(fault.kind, c.kind) << c.spec;
        EXPECT_EQ(fault.value, c.value) << c.spec;
    }
}

TEST(FakeDataSet, InjectsExtraStationsFromAFile) {
    const std::string path = ::testing::TempDir() + "extra-stations.json";
    {
        // The inner block closes the stream, so the text is fully on disk before it is loaded.
        std::ofstream out(path);
        out << R"([{"name":"Local Test Stream","url":"http://127.0.0.1:8000/test.mp3",
                   "tags":"demo,local","countrycode":"DE","country":"Germany"}])";
    }
    auto data = RadioBrowserData::Generate(5, 100);
    std::string error;
    ASSERT_TRUE(data.LoadExtraStations(path, error)) << error;
    FakeRadioBrowser directory(std::move(data));
    auto rows = Json::parse(directory.Search({{"tag", "demo"}, {"tagExact", "true"}}).body);
    // Exactly one row also shows that no generated station carries the tag "demo".
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["name"], "Local Test Stream");
    // The file gives neither url_resolved nor an id, so both are filled in on loading or
    // answering. 36 characters is a UUID's length: 32 hex digits and 4 dashes.
    EXPECT_EQ(rows[0]["url_resolved"], "http://127.0.0.1:8000/test.mp3");
    EXPECT_EQ(std::string(rows[0]["stationuuid"]).size(), 36u);

    {
        // Opening the file again empties it. The new entry has no name, so loading must fail and
        // say why.
        std::ofstream out(path);
        out << R"([{"url":"http://127.0.0.1:8000/x"}])";
    }
    auto broken = RadioBrowserData::Generate(5, 10);
    EXPECT_FALSE(broken.LoadExtraStations(path, error));
    EXPECT_FALSE(error.empty());
}
