#pragma once

#include "FakeServerHost.h"
#include "RadioBrowserData.h"

#include <map>
#include <mutex>
#include <string>

namespace fakes {

struct FakeAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

// The Radio Browser API under /json/: stats, stations/search, tags, countries, languages and
// url/{uuid}, with the service's matching rules (see Search).
class FakeRadioBrowser : public FakePeer {
public:
    explicit FakeRadioBrowser(RadioBrowserData data);
    void Mount(httplib::Server& server) override;

    // The service has answered counts as text and "ok" as a text at times; clients must cope.
    void SetNumbersAsText(bool on);
    // The "status" member of /json/stats ("OK" normally).
    void SetStatsStatus(const std::string& status);
    int ClickCount(const std::string& uuid) const;
    size_t StationCount() const;

    // The answers without HTTP, for tests of the rules themselves. Parameters: a name ->
    // value map (the last value of a repeated parameter).
    using Params = std::map<std::string, std::string>;
    FakeAnswer Stats() const;
    FakeAnswer Search(const Params& params) const;
    FakeAnswer Tags(const Params& params) const;
    FakeAnswer Countries(const Params& params) const;
    FakeAnswer Languages(const Params& params) const;
    FakeAnswer Click(const std::string& uuid);

private:
    FakeAnswer CountList(std::vector<CountRow> rows, const char* codeKey,
                         const Params& params) const;

    mutable std::mutex mutex_;
    RadioBrowserData data_;
    // Counts never change while serving (clicks do not move them): computed once.
    std::vector<CountRow> countries_, languages_, tags_;
    long long broken_ = 0;
    bool numbersAsText_ = false;
    std::string statsStatus_ = "OK";
};

} // namespace fakes
