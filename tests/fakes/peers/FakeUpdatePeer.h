#pragma once

#include "FakeServerHost.h"

#include <mutex>
#include <string>
#include <vector>

namespace fakes {

// The maker's update service:
//   POST /appinfo/update                   {"AppUpdateInfo": "<the update file>"} (back service)
//   GET  <RemoteBaseDir>/App_Update.ini    the update file itself (plain file)
//   GET  /download/VyrentaFM_Setup.exe     a few bytes standing in for the setup program
// The update file is what SetUpdateIni gave (by default UpdateIni for version 1.0.0). A test
// switches what both update endpoints send with SetAnswer; a status such as 500 is a fault of
// the host (host.Faults()).
class FakeUpdatePeer : public FakePeer {
public:
    enum class Answer {
        UpdateFile, // the update file
        Html,       // a web page instead (an error page of a proxy)
        NotIni,     // text without a section
        Huge,       // the update file followed by 8 MiB of filler
        NoSection,  // the update file without its [Info_<platform>] section
    };

    static constexpr const char* cRemoteBaseDir = "/svc/upd/app/vyrentafm";

    FakeUpdatePeer();
    void Mount(httplib::Server& server) override;

    // An update file naming version as MajorVersion of [Info_<platform>]; the [Config] lines
    // (each "Key=Value") and further sections come first.
    static std::string UpdateIni(const std::string& platform, const std::string& version,
                                 const std::string& configAndSections = {});

    void SetUpdateIni(std::string text);
    void SetAnswer(Answer answer);
    // The bodies of every POST /appinfo/update, in arrival order.
    std::vector<std::string> PostedRequests() const;

private:
    std::string Body() const; // the update endpoints' text as the answer mode makes it

    mutable std::mutex mutex_;
    std::string ini_;
    Answer answer_ = Answer::UpdateFile;
    std::vector<std::string> posted_;
};

} // namespace fakes
