/*
 * Sorts a stream address by its scheme and returns either what to open or why not. A file address
 * passes when its canonical path was registered beforehand through AllowLocalPlaylist. The
 * registered paths live in one process-wide set behind a mutex, so registering and checking may
 * happen on different threads.
 */
#include "core/player/StreamAddress.h"

#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <mutex>

namespace {

struct AllowedFiles {
    std::mutex lock;
    QSet<QString> paths;
};

AllowedFiles& Allowed() {
    static AllowedFiles allowed;
    return allowed;
}

bool IsAllowedLocalPlaylist(const QUrl& url) {
    // The canonical path has links and ".." resolved, so it compares equal to the registered form;
    // it is empty when the file does not exist.
    const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (path.isEmpty())
        return false;
    auto& allowed = Allowed();
    std::lock_guard guard(allowed.lock);
    return allowed.paths.contains(path);
}

TStreamAddress Refuse(const QString& why) {
    return {QString(), why, false};
}

} // namespace

void AllowLocalPlaylist(const QString& canonicalPath) {
    auto& allowed = Allowed();
    std::lock_guard guard(allowed.lock);
    allowed.paths.insert(canonicalPath);
}

TStreamAddress CheckStreamAddress(const QString& address) {
    const QString text = address.trimmed();
    const qsizetype colon = text.indexOf(u':');
    const QString scheme = colon > 0 ? text.left(colon).toLower() : QString();
    if (scheme == u"file") {
        const QUrl url(text, QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile() && IsAllowedLocalPlaylist(url))
            return {text, {}, true};
        return Refuse(QStringLiteral("Local files cannot be played as a station"));
    }
    QString mapped = text;
    if (scheme == u"icy")
        mapped = QStringLiteral("http") + text.mid(colon);
    else if (scheme == u"icyx")
        mapped = QStringLiteral("https") + text.mid(colon);
    else if (scheme != u"http" && scheme != u"https")
        return Refuse(QStringLiteral("Unsupported address: only http and https streams play"));
    const QUrl url(mapped);
    // QUrl accepts "http:host" as a URL, so the "://" is checked separately.
    if (!text.mid(colon).startsWith(u"://") || !url.isValid() || url.host().isEmpty())
        return Refuse(QStringLiteral("Not a valid stream address"));
    return {mapped, {}, false};
}
