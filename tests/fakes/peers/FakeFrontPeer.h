#pragma once

#include "FakeFrontAccount.h"
#include "FakeServerHost.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace fakes {

// The maker's front service:
//   POST /song        registers a song (JSON body) and answers {"SongID":"..."}
//   GET  /song/<id>   a small page naming the registered song
//   the listener's account (FakeFrontAccount): sign-up, login, configuration, uploads
// A test can replace the answer to POST /song with a canned status and body.
class FakeFrontPeer : public FakePeer {
public:
    void Mount(httplib::Server& server) override;

    // Every later POST /song gets this status and body instead of a registration.
    void SetAnswer(int status, std::string body);
    // The bodies of every POST /song, in arrival order.
    std::vector<std::string> PostedSongs() const;
    FakeFrontAccount& Account() { return account_; }

private:
    struct CannedAnswer {
        int status = 200;
        std::string body;
    };
    void Register(const std::string& body, httplib::Response& res);

    FakeFrontAccount account_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> songs_; // id -> song title
    std::vector<std::string> posted_;
    std::optional<CannedAnswer> canned_;
    int next_ = 1;
};

} // namespace fakes
