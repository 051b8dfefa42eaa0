/*
 * Serves a search endpoint with prepared answers and an image endpoint that draws pictures on
 * request. Tests register answers by query text; the search handler logs the request, checks key
 * and secret, looks up the answer, waits if told to, and replies with a status and JSON.
 * Thumbnails in the results can point back to the image endpoint through a placeholder.
 * FAnswersLock guards the answers, which handlers and tests may use from different threads.
 */
#include "FakeDiscogs.h"

#include <QBuffer>
#include <QImage>
#include <chrono>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <regex>

namespace fakes {

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // save needs a device that is open for writing; the buffer puts the encoded image straight
    // into bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

std::string Picture(int w, int h, const std::string& ext) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(200, 80, 40));
    return Encode(image, ext == "png" ? "PNG" : "JPEG");
}

// A one-bit picture compresses to almost nothing but declares millions of pixels.
std::string Bomb() {
    // Built on the first call and reused after that. 8000 x 8000 is 64,000,000 pixels, or about 8
    // MB raw at one bit each.
    static const std::string bytes = [] {
        QImage image(8000, 8000, QImage::Format_Mono);
        image.fill(0);
        return Encode(image, "PNG");
    }();
    return bytes;
}

} // namespace

FakeDiscogs::FakeDiscogs(std::string key, std::string secret)
    : FKey(std::move(key)), FSecret(std::move(secret)) {}

FakeDiscogs::~FakeDiscogs() {
    // The route handlers capture this and read the key, secret and answers, so stop() is called
    // here, before those members are destroyed.
    stop();
}

void FakeDiscogs::SetAnswer(const std::string& query, Answer answer) {
    std::lock_guard guard(FAnswersLock);
    // Stored in lower case, and the handler lowers the query as well, so lookups ignore case.
    // Setting the same query again replaces its answer.
    FAnswers[Lower(query)] = std::move(answer);
}

// Gives a path such as /img/300x200.jpg. The image route draws only png and jpg with one to five
// digits per side; other names outside its two special files get 404.
std::string FakeDiscogs::PictureUrl(int w, int h, const std::string& ext) const {
    return baseUrl() + "/img/" + std::to_string(w) + "x" + std::to_string(h) + "." + ext;
}

int FakeDiscogs::SearchCount() const {
    int n = 0;
    for (const auto& r : requests())
        n += r.Path == "/database/search";
    return n;
}

int FakeDiscogs::PictureCount() const {
    int n = 0;
    for (const auto& r : requests())
        n += r.Path.rfind("/img/", 0) == 0;
    return n;
}

std::string FakeDiscogs::SearchBody(const Answer& answer) const {
    nlohmann::ordered_json results = nlohmann::ordered_json::array();
    for (const Result& r : answer.Results) {
        std::string thumb = r.Thumb;
        // Swaps the first {base}, 6 characters long, for the server's current address. A thumb
        // without it is sent unchanged.
        const auto at = thumb.find("{base}");
        if (at != std::string::npos)
            thumb.replace(at, 6, baseUrl());
        results.push_back({{"country", "UK"},
                           {"year", r.Year},
                           {"format", {"Vinyl"}},
                           {"id", r.Id},
                           {"uri", r.Uri},
                           {"title", r.Title},
                           {"thumb", thumb},
                           {"cover_image", thumb}});
    }
    nlohmann::ordered_json doc;
    doc["pagination"] = {{"page", 1}, {"pages", 1}, {"per_page", 5}, {"items", results.size()}};
    doc["results"] = results;
    return doc.dump();
}

void FakeDiscogs::Routes(httplib::Server& server) {
    server.Get("/database/search", [this](const httplib::Request& req, httplib::Response& res) {
        LoggedRequest logged{
            req.method, req.path, {}, req.body, req.get_header_value("User-Agent")};
        for (const auto& [k, v] : req.params)
            logged.Params.emplace(k, v);
        // Logged before the credentials are checked, so a request answered with 401 is recorded
        // too.
        LogRequest(logged);
        if (req.get_param_value("key") != FKey || req.get_param_value("secret") != FSecret) {
            res.status = 401;
            res.set_content(R"({"message": "Invalid consumer key/secret."})", "application/json");
            return;
        }
        // A query with no prepared answer keeps this default-constructed one.
        Answer answer;
        {
            // The lock covers only the lookup and copy. Holding it through the delay below would
            // block SetAnswer and other searches for that long.
            std::lock_guard guard(FAnswersLock);
            const auto it = FAnswers.find(Lower(req.get_param_value("query")));
            if (it != FAnswers.end())
                answer = it->second;
        }
        if (answer.DelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(answer.DelayMs));
        // Only status 200 carries results; 429 has its own message, and any other status gets the
        // general error text.
        res.status = answer.Status;
        if (answer.Status == 429)
            res.set_content(R"({"message": "You are making requests too quickly."})",
                            "application/json");
        else if (answer.Status != 200)
            res.set_content(R"({"message": "Server error"})", "application/json");
        else
            res.set_content(SearchBody(answer), "application/json");
    });
    server.Get(R"(/img/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        LogRequest({req.method, req.path, {}, {}, req.get_header_value("User-Agent")});
        const std::string name = req.matches[1];
        // Five digits at most keep each side within 99999, so stoi cannot overflow.
        static const std::regex sized(R"((\d{1,5})x(\d{1,5})\.(png|jpg))");
        std::smatch m;
        // The two fixed names are tried before the size pattern: one is a tiny file with huge
        // dimensions, the other is plain text labelled as JPEG.
        if (name == "bomb.png") {
            res.set_content(Bomb(), "image/png");
        } else if (name == "garbage.jpg") {
            res.set_content("this is not a picture", "image/jpeg");
        } else if (std::regex_match(name, m, sized)) {
            const std::string ext = m[3];
            res.set_content(Picture(std::stoi(m[1]), std::stoi(m[2]), ext),
                            ext == "png" ? "image/png" : "image/jpeg");
        } else {
            res.status = 404;
        }
    });
}

} // namespace fakes
