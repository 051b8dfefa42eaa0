/*
 * Fetches a remote INI file, checks it and puts it in place of the local one. A check goes from
 * StartCheck through the homepage probe to the back service or the plain file, and ends in Finish,
 * which calls the oldest waiting callback and starts the next check. Both sources pass
 * CheckUpdateIni before Install replaces the local file. FApp, FVia and the file at
 * RemoteUpdFilename belong to the running check, which is why checks queue in FWaiting instead of
 * overlapping.
 */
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

// Catches a web page served in place of the file. The first 512 bytes are lowercased, so
// upper-case tags match too, and a leading angle bracket alone is enough, which refuses XML as
// well.
bool LooksLikeHtml(const QByteArray& bytes) {
    const QByteArray start = bytes.left(512).trimmed().toLower();
    return start.startsWith('<') || start.contains("<html") || start.contains("<!doctype");
}

// Takes an optional v, one to six numbers of up to nine digits and an optional suffix:
// v5.7.1-beta2 passes, 5..7 does not.
bool LooksLikeVersion(const QString& text) {
    static const QRegularExpression version(
        QStringLiteral("^v?\\d{1,9}(\\.\\d{1,9}){0,5}([-+][0-9A-Za-z.]{1,20})?$"));
    return version.match(text).hasMatch();
}

// QSaveFile writes to a temporary file that commit() renames over fileName, so a failed open,
// write or commit leaves the old file as it was.
bool WriteWhole(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner); // holds secrets
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

// The reason pointer must be valid, since a refusal writes through it; on success the string stays
// untouched. The tests on the raw bytes come first, so oversized or binary input does not reach
// the INI parser.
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
    // A missing DataDate does not refuse the file; it becomes "-2", the value PlainFileDownloaded
    // sets too.
    version.DataDate = ini.ReadString(section, QStringLiteral("DataDate"), QStringLiteral("-2"));
    if (version.Major.isEmpty())
        return refuse(QStringLiteral("No RemotePrgVer found unter ") + section);
    if (!LooksLikeVersion(version.Major))
        return refuse(QStringLiteral("MajorVersion is no version"));
    return version;
}

TUpdateInfo::TUpdateInfo(TDM& dm, TSettings& settings, QObject* parent)
    : QObject(parent), FDM(dm), FSettings(settings) {}

// The callback is queued before StartCheck because Finish takes it from the front of FWaiting.
// During a running check it just waits there for a check of its own.
void TUpdateInfo::DownloadUpdateInfo(TDone done) {
    FWaiting.push_back(std::move(done));
    if (!FRunning)
        StartCheck();
}

// Clears what the last check left behind. FApp is copied once, so the later steps agree on
// homepage, URLs and version even when the settings change while an answer is awaited.
void TUpdateInfo::StartCheck() {
    FRunning = true;
    {
        QMutexLocker lock(&CfgLock());
        FDM.Err.clear();
    }
    FDM.CheckDir();
    QFile::remove(FDM.RemoteUpdFilename);
    FApp = FSettings.App();
    FVia.clear();
    if (FCancel->Cancelled()) {
        // Ends on a later turn of the event loop, as a check that went out does.
        VyrUtil::PostToReceiver(this, [this] { Finish({}); });
        return;
    }
    ProbeServer(FApp.Homepage, this, [this](bool present) { HomepageProbed(present); });
}

// Without the homepage neither source is tried. An empty BackApiURL counts like UseBackApi being
// off.
void TUpdateInfo::HomepageProbed(bool present) {
    if (!present || FCancel->Cancelled())
        return Finish({});
    if (FApp.UseBackApi && !FApp.BackApiURL.isEmpty())
        return RequestUpdateInfo();
    DownloadPlainFile();
}

void TUpdateInfo::RequestUpdateInfo() {
    const QString url = FApp.BackApiURL + QStringLiteral("/appinfo/update");
    LogValue(&FDM, QStringLiteral("RequestUpdateInfo via "), url);
    const TBackendIdentity identity =
        FSettings.Read([](const TAppCfg& a, const TUserCfg& u) { return IdentityFrom(a, u); });
    PostJson(
        url, CommonMembers(identity), identity, this,
        [this](const VyrUtil::THttpResult& answer) { BackServiceAnswered(answer); }, FCancel);
}

// A failure here leads to the plain file, so the check itself fails only when it was cancelled or
// that file fails too. The status code is just logged: what counts is a working transport and a
// usable AppUpdateInfo in the JSON.
void TUpdateInfo::BackServiceAnswered(const VyrUtil::THttpResult& answer) {
    const auto fallBack = [this] {
        if (FCancel->Cancelled())
            return Finish({});
        DownloadPlainFile();
    };
    Log(&FDM, QStringLiteral("RestReq.Execute = ") + QString::number(answer.statusCode));
    if (!answer.transportOk) {
        LogValue(&FDM, QStringLiteral("!REST_RequestUpdateInfo failed - "), answer.errorText);
        return fallBack();
    }
    const QString info =
        VyrUtil::JsonString(QString::fromUtf8(answer.body), QStringLiteral("AppUpdateInfo"));
    if (info.isEmpty()) {
        Log(&FDM, QStringLiteral("!REST_RequestUpdateInfo failed: no AppUpdateInfo"));
        return fallBack();
    }
    Log(&FDM, QStringLiteral("saving new AppUpdateInfo"));
    const QByteArray bytes = info.toUtf8() + "\r\n";
    QString reason;
    const auto version = CheckUpdateIni(bytes, FDM.ThisPlatform, &reason);
    if (!version) {
        LogValue(&FDM, QStringLiteral("!REST_RequestUpdateInfo failed: "), reason);
        return fallBack();
    }
    if (!WriteWhole(FDM.RemoteUpdFilename, bytes) || !Install(bytes, *version))
        return fallBack();
    Log(&FDM, QStringLiteral("Ok, using new remote app_update.ini via FrontAPI"));
    Finish(QStringLiteral("RequestUpdateInfo"));
}

void TUpdateInfo::DownloadPlainFile() {
    TDownloadOptions options;
    options.UserAgent = FApp.Name + u'/' + FApp.Version;
    options.MaxBytes = cMaxUpdateIniBytes;
    options.Cancel = FCancel;
    VyrHTTP_Download(InfoBaseURL(FApp) + FApp.RemoteIni, FDM.RemoteUpdFilename, options, this,
                     [this](bool ok) { PlainFileDownloaded(ok); });
}

void TUpdateInfo::PlainFileDownloaded(bool ok) {
    if (!ok)
        return Finish({});
    QFile file(FDM.RemoteUpdFilename);
    if (!file.open(QIODevice::ReadOnly))
        return Finish({});
    // One byte past the limit is enough: a larger file yields 1048577 bytes, which CheckUpdateIni
    // refuses, without being read whole.
    const QByteArray bytes = file.read(cMaxUpdateIniBytes + 1);
    file.close();
    QString reason;
    auto version = CheckUpdateIni(bytes, FDM.ThisPlatform, &reason);
    if (!version) {
        LogValue(&FDM, QStringLiteral("!DownloadUpdateInfo: the downloaded file is refused - "),
                 reason);
        return Finish({});
    }
    version->DataDate = QStringLiteral("-2"); // the plain file's DataDate is not taken
    if (!Install(bytes, *version))
        return Finish({});
    Log(&FDM, QStringLiteral("Ok, using new remote app_update.ini via HTTP"));
    Finish(QStringLiteral("DownloadUpdateInfo"));
}

// A check must come here exactly once, with FWaiting not empty, as one callback is taken off it.
// An empty via means nothing was installed, and LastUpdateCheck then keeps its value.
void TUpdateInfo::Finish(const QString& via) {
    FVia = via;
    QFile::remove(FDM.RemoteUpdFilename);
    const bool installed = !via.isEmpty();
    if (installed) {
        const QDateTime now = QDateTime::currentDateTime();
        FSettings.Update([now](TAppCfg& a, TUserCfg&) { a.LastUpdateCheck = now; });
    }
    // The callback is moved out and FRunning cleared before it runs, so it may call
    // DownloadUpdateInfo itself. StartCheck has then set FRunning again, and the test after the
    // callback starts no second check.
    TDone done = std::move(FWaiting.front());
    FWaiting.pop_front();
    FRunning = false;
    if (done)
        done(installed);
    if (!FRunning && !FWaiting.empty())
        StartCheck();
}

// The file is replaced first, so a failed write leaves the version fields in FDM and the settings
// unchanged. ReloadUpdateInfo comes last, when the new file is in place.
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
