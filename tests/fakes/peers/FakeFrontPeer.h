#pragma once

#include "FakeServerHost.h"

#include <map>
#include <mutex>
#include <string>

namespace fakes {

// The maker's front service as far as song sharing goes:
//   POST /song        registers a song (JSON body) and answers {"SongID":"..."}
//   GET  /song/<id>   a small page naming the registered song
class FakeFrontPeer : public FakePeer {
public:
    void Mount(httplib::Server& server) override;

private:
    std::mutex mutex_;
    std::map<std::string, std::string> songs_; // id -> song title
    int next_ = 1;
};

} // namespace fakes
