#pragma once

#include "FakeServerHost.h"

#include <mutex>
#include <string>

namespace fakes {

// The Discogs database search as a peer of the fake-services host. Every query finds one
// release whose year and cover follow from the query text, so any song title gets a year and
// a cover on the picture peer; a wrong key or secret gets 401 like the real service.
//   GET /database/search?q|query=..&key=..&secret=..
class FakeDiscogsPeer : public FakePeer {
public:
    FakeDiscogsPeer(std::string key, std::string secret);
    void Mount(httplib::Server& server) override;

    // Base address of the picture peer ("https://127.0.0.1:PORT"), known once the host runs.
    void SetPictureBase(const std::string& base);
    // The answer for a query: the search result document.
    std::string SearchBody(const std::string& query) const;

private:
    std::string key_;
    std::string secret_;
    mutable std::mutex mutex_;
    std::string pictureBase_;
};

} // namespace fakes
