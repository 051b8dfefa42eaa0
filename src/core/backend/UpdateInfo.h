#pragma once

#include "core/util/BlockingHttp.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>

class TDM;
class TSettings;

namespace Backend {

// What an update file says about one platform ([Info_<platform>]).
struct TRemoteVersion {
    QString Major;    // MajorVersion: the newest version
    QString Minor;    // MinorVersion: logged only
    QString DataDate; // DataDate
};

// An update file is a few kilobytes; anything much larger is no update file.
constexpr qint64 cMaxUpdateIniBytes = 1 << 20;

// Checks downloaded bytes before they may replace app_update.ini: at most cMaxUpdateIniBytes,
// text without NUL bytes, no HTML page, INI sections, and [Info_<platform>] MajorVersion in
// the form of a version. Empty (and reason set) for anything else.
std::optional<TRemoteVersion> CheckUpdateIni(const QByteArray& bytes, const QString& platform,
                                             QString* reason);

// Fetches the update information from the maker's backend and installs it as app_update.ini:
// the back service's "/appinfo/update" when UseBackApi is set, else (or when that gives
// nothing usable) the plain file InfoBaseURL + RemoteIni. Only a file that passed
// CheckUpdateIni replaces the installed one, in one rename; the configuration is then read
// again (TSettings::Reload), and LastUpdateCheck is set and saved. Runs on a worker.
class TUpdateInfo {
public:
    TUpdateInfo(TDM& dm, TSettings& settings) : FDM(dm), FSettings(settings) {}

    // True when new update information was installed. The version it names is then in the
    // module's RemotePrgVer (read it under CfgLock()). Checks from two workers run one after
    // the other, since both use the same download file.
    bool DownloadUpdateInfo();
    // How the latest check that installed something got it: "RequestUpdateInfo" (the back
    // service) or "DownloadUpdateInfo" (the plain file); empty when it installed nothing.
    QString InstalledVia() const;
    // Abandons a check in flight (the window closes); later checks fail at once.
    void Cancel() { FCancel->Cancel(); }

private:
    bool RequestUpdateInfo(const QString& backApiURL);
    bool DownloadPlainFile(const QString& url);
    bool Install(const QByteArray& bytes, const TRemoteVersion& version);

    TDM& FDM;
    TSettings& FSettings;
    std::mutex FRunning;
    mutable std::mutex FViaLock;
    QString FVia;
    std::shared_ptr<VyrUtil::THttpCancel> FCancel = std::make_shared<VyrUtil::THttpCancel>();
};

} // namespace Backend
