/*
 * Decodes the raw bytes of stream titles and reduces titles to plain words for web searches.
 * DecodeTitleBytes tries the strictest reading first and falls back step by step, so it yields a
 * text for whatever bytes arrive. The three search addresses share one path: undo the doubled "&",
 * strip the title with GetPlainSongTitle, then percent-encode the rest.
 */
#include "core/nowplaying/TitleText.h"

#include "core/util/VyrText.h"

#include <QStringDecoder>
#include <QUrl>
#include <QUrlQuery>

namespace nowplaying {

namespace {

const QString kBomAsLatin1 = QStringLiteral("\u00EF\u00BB\u00BF");

// Strict UTF-8 decoding: returns false when the bytes are not well-formed.
bool TryDecodeUtf8(const QByteArray& bytes, QString& out) {
    // Stateless makes an incomplete sequence at the end count as an error instead of being held
    // back for a next call; DecodeTitleBytes relies on that to notice a cut character.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out = decoder(bytes);
    return !decoder.hasError();
}

// Length of a UTF-8 sequence that starts at the end of bytes but is not complete, or 0.
qsizetype IncompleteTailLength(const QByteArray& bytes) {
    const qsizetype n = bytes.size();
    // Three bytes back are enough, since a sequence has at most four. For a tail of E2 82 the lead
    // byte E2 is found at back = 2 and needs 3, so the result is 2; a complete C3 A9 needs 2 and
    // gives 0.
    for (qsizetype back = 1; back <= 3 && back <= n; ++back) {
        const auto c = static_cast<unsigned char>(bytes.at(n - back));
        if ((c & 0xC0) == 0x80)
            continue; // continuation byte, keep looking for the lead byte
        int needed = 0;
        if ((c & 0xE0) == 0xC0)
            needed = 2;
        else if ((c & 0xF0) == 0xE0)
            needed = 3;
        else if ((c & 0xF8) == 0xF0)
            needed = 4;
        return (needed > back) ? back : 0;
    }
    return 0;
}

} // namespace

QString GetPlainSongTitle(const QString& S) {
    QString s = S;
    const QLatin1String sep(" - ");
    const qsizetype first = s.indexOf(sep);
    // Keeps the first two parts: "A - B - C" becomes "A - B".
    if (first >= 0) {
        const qsizetype second = s.indexOf(sep, first + sep.size());
        if (second >= 0)
            s.truncate(second);
    }
    s = s.trimmed();
    // Runs before the bare hyphens are replaced, so "A - B" becomes "A B" without a run of blanks,
    // while "A-B" is left for the next step.
    s.remove(QLatin1String(" -"), Qt::CaseInsensitive);
    s.replace(QLatin1Char('-'), QLatin1Char(' '));
    s.replace(QLatin1String(" &"), QLatin1String(" "), Qt::CaseInsensitive);
    s.replace(QLatin1Char('/'), QLatin1Char(' '));
    s.replace(QLatin1Char('|'), QLatin1Char(' '));
    s.remove(kBomAsLatin1, Qt::CaseInsensitive);
    if (s.contains(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
        s.truncate(s.indexOf(QLatin1Char('(')));
        s.remove(QLatin1Char(')'));
    }
    if (s.contains(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')))
        s.truncate(s.indexOf(QLatin1Char('[')));
    return s.trimmed();
}

QString DecodeTitleBytes(const QByteArray& bytes) {
    QString text;
    // UTF-8 has to come first: accented single-byte text is rarely well-formed UTF-8, whereas the
    // single-byte reading would accept UTF-8 bytes and garble them.
    if (TryDecodeUtf8(bytes, text))
        return text;
    // A byte-wise cut (the 64-character limit) may split the last character in two.
    const qsizetype tail = IncompleteTailLength(bytes);
    if (tail > 0 && TryDecodeUtf8(bytes.left(bytes.size() - tail), text))
        return text;
    QStringDecoder cp1252("Windows-1252");
    // Not every Qt build knows this code page; Latin-1 maps each byte to a character and cannot
    // fail.
    if (cp1252.isValid())
        return cp1252(bytes);
    return QString::fromLatin1(bytes);
}

QString SpotifySearchURL(const QString& spotifySearchBase, const QString& title) {
    // URLEncode writes a blank as "%20".
    return spotifySearchBase + VyrUtil::URLEncode(GetPlainSongTitle(UndoDoubleAmp(title)));
}

QString YoutubeSearchURL(const QString& youtubeBase, const QString& title) {
    // Without the final slash, resolved() would replace the last path segment instead of adding to
    // it.
    QUrl url(youtubeBase.endsWith('/') ? youtubeBase : youtubeBase + '/');
    url = url.resolved(QUrl(QStringLiteral("results")));
    QUrlQuery query;
    // addQueryItem expects encoded text, so a "%" or "+" in the title has to be escaped
    // beforehand.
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
