/*
 * Fetches station pictures for entries of the form uuid:address and stores them as uuid.jpg in the
 * cache folder. Download queues the entries, StartNext keeps up to cParallel transfers running,
 * and Finished sorts each ended transfer into too big, failed, cut short or ready for Process.
 * Process checks and saves the picture on a pool thread, then announces it from this object's
 * thread. The queue, the running transfers and the processing counter are touched only on this
 * object's thread, so they need no lock; pool tasks work on copies. Idle is emitted when all three
 * are empty.
 */
#include "core/thumbs/ThumbnailDownloader.h"

#include "core/log/VyrDebug.h"
#include "core/store/StoreLists.h"
#include "core/store/TDMUser.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtConcurrent>

namespace {

constexpr int cUuidLength = 36;
constexpr int cMaxUrlLength = 1024;
constexpr int cMaxRedirects = 5;

// The text becomes a file name in Process, so slashes and dots must not pass. Where the dashes
// stand is not checked.
bool IsStationUuid(const QString& text) {
    static const QRegularExpression uuid(QStringLiteral("^[0-9A-Fa-f-]{36}$"));
    return uuid.match(text).hasMatch();
}

// Runs on a pool thread: the database may be slow, and the UI thread never waits for it.
void SaveResult(const std::function<std::shared_ptr<TDMUser>()>& db, const QString& uuid,
                const QString& url, TSlotResult result) {
    // The shared pointer keeps the database alive until the row is written. Without a provider or
    // a database the result is dropped.
    const std::shared_ptr<TDMUser> user = db ? db() : nullptr;
    if (user)
        Store::StationImages::SaveResult(*user, uuid, url, static_cast<int>(result));
}

// QSaveFile writes to a temporary file and replaces the target in commit, so a failed save leaves
// an earlier picture untouched.
bool SaveJpeg(const QImage& picture, const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!picture.save(&file, "JPG"))
        return false;
    return file.commit();
}

} // namespace

std::optional<TThumbnailRequest> ParseThumbnailEntry(const QString& entry) {
    // The colon must stand at index 36 with at least one character after it, so 38 characters is
    // the shortest entry that goes on. The length is tested first because at() needs a valid
    // index.
    if (entry.size() <= cUuidLength + 1 || entry.at(cUuidLength) != QLatin1Char(':'))
        return std::nullopt;
    const QString uuid = entry.left(cUuidLength);
    if (!IsStationUuid(uuid))
        return std::nullopt;
    const QUrl url(entry.mid(cUuidLength + 1, cMaxUrlLength).trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return TThumbnailRequest{uuid, url};
}

TThumbnailDownloader::TThumbnailDownloader(QString cacheFolder,
                                           std::function<std::shared_ptr<TDMUser>()> db,
                                           QObject* parent)
    : QObject(parent), FCacheFolder(std::move(cacheFolder)), FDb(std::move(db)),
      FNet(new QNetworkAccessManager(this)) {
    setObjectName(QStringLiteral("ThumbnailDownloader"));
    // Redirects from http to https are followed, but one from https down to http ends the transfer
    // with an error.
    FNet->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    FNet->setTransferTimeout(cTimeoutMs);
}

TThumbnailDownloader::~TThumbnailDownloader() {
    Cancel();
}

void TThumbnailDownloader::Download(const QStringList& batch) {
    Log(this, QStringLiteral("DownloadThumbnails"));
    // Holds the stations waiting or loading, and grows with the batch, so a station listed twice
    // is fetched once. Pictures already on the pool are not in it.
    QSet<QString> known;
    for (const TThumbnailRequest& r : std::as_const(FWaiting))
        known.insert(r.Uuid);
    for (const TTransfer& t : std::as_const(FLoading))
        known.insert(t.Request.Uuid);
    for (const QString& entry : batch) {
        std::optional<TThumbnailRequest> request = ParseThumbnailEntry(entry);
        if (!request) {
            LogValue(this, QStringLiteral("!thumbnail entry refused"), entry.left(80));
            continue;
        }
        if (known.contains(request->Uuid))
            continue;
        known.insert(request->Uuid);
        FWaiting.append(*request);
    }
    StartNext();
    // Needed when nothing was queued: a batch of refused entries still leads to Idle, emitted
    // before Download returns.
    Done();
}

void TThumbnailDownloader::Cancel() {
    FWaiting.clear();
    const auto replies = FLoading.keys();
    // The list is emptied and the signals are disconnected before abort, because abort emits
    // finished at once and would otherwise run Finished in the middle of the loop. Pool tasks
    // already started carry on.
    FLoading.clear();
    for (QNetworkReply* reply : replies) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void TThumbnailDownloader::StartNext() {
    while (FLoading.size() < cParallel && !FWaiting.isEmpty()) {
        TThumbnailRequest request = FWaiting.takeFirst();
        // Original keeps the address as given, while Request.Url may change to https below.
        TTransfer transfer{request, request.Url};
        // Pictures are asked for over TLS first; the address as given is the fallback.
        if (request.Url.scheme().toLower() == QLatin1String("http"))
            transfer.Request.Url.setScheme(QStringLiteral("https"));
        Start(std::move(transfer));
    }
}

void TThumbnailDownloader::Start(TTransfer transfer) {
    QNetworkRequest request(transfer.Request.Url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Mozilla/5.0"));
    request.setMaximumRedirectsAllowed(cMaxRedirects);
    QNetworkReply* reply = FNet->get(request);
    FLoading.insert(reply, std::move(transfer));
    const qint64 cap = FLimits.MaxBytes;
    // The cap holds for the bytes that arrive, whatever length the server announced.
    connect(
        reply, &QNetworkReply::downloadProgress, this,
        [this, reply, cap](qint64 received, qint64 total) {
            // An unknown length arrives as -1 and passes, so then only the received bytes count.
            // With a cap of 250000, an announced 300000 aborts at the first progress signal. A cap
            // of zero or less turns this test off.
            if (cap <= 0 || (received <= cap && total <= cap))
                return;
            auto it = FLoading.find(reply);
            if (it == FLoading.end() || it->TooBig)
                return;
            LogValue(
                this, QStringLiteral("$Abort RequestReceiveData"),
                QStringLiteral("ContentLength %1 > %2").arg(std::max(received, total)).arg(cap));
            // Set before abort, which runs Finished at once; that reads the flag and erases the
            // entry, so the iterator must not be used afterwards.
            it->TooBig = true;
            reply->abort();
        });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { Finished(reply); });
}

void TThumbnailDownloader::Finished(QNetworkReply* reply) {
    reply->deleteLater();
    auto it = FLoading.find(reply);
    if (it == FLoading.end())
        return;
    TTransfer transfer = *it;
    // Erasing frees the slot before a retry or StartNext fills it, which keeps the number of
    // transfers within cParallel.
    FLoading.erase(it);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Tested first, since the abort also leaves an error on the reply.
    if (transfer.TooBig) {
        Record(transfer, TSlotResult::srImageTooBig);
    } else if (reply->error() != QNetworkReply::NoError && !status.isValid()) {
        Failed(std::move(transfer), reply->errorString());
    } else {
        const QByteArray body = reply->readAll();
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        // A body of 6000 bytes with 10000 announced is cut short, as is one whose connection broke
        // after a good status. A complete 404 page is not; Process judges it by content.
        const bool cutShort = (announced.isValid() && body.size() < announced.toLongLong()) ||
                              (reply->error() != QNetworkReply::NoError && status.toInt() < 400);
        if (cutShort)
            Record(transfer, TSlotResult::srInvalidImage);
        else
            Process(transfer, body);
    }
    StartNext();
    Done();
}

void TThumbnailDownloader::Failed(TTransfer transfer, const QString& error) {
    LogValue(this, QStringLiteral("$RequestError URL = ") + transfer.Request.Url.toString(), error);
    const bool upgraded = transfer.Original.scheme().toLower() == QLatin1String("http");
    // Only an address given as http has a fallback, and Retrying limits it to one more attempt. If
    // that fails too, srErrorDownload is recorded; a failed https address is only logged.
    if (!transfer.Retrying && upgraded) {
        transfer.Retrying = true;
        transfer.Request.Url = transfer.Original;
        LogValue(this, QStringLiteral("retrying with HTTP url"), transfer.Original.toString());
        Start(std::move(transfer));
        return;
    }
    if (transfer.Retrying)
        Record(transfer, TSlotResult::srErrorDownload);
}

// Nobody waits for this task and FProcessing does not count it, so Idle may come before the row is
// written. The stored address is the one last requested, which can be the https form.
void TThumbnailDownloader::Record(const TTransfer& transfer, TSlotResult result) {
    (void)QtConcurrent::run(SaveResult, FDb, transfer.Request.Uuid, transfer.Request.Url.toString(),
                            result);
}

void TThumbnailDownloader::Process(const TTransfer& transfer, const QByteArray& body) {
    // Raised before Finished calls Done, or Idle would be emitted while this picture is still
    // being worked on.
    ++FProcessing;
    const QString uuid = transfer.Request.Uuid;
    const QString url = transfer.Request.Url.toString();
    const QString path = QDir(FCacheFolder).filePath(uuid + QStringLiteral(".jpg"));
    auto task = [body, uuid, url, path, limits = FLimits, db = FDb]() -> QImage {
        const TPictureCheck check = CheckPicture(body, limits);
        // A good bitmap writes no row here. An SVG that was drawn is recorded as srInvalidImage,
        // yet is still saved and shown.
        if (check.Result != TSlotResult::srOk || check.FromSvg)
            SaveResult(db, uuid, url, check.FromSvg ? TSlotResult::srInvalidImage : check.Result);
        if (check.Result != TSlotResult::srOk)
            return {};
        if (!SaveJpeg(check.Picture, path)) {
            LogValue(LogSender{"TSlot"}, QStringLiteral("$Error saving resized"), uuid);
            return {};
        }
        return check.Picture;
    };
    auto* watcher = new QFutureWatcher<QImage>(this);
    // Connected before setFuture, so that even a task that ends at once is noticed. The handler
    // runs on this object's thread, and a null picture means there is nothing to announce.
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, uuid] {
        --FProcessing;
        const QImage picture = watcher->result();
        watcher->deleteLater();
        if (!picture.isNull())
            Q_EMIT ThumbnailReady(uuid, picture);
        Done();
    });
    watcher->setFuture(QtConcurrent::run(std::move(task)));
}

// Idle can be emitted repeatedly, for example by each empty batch, so receivers must not take it
// as a single event.
void TThumbnailDownloader::Done() {
    if (FWaiting.isEmpty() && FLoading.isEmpty() && FProcessing == 0)
        Q_EMIT Idle();
}
