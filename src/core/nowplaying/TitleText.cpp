/*
 * Reduces song titles to plain search words and builds the web search addresses from them. Each
 * address goes the same way: the display form is turned back to a single "&", GetPlainSongTitle
 * strips it, and the words are percent-encoded.
 */
#include "core/nowplaying/TitleText.h"

#include "core/util/VyrText.h"

#include <QUrl>
#include <QUrlQuery>

namespace nowplaying {

namespace {

const QString kBomAsLatin1 = QStringLiteral("\u00EF\u00BB\u00BF");

} // namespace

// Expects a single "&": in "A && B" one of the two would survive.
QString GetPlainSongTitle(const QString& S) {
    QString s = S;
    const QLatin1String sep(" - ");
    const qsizetype first = s.indexOf(sep);
    // Keeps the first two parts: "Artist - Title - Station" becomes "Artist - Title".
    if (first >= 0) {
        const qsizetype second = s.indexOf(sep, first + sep.size());
        if (second >= 0)
            s.truncate(second);
    }
    s = s.trimmed();
    // Must come before the replacement of "-", so that "Artist - Title" becomes "Artist Title"
    // without extra blanks.
    s.remove(QLatin1String(" -"), Qt::CaseInsensitive);
    s.replace(QLatin1Char('-'), QLatin1Char(' '));
    s.replace(QLatin1String(" &"), QLatin1String(" "), Qt::CaseInsensitive);
    s.replace(QLatin1Char('/'), QLatin1Char(' '));
    s.replace(QLatin1Char('|'), QLatin1Char(' '));
    s.remove(kBomAsLatin1, Qt::CaseInsensitive);
    // Only a title that ends in ")" is cut, and then at its first "(": "(Intro) Song" stays whole.
    if (s.contains(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
        s.truncate(s.indexOf(QLatin1Char('(')));
        s.remove(QLatin1Char(')'));
    }
    if (s.contains(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')))
        s.truncate(s.indexOf(QLatin1Char('[')));
    return s.trimmed();
}

QString SpotifySearchURL(const QString& spotifySearchBase, const QString& title) {
    // URLEncode writes a blank as "%20".
    return spotifySearchBase + VyrUtil::URLEncode(GetPlainSongTitle(UndoDoubleAmp(title)));
}

QString YoutubeSearchURL(const QString& youtubeBase, const QString& title) {
    // Without the closing slash, resolving would replace the last part of the base path instead of
    // adding to it.
    QUrl url(youtubeBase.endsWith('/') ? youtubeBase : youtubeBase + '/');
    url = url.resolved(QUrl(QStringLiteral("results")));
    QUrlQuery query;
    // Encoded beforehand because the query would take a bare "&" as the start of the next item;
    // "R&B" goes in as "R%26B".
    query.addQueryItem(
        QStringLiteral("search_query"),
        QString::fromLatin1(QUrl::toPercentEncoding(GetPlainSongTitle(UndoDoubleAmp(title)))));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QString DiscogsSearchURL(const QString& discogsSite, const QString& title) {
    QUrl url(discogsSite.endsWith('/') ? discogsSite : discogsSite + '/');
    url = url.resolved(QUrl(QStringLiteral("search/")));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("q"), QString::fromLatin1(QUrl::toPercentEncoding(
                                                GetPlainSongTitle(UndoDoubleAmp(title)))));
    query.addQueryItem(QStringLiteral("type"), QStringLiteral("all"));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

} // namespace nowplaying
