// The Christmas offer's files: fetched on a worker with a size cap, checked, and replaced by
// the installed ones (and, for the animation, by the bundled one) when they are unusable.
#include "app/HintFiles.h"

#include "core/log/VyrDebug.h"
#include "core/stationlist/StationListFile.h"
#include "core/util/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const LogSender kSender{"THintFiles"};
// Handed to the HTTP client's transfer timeouts for each of the two downloads.
constexpr int kTransferMs = 5000;
const QString kBundledAnimation = QStringLiteral(":/hint/snow.json");

// Reads at most maxBytes; a larger file counts as unreadable.
QByteArray ReadCapped(const QString& path, qint64 maxBytes, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("not found");
        return {};
    }
    // The size is checked before reading, so an oversized file is refused as a whole instead of
    // being cut off at the cap and parsed as a fragment. A file of exactly maxBytes still passes.
    if (file.size() > maxBytes) {
        error = QStringLiteral("larger than %1 bytes").arg(maxBytes);
        return {};
    }
    return file.read(maxBytes);
}

// Returns the load whether it succeeded or not, so callers must test Ok(); the second argument
// serves only the log.
TLottieLoad AnimationFrom(const QByteArray& bytes, const QString& where) {
    TLottieLoad load = LoadLottie(bytes);
    if (!load.Ok())
        LogValue(kSender, QStringLiteral("!Hint animation refused: ") + load.Error + " ", where);
    return load;
}

// Tries the download, the installed file and the bundled one in turn. Each attempt overwrites
// files.Animation, so a refused load does not survive into the next stage, and AnimationSource is
// set only where the search ends.
void FindAnimation(const TXmasSources& s, const THintDownload& fetched, TXmasFiles& files) {
    QString error;
    if (!fetched.Error.isEmpty())
        LogValue(kSender, QStringLiteral("!Hint animation download failed: ") + fetched.Error + " ",
                 VyrUtil::MaskedUrl(QUrl(s.ImgURL), {}));
    else if ((files.Animation = AnimationFrom(fetched.Body, s.ImgURL)).Ok()) {
        files.AnimationSource = QStringLiteral("download");
        return;
    }
    const QString installed = InstalledHintFile(s.InstalledFolder, s.ImgURL);
    if (!installed.isEmpty() && QFileInfo::exists(installed)) {
        const QByteArray bytes = ReadCapped(installed, kMaxLottieBytes, error);
        if ((files.Animation = AnimationFrom(bytes, installed)).Ok()) {
            files.AnimationSource = QStringLiteral("install");
            return;
        }
        LogValue(kSender, QStringLiteral("!load from install failed "), installed);
    } else {
        LogValue(kSender, QStringLiteral("!File from install not found "), installed);
    }
    // The end of the chain: this load is kept without testing Ok(), and a refusal shows up only in
    // the log line from AnimationFrom.
    files.Animation =
        AnimationFrom(ReadCapped(kBundledAnimation, kMaxLottieBytes, error), kBundledAnimation);
    files.AnimationSource = QStringLiteral("bundled");
}

// A list that parses but holds no stations is refused too, since importing it would offer nothing.
// In that case the reader has no error to report, so the log says "no stations".
bool UsableList(const QByteArray& bytes, const QString& where) {
    const StationList::TReadResult list = StationList::Read(bytes);
    if (list.Ok() && !list.stations.isEmpty())
        return true;
    LogValue(kSender,
             QStringLiteral("!Hint station list refused: ") +
                 (list.Ok() ? QStringLiteral("no stations") : list.error) + " ",
             where);
    return false;
}

// Leaves StationListPath empty when neither source gives a usable list. A download that can't be
// saved also falls through to the installed file.
void FindStationList(const TXmasSources& s, const THintDownload& download, TXmasFiles& files) {
    QString error;
    const QByteArray& fetched = download.Body;
    if (!download.Error.isEmpty()) {
        LogValue(kSender,
                 QStringLiteral("!Hint station list download failed: ") + download.Error + " ",
                 VyrUtil::MaskedUrl(QUrl(s.DownloadURL), {}));
    } else if (UsableList(fetched, s.DownloadURL) && QDir().mkpath(s.TempFolder)) {
        // The name is fixed, so a later download replaces the earlier one instead of piling up
        // files.
        const QString path = QDir(s.TempFolder).filePath(QStringLiteral("stations.sfm"));
        QSaveFile out(path);
        // QSaveFile puts the file in place only at commit(), so a short write or a full disk
        // leaves no half-written list under the final name.
        if (out.open(QIODevice::WriteOnly) && out.write(fetched) == fetched.size() &&
            out.commit()) {
            files.StationListPath = path;
            return;
        }
        LogValue(kSender, QStringLiteral("!Hint station list not saved "), path);
    }
    const QString installed = InstalledHintFile(s.InstalledFolder, s.DownloadURL);
    if (installed.isEmpty() || !QFileInfo::exists(installed)) {
        LogValue(kSender, QStringLiteral("!File from install not found "), installed);
        return;
    }
    // The installed list is checked like a download and then used where it lies, without a copy in
    // the temporary folder.
    if (UsableList(ReadCapped(installed, StationList::kMaxFileBytes, error), installed))
        files.StationListPath = installed;
    else
        LogValue(kSender, QStringLiteral("!Import Cat from install failed "), installed);
}

} // namespace

// Failures arrive as a value with Error set, so the continuation can go on to the fallback files.
QFuture<THintDownload> FetchHintFile(const QUrl& url, qint64 maxBytes,
                                     const std::shared_ptr<const VyrUtil::THttpCancel>& cancel) {
    const QString scheme = url.scheme().toLower();
    // Anything but http and https is answered at once with a finished future, without touching the
    // network. An empty address ends here as well, because an empty QUrl is not valid.
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")))
        return QtFuture::makeReadyFuture(
            THintDownload{{}, QStringLiteral("no http or https address")});
    VyrUtil::THttpRequest request;
    request.url = url;
    request.timeouts = VyrUtil::TransferTimeouts(kTransferMs);
    request.maxBodyBytes = maxBytes;
    request.cancel = cancel;
    return VyrUtil::THttpClient::Shared().Fetch(request).then(
        [maxBytes](const VyrUtil::THttpResult& result) {
            // The size cap gets its own text, ahead of the general failure text.
            if (result.Ok())
                return THintDownload{result.body, {}};
            return THintDownload{{},
                                 result.tooLarge
                                     ? QStringLiteral("larger than %1 bytes").arg(maxBytes)
                                     : VyrUtil::FailureText(result)};
        });
}

QString InstalledHintFile(const QString& folder, const QString& url) {
    // Takes what follows the last slash, so "a/b/snow.json" gives "snow.json". Without a slash
    // lastIndexOf returns -1 and the whole text is used.
    const QString name = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1).left(255);
    // Only a plain name: the address must not lead anywhere outside the hint folder.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    // An empty folder must be refused, since QDir would take it as the current directory. The
    // pattern rejects an empty name, a leading dot as in "..", and a query such as
    // "snow.json?x=1".
    if (folder.isEmpty() || !plain.match(name).hasMatch())
        return {};
    return QDir(folder).filePath(name);
}

QFuture<TXmasFiles> FetchXmasFiles(const TXmasSources& sources) {
    // Both transfers start here and run side by side. The order counts: the worker reads index 0
    // as the animation and index 1 as the station list.
    QList<QFuture<THintDownload>> downloads{
        FetchHintFile(QUrl(sources.ImgURL), kMaxLottieBytes, sources.Cancel),
        FetchHintFile(QUrl(sources.DownloadURL), StationList::kMaxFileBytes, sources.Cancel)};
    // Parsing and the file work go to a worker; nothing there waits on the network any more.
    return QtFuture::whenAll(downloads.begin(), downloads.end())
        .then(QtFuture::Launch::Async, [sources](const QList<QFuture<THintDownload>>& done) {
            // whenAll finishes only after both downloads have, so result() does not block the
            // worker. The sources are captured by copy because the caller's object may be gone by
            // then.
            TXmasFiles files;
            FindAnimation(sources, done.at(0).result(), files);
            FindStationList(sources, done.at(1).result(), files);
            LogValue(kSender,
                     QStringLiteral("Hint files: animation from ") + files.AnimationSource +
                         QStringLiteral(", station list "),
                     files.StationListPath.isEmpty() ? QStringLiteral("none")
                                                     : files.StationListPath);
            return files;
        });
}
