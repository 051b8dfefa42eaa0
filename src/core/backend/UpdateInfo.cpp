#include "core/backend/UpdateInfo.h"

#include "core/backend/BackendRequest.h"
#include "core/backend/FileDownload.h"
#include "core/config/BackendUrls.h"
#include "core/config/DM.h"
#include "core/config/IniFile.h"
#include "core/config/Settings.h"
#include "core/log/VyrDebug.h"
#include "core/util/VyrText.h"

#include <QDateTime>
#include <QFile>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>

namespace Backend {

namespace {

bool LooksLikeHtml(const QByteArray& bytes) {
    const QByteArray start = bytes.left(512).trimmed().toLower();
    return start.startsWith('<') || start.contains("<html") || start.contains("<!doctype");
}

bool LooksLikeVersion(const QString& text) {
    static const QRegularExpression version(
        QStringLiteral("^v?\\d{1,9}(\\.\\d{1,9}){0,5}([-+][0-9A-Za-z.]{1,20})?$"));
    return version.match(text).hasMatch();
}

bool WriteWhole(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner); // holds secrets
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

std::optional<TRemoteVersion> CheckUpdateIni(const QByteArray& bytes, const QString& platform,
                                             QString* reason) {
    auto refuse = [reason](const QString& why) {
        *reason = why;
        return std::nullopt;
    };
    if (bytes.size() > cMaxUpdateIniBytes)
        return refuse(QStringLiteral("larger than %1 bytes").arg(cMaxUpdateIniBytes));
    if (bytes.contains('\0'))
        return refuse(QStringLiteral("not a text file"));
    if (LooksLikeHtml(bytes))
        return refuse(QStringLiteral("an HTML page"));
    TIniFile ini;
    ini.LoadFromBytes(bytes);
    if (ini.Sections().isEmpty())
        return refuse(QStringLiteral("not an INI file"));
    const QString section = QStringLiteral("Info_") + platform;
    TRemoteVersion version;
    version.Major = ini.ReadString(section, QStringLiteral("MajorVersion"), {});
    version.Minor = ini.ReadString(section, QStringLiteral("MinorVersion"), {});
    version.DataDate = ini.ReadString(section, QStringLiteral("DataDate"), QStringLiteral("-2"));
    if (version.Major.isEmpty())
        return refuse(QStringLiteral("No RemotePrgVer found unter ") + section);
    if (!LooksLikeVersion(version.Major))
        return refuse(QStringLiteral("MajorVersion is no version"));
    return version;
}

bool TUpdateInfo::DownloadUpdateInfo() {
    const std::lock_guard running(FRunning);
    {
        QMutexLocker lock(&CfgLock());
        FDM.Err.clear();
    }
    FDM.CheckDir();
    QFile::remove(FDM.RemoteUpdFilename);
    const TAppCfg app = FSettings.App();
    {
        const std::lock_guard lock(FViaLock);
        FVia.clear();
    }
    if (FCancel->Cancelled() || !ServerPresent(app.Homepage))
        return false;
    QString via;
    if (app.UseBackApi && RequestUpdateInfo(app.BackApiURL))
        via = QStringLiteral("RequestUpdateInfo");
    else if (!FCancel->Cancelled() && DownloadPlainFile(InfoBaseURL(app) + app.RemoteIni))
        via = QStringLiteral("DownloadUpdateInfo");
    {
        const std::lock_guard lock(FViaLock);
        FVia = via;
    }
    const bool installed = !via.isEmpty();
    QFile::remove(FDM.RemoteUpdFilename);
    if (installed) {
        const QDateTime now = QDateTime::currentDateTime();
        FSettings.Update([now](TAppCfg& a, TUserCfg&) { a.LastUpdateCheck = now; });
    }
    return installed;
}

QString TUpdateInfo::InstalledVia() const {
    const std::lock_guard lock(FViaLock);
    return FVia;
}

bool TUpdateInfo::RequestUpdateInfo(const QString& backApiURL) {
    if (backApiURL.isEmpty())
        return false;
    const QString url = backApiURL + QStringLiteral("/appinfo/update");
    LogValue(&FDM, QStringLiteral("RequestUpdateInfo via "), url);
    const TBackendIdentity identity =
        FSettings.Read([](const TAppCfg& a, const TUserCfg& u) { return IdentityFrom(a, u); });
    const VyrUtil::THttpResult answer = PostJson(url, CommonMembers(identity), identity, FCancel);
    Log(&FDM, QStringLiteral("RestReq.Execute = ") + QString::number(answer.statusCode));
    if (!answer.transportOk) {
        LogValue(&FDM, QStringLiteral("!REST_RequestUpdateInfo failed - "), answer.errorText);
        return false;
    }
    const QString info =
        VyrUtil::JsonString(QString::fromUtf8(answer.body), QStringLiteral("AppUpdateInfo"));
    if (info.isEmpty()) {
        Log(&FDM, QStringLiteral("!REST_RequestUpdateInfo failed: no AppUpdateInfo"));
        return false;
    }
    Log(&FDM, QStringLiteral("saving new AppUpdateInfo"));
    const QByteArray bytes = info.toUtf8() + "\r\n";
    QString reason;
    const auto version = CheckUpdateIni(bytes, FDM.ThisPlatform, &reason);
    if (!version) {
        LogValue(&FDM, QStringLiteral("!REST_RequestUpdateInfo failed: "), reason);
        return false;
    }
    if (!WriteWhole(FDM.RemoteUpdFilename, bytes) || !Install(bytes, *version))
        return false;
    Log(&FDM, QStringLiteral("Ok, using new remote app_update.ini via FrontAPI"));
    return true;
}

bool TUpdateInfo::DownloadPlainFile(const QString& url) {
    TDownloadOptions options;
    options.UserAgent =
        FSettings.Read([](const TAppCfg& a, const TUserCfg&) { return a.Name + u'/' + a.Version; });
    options.MaxBytes = cMaxUpdateIniBytes;
    options.Cancel = FCancel;
    if (!VyrHTTP_Download(url, FDM.RemoteUpdFilename, options))
        return false;
    QFile file(FDM.RemoteUpdFilename);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(cMaxUpdateIniBytes + 1);
    QString reason;
    auto version = CheckUpdateIni(bytes, FDM.ThisPlatform, &reason);
    if (!version) {
        LogValue(&FDM, QStringLiteral("!DownloadUpdateInfo: the downloaded file is refused - "),
                 reason);
        return false;
    }
    version->DataDate = QStringLiteral("-2"); // the plain file's DataDate is not taken
    if (!Install(bytes, *version))
        return false;
    Log(&FDM, QStringLiteral("Ok, using new remote app_update.ini via HTTP"));
    return true;
}

bool TUpdateInfo::Install(const QByteArray& bytes, const TRemoteVersion& version) {
    if (!WriteWhole(FDM.LocalUpdFilename, bytes)) {
        LogValue(&FDM, QStringLiteral("$cannot install "), FDM.LocalUpdFilename);
        return false;
    }
    QFile::remove(FDM.RemoteUpdFilename);
    {
        QMutexLocker lock(&CfgLock());
        FDM.RemotePrgVer = version.Major;
        FDM.RemotePrgVerMinor = version.Minor;
        FDM.RemoteDataDate = version.DataDate;
    }
    LogValue(&FDM, QStringLiteral("RemotePrgVer = "), version.Major);
    LogValue(&FDM, QStringLiteral("RemotePrgVerMinor = "), version.Minor);
    FSettings.ReloadUpdateInfo();
    return true;
}

} // namespace Backend
