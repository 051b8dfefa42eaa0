/*
 * Serves a radio station directory over HTTP from data held in memory. Mount ties each path to a
 * method that builds a FakeAnswer, and Reply copies that into the HTTP response. Requests can run
 * on the server's worker threads while a test calls the setters and counters, so the public
 * methods that touch changing state lock mutex_. Only a click alters the station data; the tag,
 * country and language lists are computed once at construction.
 */
#include "FakeRadioBrowser.h"

#include "RadioBrowserSearch.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace fakes {
namespace {

using Json = nlohmann::ordered_json;

FakeRadioBrowser::Params ParamsOf(const httplib::Request& req) {
    FakeRadioBrowser::Params out;
    // A parameter given twice leaves a single value, the one visited last.
    for (const auto& [key, value] : req.params)
        out[key] = value;
    return out;
}

void Reply(httplib::Response& res, const FakeAnswer& answer) {
    res.status = answer.status;
    res.set_content(answer.body, answer.contentType);
}

Json Number(bool asText, long long value) {
    // For 1234 this gives the JSON number 1234, or the string "1234" in text mode.
    return asText ? Json(std::to_string(value)) : Json(value);
}

} // namespace

// Members are initialised in the order the class declares them, so data_ has to be declared before
// the three lists that are computed from it; the argument itself is already moved from.
FakeRadioBrowser::FakeRadioBrowser(RadioBrowserData data)
    : data_(std::move(data)), countries_(data_.Countries()), languages_(data_.Languages()),
      tags_(data_.Tags()) {
    for (const auto& s : data_.Stations())
        broken_ += s.lastcheckok ? 0 : 1;
}

// The handlers keep a pointer to this object, so it must outlive the server's last request.
void FakeRadioBrowser::Mount(httplib::Server& server) {
    server.Get("/json/stats",
               [this](const httplib::Request&, httplib::Response& res) { Reply(res, Stats()); });
    server.Get("/json/stations/search",
               [this](const httplib::Request& req, httplib::Response& res) {
                   Reply(res, Search(ParamsOf(req)));
               });
    server.Get("/json/tags", [this](const httplib::Request& req, httplib::Response& res) {
        Reply(res, Tags(ParamsOf(req)));
    });
    server.Get("/json/countries", [this](const httplib::Request& req, httplib::Response& res) {
        Reply(res, Countries(ParamsOf(req)));
    });
    server.Get("/json/languages", [this](const httplib::Request& req, httplib::Response& res) {
        Reply(res, Languages(ParamsOf(req)));
    });
    // The group takes one non-empty path segment, so /json/url/abc passes "abc" to Click and a
    // further slash does not match.
    server.Get(R"(/json/url/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        Reply(res, Click(req.matches[1]));
    });
}

void FakeRadioBrowser::SetNumbersAsText(bool on) {
    std::lock_guard lock(mutex_);
    numbersAsText_ = on;
}

void FakeRadioBrowser::SetStatsStatus(const std::string& status) {
    std::lock_guard lock(mutex_);
    statsStatus_ = status;
}

int FakeRadioBrowser::ClickCount(const std::string& uuid) const {
    std::lock_guard lock(mutex_);
    for (const auto& s : data_.Stations())
        if (s.stationuuid == uuid)
            return s.clickcount;
    // Tells an unknown station from a known one with 0 clicks.
    return -1;
}

size_t FakeRadioBrowser::StationCount() const {
    std::lock_guard lock(mutex_);
    return data_.Stations().size();
}

FakeAnswer FakeRadioBrowser::Stats() const {
    std::lock_guard lock(mutex_);
    const bool t = numbersAsText_;
    // The version fields keep their types in text mode. The two click figures are constants and do
    // not follow Click.
    Json stats = {
        {"supported_version", 1},
        {"software_version", "0.7.24"},
        {"status", statsStatus_},
        {"stations", Number(t, static_cast<long long>(data_.Stations().size()))},
        {"stations_broken", Number(t, broken_)},
        {"tags", Number(t, static_cast<long long>(tags_.size()))},
        {"clicks_last_hour", Number(t, 1234)},
        {"clicks_last_day", Number(t, 45678)},
        {"languages", Number(t, static_cast<long long>(languages_.size()))},
        {"countries", Number(t, static_cast<long long>(countries_.size()))},
    };
    return {200, stats.dump()};
}

FakeAnswer FakeRadioBrowser::Search(const Params& params) const {
    std::string error;
    // Parsing needs only the request's own parameters, so it happens before the lock, and a bad
    // query ends in a 400 with the reason as plain text.
    auto query = StationQuery::FromParams(params, error);
    if (!query)
        return {400, error, "text/plain"};
    std::lock_guard lock(mutex_);
    Json out = Json::array();
    // Run yields pointers to stations, so the lock is held until they are turned into JSON; a
    // click could otherwise change one meanwhile.
    for (const FakeStation* s : query->Run(data_.Stations()))
        out.push_back(StationToJson(*s));
    return {200, out.dump()};
}

// Takes no lock although it reads numbersAsText_: the callers already hold mutex_. The rows come
// by value, so paging can rearrange or cut them without touching the stored lists.
FakeAnswer FakeRadioBrowser::CountList(std::vector<CountRow> rows, const char* codeKey,
                                       const Params& params) const {
    std::string error;
    auto paging = ListQuery::FromParams(params, error);
    if (!paging)
        return {400, error, "text/plain"};
    Json out = Json::array();
    for (const CountRow& row : paging->Apply(std::move(rows))) {
        Json item = {{"name", row.name}};
        // With a codeKey, a row lacking a code still gets the key, set to null; with a null
        // codeKey the key is left out altogether. The ordered JSON type keeps it between name and
        // stationcount.
        if (codeKey)
            item[codeKey] = row.code ? Json(*row.code) : Json(nullptr);
        item["stationcount"] = Number(numbersAsText_, row.stationcount);
        out.push_back(item);
    }
    return {200, out.dump()};
}

FakeAnswer FakeRadioBrowser::Tags(const Params& params) const {
    std::lock_guard lock(mutex_);
    // Tags have no code, hence the null key.
    return CountList(tags_, nullptr, params);
}

FakeAnswer FakeRadioBrowser::Countries(const Params& params) const {
    std::lock_guard lock(mutex_);
    return CountList(countries_, "iso_3166_1", params);
}

FakeAnswer FakeRadioBrowser::Languages(const Params& params) const {
    std::lock_guard lock(mutex_);
    return CountList(languages_, "iso_639", params);
}

FakeAnswer FakeRadioBrowser::Click(const std::string& uuid) {
    std::lock_guard lock(mutex_);
    FakeStation* s = data_.FindByUuid(uuid);
    // Text mode covers the success flag too, which becomes "true" or "false" in quotes.
    Json ok = numbersAsText_ ? Json("true") : Json(true);
    Json fail = numbersAsText_ ? Json("false") : Json(false);
    // An unknown uuid is still answered with status 200, so a client has to read "ok" to notice.
    // Nothing is counted in that case.
    if (!s)
        return {200, Json{{"ok", fail},
                          {"message", "did not find station with matching uuid"},
                          {"stationuuid", uuid},
                          {"name", ""},
                          {"url", ""}}
                         .dump()};
    // Changes the stored station itself, so ClickCount and later searches work with the new
    // number.
    ++s->clickcount;
    return {200, Json{{"ok", ok},
                      {"message", "retrieved station url"},
                      {"stationuuid", s->stationuuid},
                      {"name", s->name},
                      {"url", s->url}}
                     .dump()};
}

} // namespace fakes
