#pragma once

#include "FakeServerHost.h"

#include <string>

namespace fakes {

// Station pictures and covers, drawn on request:
//   GET /pictures/<w>x<h>.png | .jpg  a plain picture of that size (at most 9999 x 9999)
//   GET /pictures/bomb.png            a tiny file that declares an 8000 x 8000 picture
//   GET /pictures/garbage.jpg         bytes that are no picture
//   GET /pictures/<name>.png | .jpg   a 300 x 300 picture whose colours follow from <name>
// Names are letters, digits, "-" and "_" only.
class FakePicturePeer : public FakePeer {
public:
    void Mount(httplib::Server& server) override;

    // The encoded picture for a name and format ("png" or "jpg").
    static std::string Picture(const std::string& name, const std::string& format);
};

} // namespace fakes
