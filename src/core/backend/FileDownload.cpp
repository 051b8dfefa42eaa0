#include "core/backend/FileDownload.h"

#include "core/log/VyrDebug.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>

namespace Backend {

namespace {
const LogSender kSender{"DM"};

// The file as the network thread writes it: the download that owns the file lets go of it
// under the lock, so a download abandoned mid-transfer is never written after it has gone.
struct TSinkTarget {
    QMutex Lock;
    QSaveFile* File = nullptr;

    bool Write(const QByteArray& chunk) {
        QMutexLocker lock(&Lock);
        return File && File->write(chunk) == chunk.size();
    }
    void Release() {
        QMutexLocker lock(&Lock);
        File = nullptr;
    }
};

// One download: a child of the receiver, so it goes with it; without a commit its temporary
// file goes too and the destination stays as it was.
class TDownloadJob final : public QObject {
public:
    TDownloadJob(const QString& destFile, QObject* parent)
        : QObject(parent), File(destFile), Target(std::make_shared<TSinkTarget>()) {
        Target->File = &File;
    }
    ~TDownloadJob() override { Target->Release(); }

    bool Open() {
        if (!File.open(QIODevice::WriteOnly)) {
            LogValue(kSender, QStringLiteral("!HTTP Download: cannot write "), File.errorString());
            return false;
        }
        // Downloads land in the listener's own folders (update information with its keys).
        File.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return true;
    }

    bool Complete(const VyrUtil::THttpResult& result) {
        Target->Release(); // the transfer has ended: the file is this thread's again
        Log(kSender, QStringLiteral("StatusCode = ") + QString::number(result.statusCode));
        if (!result.Ok()) {
            if (!result.transportOk)
                LogValue(kSender, QStringLiteral("!HTTP Download failed: "), result.errorText);
            File.cancelWriting();
            return false;
        }
        // None of the files fetched here is ever empty. An answer without a single byte is a
        // connection the server dropped: the network library sometimes reports such a cut-off
        // as a complete answer.
        if (File.size() == 0) {
            Log(kSender, QStringLiteral("!HTTP Download: empty answer"));
            File.cancelWriting();
            return false;
        }
        if (!File.commit()) {
            LogValue(kSender, QStringLiteral("!HTTP Download: cannot complete "),
                     File.errorString());
            return false;
        }
        return true;
    }

    QSaveFile File;
    std::shared_ptr<TSinkTarget> Target;
};

std::function<void(qint64, qint64)> PercentProgress(std::function<void(int)> report) {
    if (!report)
        return {};
    auto lastPercent = std::make_shared<int>(-1);
    return [report = std::move(report), lastPercent](qint64 received, qint64 total) {
        if (total <= 0)
            return;
        const int percent = static_cast<int>(std::min<qint64>(100, received * 100 / total));
        if (percent != *lastPercent)
            report(*lastPercent = percent);
    };
}

} // namespace

void VyrHTTP_Download(const QString& url, const QString& destFile, const TDownloadOptions& options,
                      QObject* receiver, std::function<void(bool ok)> done) {
    const QUrl address(url);
    LogValue(kSender, QStringLiteral("HTTP Download ") + destFile + QStringLiteral(" from "),
             address.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
    auto fail = [receiver, &done] {
        VyrUtil::PostToReceiver(receiver, [done = std::move(done)] { done(false); });
    };
    if (!QDir().mkpath(QFileInfo(destFile).absolutePath())) {
        LogValue(kSender, QStringLiteral("!HTTP Download: cannot create the folder of "), destFile);
        return fail();
    }
    auto* job = new TDownloadJob(destFile, receiver);
    if (!job->Open()) {
        delete job;
        return fail();
    }
    VyrUtil::THttpRequest call;
    call.url = address;
    call.userAgent = options.UserAgent.toUtf8();
    call.timeouts = VyrUtil::THttpTimeouts{options.ConnectMs, options.ReadMs, options.TotalMs};
    call.maxBodyBytes = options.MaxBytes;
    call.cancel = options.Cancel;
    call.sink = [target = job->Target](const QByteArray& chunk) { return target->Write(chunk); };
    call.progress = PercentProgress(options.Progress);
    VyrUtil::THttpClient::Shared().Send(
        std::move(call), job, [job, done = std::move(done)](const VyrUtil::THttpResult& result) {
            const bool ok = job->Complete(result);
            job->deleteLater();
            done(ok);
        });
}

} // namespace Backend
