// Feeds arbitrary bytes through the ICY title path as a stream delivers it: the title bytes of
// a metadata block, then the cleaning and decisions of the now-playing core. Checks that the
// cleaned title is trimmed and bounded, that a plain UTF-8 title keeps every letter, and that
// the same metadata sent twice changes nothing.
#include "core/nowplaying/TitleProcessor.h"
#include "core/nowplaying/TitleText.h"
#include "core/player/IcyMetadata.h"

#include <QStringDecoder>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using nowplaying::TitleDecision;
using nowplaying::TitleProcessor;

// "~" becomes " - ", so cleaning may at most triple the characters kept after the cut.
constexpr qsizetype kMaxCleanedChars = 3 * TitleProcessor::kMaxTitleChars;

std::optional<QString> StrictUtf8(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

// A title the cleaning rules leave alone: short enough not to be cut, valid UTF-8, none of
// the characters or phrases that are replaced or removed (nor "&", which may begin a character
// reference, nor control characters), and a song-like shape.
std::optional<QString> UntouchedTitle(const QByteArray& raw) {
    if (raw.size() > TitleProcessor::kMaxTitleChars)
        return std::nullopt;
    for (const char c : {'|', '~', '%', '"', '/', '{', '&'})
        if (raw.contains(c))
            return std::nullopt;
    const QByteArray lower = raw.toLower();
    if (lower.contains("text=") || lower.contains("now on air:") || raw.contains(" - - ") ||
        raw.contains("\xEF\xBB\xBF"))
        return std::nullopt;
    const std::optional<QString> text = StrictUtf8(raw);
    if (!text || text->trimmed().size() < 4)
        return std::nullopt;
    // Control characters never reach the screen: a title that holds one is changed.
    for (const QChar c : *text)
        if (c.category() == QChar::Other_Control)
            return std::nullopt;
    return text->trimmed();
}

void CheckDecision(const TitleDecision& d, const QByteArray& raw) {
    if (d.Cleaned != d.Cleaned.trimmed() || d.Cleaned.size() > kMaxCleanedChars)
        std::abort();
    if (d.IsSong && (d.Cleaned.isEmpty() || d.Plain != nowplaying::GetPlainSongTitle(d.Cleaned)))
        std::abort();
    if (d.StartLookup && (!d.IsSong || d.LookupTitle != d.LabelSong))
        std::abort();
    if (const std::optional<QString> untouched = UntouchedTitle(raw))
        if (d.Cleaned != *untouched)
            std::abort(); // a letter or a character was lost or changed
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The block as the stream sends it, and the bytes as a title on their own.
    const QByteArray title = ExtractStreamTitle(bytes).value_or(bytes);
    if (TitleBytesAsChars(title).toLatin1() != title)
        std::abort();

    TitleProcessor processor;
    const QString station = QStringLiteral("Radio & Co");
    const TitleDecision first = processor.BroadcastMetaProc(title, station, true);
    CheckDecision(first, title);
    if (first.Changed == first.LabelSong.isEmpty())
        std::abort(); // the first title after the start shows unless it is empty
    if (processor.BroadcastMetaProc(title, station, true).Changed)
        std::abort(); // the same metadata again changes nothing

    // A promo in between: the same title comes back and is shown again.
    if (first.IsSong) {
        if (!processor.BroadcastMetaProc("Radio & Co", station, true).Changed)
            std::abort();
        const TitleDecision again = processor.BroadcastMetaProc(title, station, true);
        if (!again.Changed || again.LabelSong != first.LabelSong || again.StartLookup)
            std::abort();
    }
    processor.MinuteTick();
    processor.StopPlay();
    processor.StreamStarted();
    CheckDecision(processor.BroadcastMetaProc(bytes, station, false), bytes);
    return 0;
}
