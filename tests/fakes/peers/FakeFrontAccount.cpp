/*
 * Answers sign-up, login, configuration and upload requests from maps held in memory and logs each
 * request its handlers see. SignUp and AddUser fill the password map; the other routes check the
 * basic authentication header against it through Authorized. A handler settles the status, calls
 * Record and only then writes the answer, so a client that has its answer also finds the request
 * in the log. One mutex guards passwords, uploads and log. It is not recursive, so handlers hold
 * it for short blocks and release it before calling Record.
 */
#include "FakeFrontAccount.h"

#include <QByteArray>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace fakes {

namespace {

const char* kJson = "application/json";

// For refusals only. Successful handlers set just the content and leave the status alone, which
// httplib sends as 200.
void Answer(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(nlohmann::json{{"message", message}}.dump(), kJson);
}

// "Basic <base64 of user:password>" split into its two parts.
std::optional<std::pair<std::string, std::string>> BasicCredentials(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    const std::string prefix = "Basic ";
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test. A missing header reads as an empty string and fails here too.
    if (header.rfind(prefix, 0) != 0)
        return std::nullopt;
    // 6 is the length of the prefix. Qt's default decoding skips characters that are not base64
    // instead of failing, so a garbled header shows up only as a missing colon or a wrong pair.
    const QByteArray decoded = QByteArray::fromBase64(QByteArray::fromStdString(header.substr(6)));
    // The first colon splits, so a password may contain colons but a user name may not: "ann:a:b"
    // gives "ann" and "a:b".
    const qsizetype colon = decoded.indexOf(':');
    if (colon < 0)
        return std::nullopt;
    return std::make_pair(decoded.left(colon).toStdString(), decoded.mid(colon + 1).toStdString());
}

} // namespace

// Replaces the password of a user who already exists, where SignUp would answer 409.
void FakeFrontAccount::AddUser(const std::string& user, const std::string& password) {
    std::lock_guard guard(mutex_);
    passwords_[user] = password;
}

bool FakeFrontAccount::HasUser(const std::string& user) const {
    std::lock_guard guard(mutex_);
    return passwords_.count(user) > 0;
}

std::vector<AccountRequest> FakeFrontAccount::Requests() const {
    std::lock_guard guard(mutex_);
    return log_;
}

std::vector<AccountRequest> FakeFrontAccount::RequestsFor(const std::string& path) const {
    std::vector<AccountRequest> hits;
    // Walks the copy that Requests returns, so the lock is already free while filtering.
    for (const AccountRequest& r : Requests())
        if (r.path == path)
            hits.push_back(r);
    return hits;
}

std::optional<std::string> FakeFrontAccount::Categories(const std::string& user) const {
    std::lock_guard guard(mutex_);
    // The key must be put together exactly as in Upload: user, newline, then what was uploaded.
    const auto it = uploads_.find(user + "\ncategories");
    return it == uploads_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<std::string> FakeFrontAccount::Stations(const std::string& user,
                                                      const std::string& catId) const {
    std::lock_guard guard(mutex_);
    // User "ann" and category "7" look up "ann\nstations/7".
    const auto it = uploads_.find(user + "\nstations/" + catId);
    return it == uploads_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::string FakeFrontAccount::RequestsJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const AccountRequest& r : Requests())
        list.push_back({{"method", r.method},
                        {"path", r.path},
                        {"user", r.user},
                        {"authorized", r.authorized},
                        {"status", r.status},
                        {"body", r.body}});
    return list.dump();
}

void FakeFrontAccount::Record(const httplib::Request& req, const std::string& user, bool authorized,
                              int status, std::string body) {
    // Takes the lock itself, so a caller that still holds it would deadlock.
    std::lock_guard guard(mutex_);
    log_.push_back({req.method, req.path, user, authorized, status, std::move(body)});
}

// Sets *named as soon as the header can be read, even if the login then fails, so the log can show
// who tried. With an unusable header *named stays as the caller left it.
std::optional<std::string> FakeFrontAccount::Authorized(const httplib::Request& req,
                                                        std::string* named) const {
    const auto credentials = BasicCredentials(req);
    if (!credentials)
        return std::nullopt;
    *named = credentials->first;
    std::lock_guard guard(mutex_);
    const auto it = passwords_.find(credentials->first);
    if (it == passwords_.end() || it->second != credentials->second)
        return std::nullopt;
    return credentials->first;
}

void FakeFrontAccount::SignUp(const httplib::Request& req, httplib::Response& res) {
    // The last argument turns exceptions off; broken JSON comes back as a discarded value instead.
    const auto body = nlohmann::json::parse(req.body, nullptr, false);
    // Exactly the two string members are accepted, so an additional field is refused as well. Each
    // contains() must stand before its index, because indexing a const object with a missing key
    // is undefined.
    const bool valid = !body.is_discarded() && body.is_object() && body.size() == 2 &&
                       body.contains("username") && body["username"].is_string() &&
                       body.contains("password") && body["password"].is_string();
    if (!valid) {
        Record(req, {}, false, 400, req.body.size() > 200 ? req.body.substr(0, 200) : req.body);
        return Answer(res, 400, "The request is no sign-up");
    }
    const std::string user = body["username"];
    const std::string password = body["password"];
    int status = 200;
    {
        // The check and the insert share one lock, so of two simultaneous sign-ups for one name
        // the first gets 200 and the second 409.
        std::lock_guard guard(mutex_);
        if (user.empty() || password.empty())
            status = 400;
        else if (passwords_.count(user) > 0)
            status = 409;
        else
            passwords_[user] = password;
    }
    // Runs after the block above because Record locks again. The logged body is rebuilt from the
    // user name alone, which keeps the password out of the log.
    Record(req, user, false, status, nlohmann::json{{"username", user}}.dump());
    if (status == 400)
        return Answer(res, 400, "E-mail address and password are needed");
    if (status == 409)
        return Answer(res, 409, "This e-mail address already has an account");
    res.set_content(R"({"status":"created"})", kJson);
}

void FakeFrontAccount::Login(const httplib::Request& req, httplib::Response& res) {
    std::string named;
    const auto user = Authorized(req, &named);
    Record(req, named, user.has_value(), user ? 200 : 401, {});
    if (!user)
        return Answer(res, 401, "Wrong e-mail address or password");
    res.set_content(R"({"status":"ok"})", kJson);
}

void FakeFrontAccount::Upload(const httplib::Request& req, httplib::Response& res,
                              const std::string& what) {
    std::string named;
    const auto user = Authorized(req, &named);
    // Only the syntax counts: a bare number or an array passes, an empty body does not.
    const bool json = !nlohmann::json::parse(req.body, nullptr, false).is_discarded();
    // A failed login outranks a bad body, so broken JSON without valid credentials gets 401, not
    // 400.
    const int status = !user ? 401 : (json ? 200 : 400);
    Record(req, named, user.has_value(), status, req.body);
    if (!user)
        return Answer(res, 401, "Not logged in");
    if (!json)
        return Answer(res, 400, "The body is no JSON");
    {
        std::lock_guard guard(mutex_);
        // Keeps the bytes as sent, not a reformatted document, and replaces the user's earlier
        // upload of the same kind.
        uploads_[*user + "\n" + what] = req.body;
    }
    res.set_content(R"({"status":"stored"})", kJson);
}

void FakeFrontAccount::Mount(httplib::Server& server) {
    // The handlers capture this, so the account must outlive the server's use of them.
    server.Post("/user",
                [this](const httplib::Request& req, httplib::Response& res) { SignUp(req, res); });
    server.Post("/login",
                [this](const httplib::Request& req, httplib::Response& res) { Login(req, res); });
    server.Get("/user/config", [this](const httplib::Request& req, httplib::Response& res) {
        std::string named;
        const auto user = Authorized(req, &named);
        Record(req, named, user.has_value(), user ? 200 : 401, {});
        if (!user)
            return Answer(res, 401, "Not logged in");
        res.set_content(R"({"Config":{}})", kJson);
    });
    server.Put("/user/categories", [this](const httplib::Request& req, httplib::Response& res) {
        Upload(req, res, "categories");
    });
    // The ID must be digits. A PUT to /user/stations/12 is stored under "stations/12", the form
    // Stations looks up.
    server.Put(R"(/user/stations/([0-9]+))",
               [this](const httplib::Request& req, httplib::Response& res) {
                   Upload(req, res, "stations/" + std::string(req.matches[1]));
               });
}

} // namespace fakes
