/*
 * Answers search requests with JSON built on the spot: first the key check, then the Retry-After
 * refusal, then SearchBody(), which prefers results set by a test and otherwise derives one
 * release from the query text. The setters can run while the server is answering, so the fields
 * they change are guarded by mutex_; key_ and secret_ are set once and read without it. The mutex
 * is not recursive and SearchBody() and its helpers lock it themselves, so they must not be called
 * with it held.
 */
#include "FakeDiscogsPeer.h"

#include "StableHash.h"

#include <cctype>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace fakes {

namespace {

std::string Lower(std::string text) {
    // tolower() needs a value in the unsigned char range; a negative char from UTF-8 text would be
    // undefined behaviour.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Document(const nlohmann::ordered_json& results) {
    nlohmann::ordered_json doc;
    doc["pagination"] = {{"page", 1}, {"pages", 1}, {"per_page", 5}, {"items", results.size()}};
    doc["results"] = results;
    return doc.dump();
}

} // namespace

FakeDiscogsPeer::FakeDiscogsPeer(std::string key, std::string secret)
    : key_(std::move(key)), secret_(std::move(secret)) {}

void FakeDiscogsPeer::SetPictureBase(const std::string& base) {
    std::lock_guard guard(mutex_);
    pictureBase_ = base;
}

void FakeDiscogsPeer::SetAnswer(const std::string& query, std::vector<Result> results) {
    std::lock_guard guard(mutex_);
    canned_[Lower(query)] = std::move(results);
}

void FakeDiscogsPeer::SetRetryAfter(const std::string& value) {
    std::lock_guard guard(mutex_);
    retryAfter_ = value;
}

std::string FakeDiscogsPeer::PictureBase() const {
    std::lock_guard guard(mutex_);
    return pictureBase_;
}

std::optional<std::vector<FakeDiscogsPeer::Result>>
FakeDiscogsPeer::CannedResults(const std::string& query) const {
    std::lock_guard guard(mutex_);
    const auto it = canned_.find(Lower(query));
    // nullopt means no answer was set, and SearchBody() then derives a release; an empty list is
    // an answer too and yields zero results.
    if (it == canned_.end())
        return std::nullopt;
    return it->second;
}

std::string FakeDiscogsPeer::CannedBody(const std::vector<Result>& results) const {
    const std::string base = PictureBase();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Result& r : results) {
        std::string thumb = r.thumb;
        const std::string token = "{pictures}";
        // Filled in at answer time, so a test can set results before the picture base is known.
        // Only the first token in the string is replaced.
        if (const auto at = thumb.find(token); at != std::string::npos)
            thumb.replace(at, token.size(), base);
        list.push_back({{"country", "UK"},
                        {"year", r.year},
                        {"format", {"Vinyl"}},
                        {"id", r.id},
                        {"uri", r.uri},
                        {"title", r.title},
                        {"thumb", thumb},
                        {"cover_image", thumb}});
    }
    return Document(list);
}

std::string FakeDiscogsPeer::SearchBody(const std::string& query) const {
    if (const auto canned = CannedResults(query))
        return CannedBody(*canned);
    // Id and year come from one hash. For a hash of 1,000,000 the id is 100000 + 100000 = 200000
    // and the year 1960 + 40 = 2000; ids stay within 100000 to 999999 and years within 1960 to
    // 2024.
    const uint32_t hash = StableHash(query);
    const long id = 100000 + static_cast<long>(hash % 900000);
    const std::string cover = PictureBase() + "/pictures/cover-" + std::to_string(id) + ".jpg";
    nlohmann::ordered_json results = nlohmann::ordered_json::array();
    // An empty query with no answer set gets a document with no results.
    if (!query.empty())
        results.push_back({{"country", "UK"},
                           {"year", std::to_string(1960 + hash % 65)},
                           {"format", {"Vinyl", "LP"}},
                           {"label", {"Loopback Records"}},
                           {"genre", {"Electronic"}},
                           {"style", {"Ambient"}},
                           {"id", id},
                           {"uri", "/release/" + std::to_string(id)},
                           {"title", query},
                           {"thumb", cover},
                           {"cover_image", cover}});
    return Document(results);
}

void FakeDiscogsPeer::Mount(httplib::Server& server) {
    // The handler captures this, so the peer must outlive the server's use of the route.
    server.Get("/database/search", [this](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("key") != key_ || req.get_param_value("secret") != secret_) {
            res.status = 401;
            res.set_content(R"({"message": "Invalid consumer key/secret."})", "application/json");
            return;
        }
        {
            // The inner block ends the lock before SearchBody() below, which locks the same mutex
            // again; holding it until then would deadlock the request.
            std::lock_guard guard(mutex_);
            if (!retryAfter_.empty()) {
                res.status = 429;
                res.set_header("Retry-After", retryAfter_);
                res.set_content(R"({"message": "You are making requests too quickly."})",
                                "application/json");
                return;
            }
        }
        // q wins when both parameters are given, even if its value is empty.
        const std::string query =
            req.has_param("q") ? req.get_param_value("q") : req.get_param_value("query");
        res.set_content(SearchBody(query), "application/json");
    });
}

} // namespace fakes
