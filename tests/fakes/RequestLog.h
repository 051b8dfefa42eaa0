#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fakes {

using QueryParams = std::vector<std::pair<std::string, std::string>>;

struct LoggedRequest {
    std::string scheme; // "http" or "https"
    std::string method;
    std::string path;
    QueryParams params; // decoded, in the order they arrived
    std::string userAgent;

    // The first value of a parameter, if it was sent.
    std::optional<std::string> Param(const std::string& name) const;
    bool Has(const std::string& name) const { return Param(name).has_value(); }
};

// Every request the fake servers saw, readable from the test thread.
class RequestLog {
public:
    void Add(LoggedRequest request);
    std::vector<LoggedRequest> All() const;
    std::vector<LoggedRequest> ForPath(const std::string& path) const;
    std::optional<LoggedRequest> LastForPath(const std::string& path) const;
    size_t CountForPath(const std::string& path) const { return ForPath(path).size(); }
    // Requests whose path starts with `prefix` ("/pictures/").
    size_t CountUnder(const std::string& prefix) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LoggedRequest> requests_;
};

// Splits and percent-decodes a query string ("a=1&b=x%20y"), keeping the order.
QueryParams ParseQueryInOrder(const std::string& query);

} // namespace fakes
