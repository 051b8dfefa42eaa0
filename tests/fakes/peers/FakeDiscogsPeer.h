#pragma once

#include "FakeServerHost.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace fakes {

// The Discogs database search as a peer of the fake-services host. Every query finds one
// release whose year and cover follow from the query text, so any song title gets a year and
// a cover on the picture peer; a wrong key or secret gets 401 like the real service. A test can
// set the results of a query (matched without regard to case) instead; error answers and
// slowness are faults of the host.
//   GET /database/search?q|query=..&key=..&secret=..
class FakeDiscogsPeer : public FakePeer {
public:
    struct Result {
        std::string title;
        std::string year;
        long id = 0;
        std::string thumb; // "{pictures}" is replaced by the picture base
        std::string uri;
    };

    FakeDiscogsPeer(std::string key, std::string secret);
    void Mount(httplib::Server& server) override;

    // The results for a query from now on (an empty list: found nothing).
    void SetAnswer(const std::string& query, std::vector<Result> results);

    // While not empty, every search is refused with 429 "Too Many Requests" and this
    // Retry-After value, as the service answers a client that asks too often.
    void SetRetryAfter(const std::string& value);

    // Base address of the picture peer ("https://127.0.0.1:PORT"), known once the host runs.
    void SetPictureBase(const std::string& base);
    // The answer for a query: the search result document.
    std::string SearchBody(const std::string& query) const;

private:
    std::string PictureBase() const;
    std::optional<std::vector<Result>> CannedResults(const std::string& query) const;
    std::string CannedBody(const std::vector<Result>& results) const;

    std::string key_;
    std::string secret_;
    mutable std::mutex mutex_;
    std::string pictureBase_;
    std::string retryAfter_;
    std::map<std::string, std::vector<Result>> canned_; // lower-case query -> results
};

} // namespace fakes
