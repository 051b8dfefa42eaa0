/*
 * Turns one argument into an address to open or a text saying why not. The scheme decides the
 * path: web and icy links are answered from the text alone, while plain paths and file URLs go
 * through ResolveFile, which checks the disk and registers playlists with the engine.
 */
#include "core/player/VyrOpenArg.h"

#include "core/player/StreamAddress.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace VyrUtil {

namespace {

const QStringList& PlaylistSuffixes() {
    static const QStringList suffixes = {QStringLiteral("pls"),  QStringLiteral("m3u"),
                                         QStringLiteral("m3u8"), QStringLiteral("xspf"),
                                         QStringLiteral("asx"),  QStringLiteral("wax")};
    return suffixes;
}

TOpenTarget Fail(const QString& text) {
    return {QString(), text};
}

TOpenTarget ResolveFile(const QString& path, const QString& workingDir) {
    const QFileInfo info(QDir(workingDir).absoluteFilePath(path));
    // An absolute path ignores workingDir; a relative one is joined to it.
    if (!info.exists())
        return Fail(QStringLiteral("File not found: ") + info.absoluteFilePath());
    if (!info.isFile() || !info.isReadable())
        return Fail(QStringLiteral("Cannot read: ") + info.absoluteFilePath());
    // Links are resolved here, so the address names the real file, while the suffix checks below
    // look at the name as given.
    const QString address =
        QUrl::fromLocalFile(info.canonicalFilePath()).toString(QUrl::FullyEncoded);
    // Returns before AllowLocalPlaylist, so a station list gains no permission to be read as a
    // playlist.
    if (info.suffix().toLower() == QLatin1String("sfm"))
        return {address, {}, true};
    if (!PlaylistSuffixes().contains(info.suffix().toLower()))
        return Fail(QStringLiteral("Not a playlist file (.pls, .m3u, .m3u8, .xspf, .asx, .wax) or "
                                   "station list (.sfm): ") +
                    info.absoluteFilePath());
    // The listener named this file: the engine may read it (and only it) as a playlist.
    AllowLocalPlaylist(info.canonicalFilePath());
    return {address, {}};
}

} // namespace

TOpenTarget ResolveOpenArgument(const QString& argument, const QString& workingDir) {
    const QString text = argument.trimmed();
    if (text.isEmpty())
        return Fail(QStringLiteral("No address given"));
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // The colon must follow at least two characters, so "C:/a.pls" has no scheme and counts as a
    // path.
    const QString scheme = colon > 1 ? text.left(colon).toLower() : QString();
    // A name such as "mix:1.pls" lacks "://" and is a path too; "file:/a.pls" is first converted
    // by QUrl.
    if (scheme.isEmpty() || !text.mid(colon).startsWith(QLatin1String("://")))
        return scheme == QLatin1String("file") ? ResolveFile(QUrl(text).toLocalFile(), workingDir)
                                               : ResolveFile(text, workingDir);
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        if (scheme == QLatin1String("file") && url.isValid())
            return ResolveFile(url.toLocalFile(), workingDir);
        return Fail(QStringLiteral("Not a valid address: ") + text);
    }
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return {text, {}};
    if (scheme == QLatin1String("icy") || scheme == QLatin1String("icyx")) {
        const QString rest = text.mid(colon);
        return {
            (scheme == QLatin1String("icy") ? QStringLiteral("http") : QStringLiteral("https")) +
                rest,
            {}};
    }
    if (scheme == QLatin1String("file"))
        return Fail(QStringLiteral("Only files on this computer can be opened: ") + text);
    return Fail(QStringLiteral("Unsupported address: ") + text);
}

} // namespace VyrUtil
