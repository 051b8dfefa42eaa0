#include "core/backend/FileDownload.h"

#include "core/log/VyrDebug.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>

namespace Backend {

namespace {
const LogSender kSender{"DM"};
} // namespace

bool VyrHTTP_Download(const QString& url, const QString& destFile,
                      const TDownloadOptions& options) {
    const QUrl address(url);
    LogValue(kSender, QStringLiteral("HTTP Download ") + destFile + QStringLiteral(" from "),
             address.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
    if (!QDir().mkpath(QFileInfo(destFile).absolutePath())) {
        LogValue(kSender, QStringLiteral("!HTTP Download: cannot create the folder of "), destFile);
        return false;
    }
    // QSaveFile writes beside destFile and renames only on commit; without a commit the
    // temporary file goes and destFile stays.
    QSaveFile file(destFile);
    if (!file.open(QIODevice::WriteOnly)) {
        LogValue(kSender, QStringLiteral("!HTTP Download: cannot write "), file.errorString());
        return false;
    }
    // Downloads land in the listener's own folders (update information with its keys).
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    VyrUtil::THttpRequest call;
    call.url = address;
    call.userAgent = options.UserAgent.toUtf8();
    call.timeouts = VyrUtil::THttpTimeouts{options.ConnectMs, options.ReadMs, options.TotalMs};
    call.maxBodyBytes = options.MaxBytes;
    call.cancel = options.Cancel;
    call.sink = [&file](const QByteArray& chunk) { return file.write(chunk) == chunk.size(); };
    int lastPercent = -1;
    call.progress = [&options, &lastPercent](qint64 received, qint64 total) {
        if (!options.Progress || total <= 0)
            return;
        const int percent = static_cast<int>(std::min<qint64>(100, received * 100 / total));
        if (percent != lastPercent)
            options.Progress(lastPercent = percent);
    };
    const VyrUtil::THttpResult result = VyrUtil::BlockingHttp(call);
    Log(kSender, QStringLiteral("StatusCode = ") + QString::number(result.statusCode));
    if (!result.Ok()) {
        if (!result.transportOk)
            LogValue(kSender, QStringLiteral("!HTTP Download failed: "), result.errorText);
        file.cancelWriting();
        return false;
    }
    // None of the files fetched here is ever empty. An answer without a single byte is a
    // connection the server dropped: the network library sometimes reports such a cut-off as a
    // complete answer.
    if (file.size() == 0) {
        Log(kSender, QStringLiteral("!HTTP Download: empty answer"));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        LogValue(kSender, QStringLiteral("!HTTP Download: cannot complete "), file.errorString());
        return false;
    }
    return true;
}

} // namespace Backend
