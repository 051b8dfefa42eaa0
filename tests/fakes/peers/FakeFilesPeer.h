#pragma once

#include "FakeServerHost.h"

#include <string>

namespace fakes {

// Files of one folder (playlists for stations that are only known through a playlist):
//   GET /files/<name>   the file <folder>/<name>; the type follows from the extension
// Names are plain file names: no folders, no "..".
class FakeFilesPeer : public FakePeer {
public:
    explicit FakeFilesPeer(std::string folder);
    void Mount(httplib::Server& server) override;

    static std::string ContentType(const std::string& name);

private:
    std::string folder_;
};

} // namespace fakes
