#pragma once

#include "FakeServerHost.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace fakes {

// The maker's Christmas offer files:
//   GET /svc/upd/hint/xmas/santa.json   a Lottie animation (by default a small one named
//                                       "fake-santa")
//   GET /svc/upd/hint/xmas/xmas.sfm     a station list "XMAS Stations" with the given stations
// Missing or garbled files are faults of the host (status 404, garbage); a body of another
// kind (not JSON, too large) is set with SetAnimation.
class FakeHintPeer : public FakePeer {
public:
    using Station = std::pair<std::string, std::string>; // name, stream address

    explicit FakeHintPeer(std::vector<Station> stations);
    void Mount(httplib::Server& server) override;

    void SetAnimation(std::string body);

    static std::string DefaultAnimation();
    // A JSON document of about 3 MiB: larger than any hint animation may be.
    static std::string HugeAnimation();
    static std::string StationList(const std::string& category,
                                   const std::vector<Station>& stations);

    // The stations of a JSON file (an array of objects with "name" and "url"), as the demo's
    // extra stations are given; false with a reason when the file cannot be used.
    static bool LoadStations(const std::string& path, std::vector<Station>& out,
                             std::string& error);
    // Two stations on a refused local port, for a run without a list of its own.
    static std::vector<Station> PlaceholderStations();

    static constexpr const char* kCategory = "XMAS Stations";

private:
    std::mutex mutex_;
    std::string animation_;
    std::string stationList_;
};

} // namespace fakes
