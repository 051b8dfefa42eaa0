#pragma once

#include "FakeServerHost.h"

#include <string>

namespace fakes {

// Station pictures and covers, drawn on request:
//   GET /pictures/<name>.png | .jpg   a 300 x 300 picture whose colours follow from <name>
// Names are letters, digits, "-" and "_" only.
class FakePicturePeer : public FakePeer {
public:
    void Mount(httplib::Server& server) override;

    // The encoded picture for a name and format ("png" or "jpg").
    static std::string Picture(const std::string& name, const std::string& format);
};

} // namespace fakes
