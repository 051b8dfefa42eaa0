/*
 * Registers posted songs under generated IDs and serves them back as small HTML pages, next to the
 * account routes mounted from FakeFrontAccount. A POST is logged first, then gets the canned
 * answer if one is set or goes to Register, which stores the title for a later GET. The mutex
 * guards songs, posted bodies, canned answer and counter; the account has a lock of its own.
 */
#include "FakeFrontPeer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace fakes {

namespace {

// Works in one pass over the input, so the ampersands it inserts are not escaped again.
std::string HtmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

void FakeFrontPeer::SetAnswer(int status, std::string body) {
    std::lock_guard guard(mutex_);
    canned_ = CannedAnswer{status, std::move(body)};
}

std::vector<std::string> FakeFrontPeer::PostedSongs() const {
    std::lock_guard guard(mutex_);
    return posted_;
}

void FakeFrontPeer::Register(const std::string& text, httplib::Response& res) {
    const auto body = nlohmann::json::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        res.status = 400;
        res.set_content(R"({"message":"bad request"})", "application/json");
        return;
    }
    // A missing title becomes an empty one, and the song still gets an ID.
    const std::string title = body.value("SongTitle", std::string());
    std::string id;
    {
        std::lock_guard guard(mutex_);
        // Counting and storing under one lock gives simultaneous posts different IDs. They run S1,
        // S2 and so on, which fits the pattern of the GET route.
        id = "S" + std::to_string(next_++);
        songs_[id] = title;
    }
    res.set_content(nlohmann::json{{"SongID", id}}.dump(), "application/json");
}

void FakeFrontPeer::Mount(httplib::Server& server) {
    account_.Mount(server);
    server.Get("/_fake/account/requests", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(account_.RequestsJson(), "application/json");
    });
    server.Post("/song", [this](const httplib::Request& req, httplib::Response& res) {
        std::optional<CannedAnswer> canned;
        {
            std::lock_guard guard(mutex_);
            // Logged before the body is looked at, so bodies that are refused or get a canned
            // answer are kept too.
            posted_.push_back(req.body);
            // Copied out so that the lock is free before Register, which takes it again.
            canned = canned_;
        }
        if (!canned) {
            Register(req.body, res);
            return;
        }
        res.status = canned->status;
        res.set_content(canned->body, "application/json");
    });
    server.Get(
        R"(/song/([A-Za-z0-9]+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard guard(mutex_);
            const auto it = songs_.find(req.matches[1]);
            if (it == songs_.end()) {
                res.status = 404;
                return;
            }
            res.set_content("<html><body><h1>" + HtmlEscape(it->second) + "</h1></body></html>",
                            "text/html; charset=utf-8");
        });
}

} // namespace fakes
