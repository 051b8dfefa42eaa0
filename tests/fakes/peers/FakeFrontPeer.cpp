#include "FakeFrontPeer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace fakes {

namespace {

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

void FakeFrontPeer::Mount(httplib::Server& server) {
    server.Post("/song", [this](const httplib::Request& req, httplib::Response& res) {
        const auto body = nlohmann::json::parse(req.body, nullptr, false);
        if (body.is_discarded() || !body.is_object()) {
            res.status = 400;
            res.set_content(R"({"message":"bad request"})", "application/json");
            return;
        }
        const std::string title = body.value("SongTitle", std::string());
        std::string id;
        {
            std::lock_guard guard(mutex_);
            id = "S" + std::to_string(next_++);
            songs_[id] = title;
        }
        res.set_content(nlohmann::json{{"SongID", id}}.dump(), "application/json");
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
