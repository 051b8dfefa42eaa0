#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace fakes {

// One request the account service saw. Sign-up bodies are kept without their password.
struct AccountRequest {
    std::string method;
    std::string path;
    std::string user; // from the basic authentication header or the sign-up body; may be empty
    bool authorized = false;
    int status = 0;
    std::string body;
};

// The account part of the front service, kept in memory:
//   POST /user                   sign-up, JSON {"username","password"}; 409 when taken
//   POST /login                  basic authentication; 401 for an unknown user or a wrong password
//   GET  /user/config            the account's configuration (basic authentication)
//   PUT  /user/categories        the category list (basic authentication)
//   PUT  /user/stations/<ID>     one category's stations (basic authentication)
// Slowness, status errors and HTML answers come from the host's fault plan on these paths.
class FakeFrontAccount {
public:
    void Mount(httplib::Server& server);

    void AddUser(const std::string& user, const std::string& password);
    bool HasUser(const std::string& user) const;
    // Every account request in arrival order; the ones for one path.
    std::vector<AccountRequest> Requests() const;
    std::vector<AccountRequest> RequestsFor(const std::string& path) const;
    // The last upload body of a user, if any.
    std::optional<std::string> Categories(const std::string& user) const;
    std::optional<std::string> Stations(const std::string& user, const std::string& catId) const;
    // The request log as JSON, for the by-hand program.
    std::string RequestsJson() const;

private:
    // The user when the basic authentication header names a known user with the right password.
    std::optional<std::string> Authorized(const httplib::Request& req, std::string* named) const;
    void SignUp(const httplib::Request& req, httplib::Response& res);
    void Login(const httplib::Request& req, httplib::Response& res);
    void Upload(const httplib::Request& req, httplib::Response& res, const std::string& what);
    void Record(const httplib::Request& req, const std::string& user, bool authorized, int status,
                std::string body);

    mutable std::mutex mutex_;
    std::map<std::string, std::string> passwords_;
    std::map<std::string, std::string> uploads_; // user + "\n" + what -> body
    std::vector<AccountRequest> log_;
};

} // namespace fakes
