#include "FakeDiscogsPeer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace fakes {

namespace {

// FNV-1a: a stable number per query, so a title always gets the same year and cover.
uint32_t Fnv(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

FakeDiscogsPeer::FakeDiscogsPeer(std::string key, std::string secret)
    : key_(std::move(key)), secret_(std::move(secret)) {}

void FakeDiscogsPeer::SetPictureBase(const std::string& base) {
    std::lock_guard guard(mutex_);
    pictureBase_ = base;
}

std::string FakeDiscogsPeer::SearchBody(const std::string& query) const {
    const uint32_t hash = Fnv(query);
    const long id = 100000 + static_cast<long>(hash % 900000);
    std::string base;
    {
        std::lock_guard guard(mutex_);
        base = pictureBase_;
    }
    const std::string cover = base + "/pictures/cover-" + std::to_string(id) + ".jpg";
    nlohmann::ordered_json results = nlohmann::ordered_json::array();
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
    nlohmann::ordered_json doc;
    doc["pagination"] = {{"page", 1}, {"pages", 1}, {"per_page", 5}, {"items", results.size()}};
    doc["results"] = results;
    return doc.dump();
}

void FakeDiscogsPeer::Mount(httplib::Server& server) {
    server.Get("/database/search", [this](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("key") != key_ || req.get_param_value("secret") != secret_) {
            res.status = 401;
            res.set_content(R"({"message": "Invalid consumer key/secret."})", "application/json");
            return;
        }
        const std::string query =
            req.has_param("q") ? req.get_param_value("q") : req.get_param_value("query");
        res.set_content(SearchBody(query), "application/json");
    });
}

} // namespace fakes
