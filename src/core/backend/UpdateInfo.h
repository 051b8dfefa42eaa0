#pragma once

#include "core/config/AppCfg.h"
#include "core/util/Http.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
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
// again (TSettings::Reload), and LastUpdateCheck is set and saved. Every step waits for its
// answer without blocking: the check is a chain of answers on this object's thread (the UI
// thread), from the homepage's probe to the installed file.
class TUpdateInfo final : public QObject {
public:
    using TDone = std::function<void(bool installed)>;

    TUpdateInfo(TDM& dm, TSettings& settings, QObject* parent = nullptr);

    // Starts a check and returns at once; done(installed) runs on this object's thread once it
    // ended, never after this object has gone. installed: new update information was installed;
    // the version it names is then in the module's RemotePrgVer (read it under CfgLock()). A
    // check asked while one runs starts after it, since both use the same download file.
    void DownloadUpdateInfo(TDone done);
    // How the latest check that installed something got it: "RequestUpdateInfo" (the back
    // service) or "DownloadUpdateInfo" (the plain file); empty when it installed nothing.
    QString InstalledVia() const { return FVia; }
    // Abandons a check in flight (the window closes); later checks fail at once.
    void Cancel() { FCancel->Cancel(); }

private:
    void StartCheck();
    void HomepageProbed(bool present);
    void RequestUpdateInfo();
    void BackServiceAnswered(const VyrUtil::THttpResult& answer);
    void DownloadPlainFile();
    void PlainFileDownloaded(bool ok);
    void Finish(const QString& via);
    bool Install(const QByteArray& bytes, const TRemoteVersion& version);

    TDM& FDM;
    TSettings& FSettings;
    std::deque<TDone> FWaiting; // the running check's done first
    bool FRunning = false;
    TAppCfg FApp; // the settings as the running check found them
    QString FVia;
    std::shared_ptr<VyrUtil::THttpCancel> FCancel = std::make_shared<VyrUtil::THttpCancel>();
};

} // namespace Backend
