#include "core/nowplaying/TitleProcessor.h"

#include "core/log/VyrDebug.h"
#include "core/nowplaying/CharacterReferences.h"
#include "core/nowplaying/TitleText.h"
#include "core/util/OutsideText.h"

namespace nowplaying {

namespace {

const LogSender kSender{"TFrameRadio"};

// Trims only ASCII white space from characters that stand for bytes. Bytes 0x85 and 0xA0 look
// like white space as Latin-1 characters but end UTF-8 letters ("à", "Å"); white space beyond
// ASCII is trimmed once the title is decoded.
QString TrimmedBytes(const QString& chars) {
    return QString::fromLatin1(chars.toLatin1().trimmed());
}

// One character per byte, as the engine hands the title over, cut to the title length. A title
// with character references is read as text first, since a reference may stand for a letter its
// byte encoding lacks ("Zo\xEB &#321;&#243;d&#378;" from a Latin-1 mount): it goes on as UTF-8
// bytes with its references decoded, and the cut counts the characters they stand for.
QString DeliveredChars(const QByteArray& raw) {
    const QByteArray trimmed = raw.trimmed();
    if (trimmed.contains('&')) {
        const QString text = DecodeTitleBytes(trimmed);
        QString decoded = DecodeCharacterReferences(text);
        if (decoded != text) {
            decoded = decoded.trimmed().left(TitleProcessor::kMaxTitleChars);
            if (!decoded.isEmpty() && decoded.back().isHighSurrogate())
                decoded.chop(1);
            return QString::fromLatin1(decoded.toUtf8());
        }
    }
    return QString::fromLatin1(trimmed).left(TitleProcessor::kMaxTitleChars);
}

// Cleaning that works on the characters as delivered (one per byte), before re-decoding.
QString CleanDeliveredChars(QString s) {
    const qsizetype cut = s.indexOf(QLatin1String("||"));
    if (cut >= 0)
        s = TrimmedBytes(s.left(cut));
    s.replace(QLatin1Char('|'), QLatin1Char(' '));
    s.replace(QLatin1Char('~'), QLatin1String(" - "));
    s.replace(QLatin1String("%20"), QLatin1String(" "));
    s.remove(QLatin1Char('"'));
    s.replace(QLatin1String("text="), QLatin1String(" "));
    s.replace(QLatin1String(" - - "), QLatin1String(" - "));
    s.remove(QLatin1String("now on air:"), Qt::CaseInsensitive);
    s.remove(QStringLiteral("\u00EF\u00BB\u00BF"));
    return s;
}

// A blank, then an hour, right before the first colon: a time announcement.
bool LooksLikeTimeAnnouncement(const QString& s) {
    const qsizetype p = s.indexOf(QLatin1Char(':')) + 1; // counted from 1
    if (p <= 3)
        return false;
    const QString t = s.mid(p - 4);
    if (t.size() < 3 || t.at(0) != QLatin1Char(' '))
        return false;
    bool ok = false;
    const int hour = t.mid(1, 2).trimmed().toInt(&ok);
    return ok && hour > 0;
}

} // namespace

QString TitleProcessor::CleanRawTitle(const QByteArray& raw) {
    const QString cleaned = CleanDeliveredChars(DeliveredChars(raw));
    // Escapes and line breaks would show as boxes and extra lines, and go into the history.
    QString s = VyrUtil::StripControlChars(DecodeTitleBytes(cleaned.toLatin1())).trimmed();
    if (s.size() < 4)
        return QString();
    if (s.contains(QLatin1String(" / ")) && !s.contains(QLatin1String(" - ")))
        s.replace(QLatin1String(" / "), QLatin1String(" - "));
    if (s.startsWith(QLatin1Char('{')) || s == QLatin1String("-"))
        return QString();
    return s;
}

bool TitleProcessor::IsIgnored(const QString& s, const QString& stationDisplay) {
    if (s.isEmpty())
        return true;
    // The label shows "&&"; compare the plain form too so that "A & B" matches.
    if (s.compare(stationDisplay, Qt::CaseInsensitive) == 0 ||
        s.compare(UndoDoubleAmp(stationDisplay), Qt::CaseInsensitive) == 0)
        return true;
    if (LooksLikeTimeAnnouncement(s))
        return true;
    if (s.startsWith(QLatin1Char('-')))
        return true;
    if (!s.contains(QLatin1String(" - ")) && !s.contains(QChar(0x2014)))
        return true;
    const QString lower = s.toLower();
    if (lower.contains(QLatin1String("www.")) || lower.startsWith(QLatin1String("http")))
        return true;
    return lower.contains(QLatin1String("livestream"));
}

TitleDecision TitleProcessor::BroadcastMetaProc(const QByteArray& raw, const QString& curStation,
                                                bool useDiscogs) {
    TitleDecision d;
    d.RawTitle = QString::fromLatin1(raw);
    d.LabelStation = DoFixStationName(curStation);
    d.Cleaned = CleanRawTitle(raw);
    const bool ignored = IsIgnored(d.Cleaned, d.LabelStation);
    d.LabelSong = DoDoubleAmp(d.Cleaned);
    // Compared with what is on screen, not with the last song: after a station promo the
    // song that comes back must replace the promo.
    if (d.LabelSong == FLastShown)
        return d;

    d.Changed = true;
    FLastShown = d.LabelSong;
    d.IsSong = !ignored;
    LogValue(kSender, QStringLiteral("Broadcast SongTitle - "), d.RawTitle);
    if (ignored) {
        LogValue(kSender, QStringLiteral("Songtitle ignored : "), d.Cleaned);
        return d;
    }
    FLastSong = d.LabelSong;
    d.Plain = GetPlainSongTitle(d.Cleaned);
    if (FDiscogsHistory.contains(d.Plain))
        return d;
    d.ResetCover = true;
    if (useDiscogs) {
        FDiscogsHistory.append(d.Plain);
        d.StartLookup = true;
        d.LookupTitle = FLastSong;
    }
    return d;
}

void TitleProcessor::MinuteTick() {
    if (FDiscogsHistory.size() > kMaxDiscogsHistory)
        FDiscogsHistory.remove(0, FDiscogsHistory.size() - kMaxDiscogsHistory);
}

} // namespace nowplaying
