#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace nowplaying {

// What the play panel does with one raw stream title.
struct TitleDecision {
    bool Changed = false;     // false: same title as the one shown, nothing to do
    QString RawTitle;         // the text as the engine delivered it (for the log)
    QString Cleaned;          // cleaned title, plain form
    QString LabelStation;     // station name in display form
    QString LabelSong;        // FCurSong: cleaned title in display form ("&" doubled)
    bool IsSong = false;      // title state 1; buttons BtnFav/BtnSpotify/BtnYT enabled
    bool ResetCover = false;  // default cover, year badge hidden, year and hint empty
    bool StartLookup = false; // a Discogs lookup for Plain should start
    QString Plain;            // GetPlainSongTitle of Cleaned
    QString LookupTitle;      // FLastSong: the title the history row is written under
};

// The title handler's cleaning and decisions for one playing stretch. It holds the state
// those decisions depend on (last song, titles already looked up) and nothing of the
// screen, so it runs on whichever thread owns it (the UI thread in the app).
class TitleProcessor {
public:
    // raw: the title's bytes as the engine delivered them, one byte per character.
    TitleDecision BroadcastMetaProc(const QByteArray& raw, const QString& curStation,
                                    bool useDiscogs);

    // The stream (re)started: the next title is processed again even when repeated.
    void StreamStarted() {
        FLastSong.clear();
        FLastShown.clear();
    }
    // Playback stopped: titles are looked up and recorded again from now on.
    void StopPlay() { FDiscogsHistory.clear(); }
    // Keeps the lookup list short; only the newest titles matter for repeats.
    void MinuteTick();

    const QString& LastSong() const { return FLastSong; }
    void SetLastSong(const QString& s) { FLastSong = s; }
    const QStringList& DiscogsHistory() const { return FDiscogsHistory; }

    static constexpr int kMaxTitleChars = 64;
    static constexpr int kMaxDiscogsHistory = 16;

    // Steps that need no state; public for the cleaning tests.
    static QString CleanRawTitle(const QByteArray& raw);
    static bool IsIgnored(const QString& s, const QString& stationDisplay);

private:
    QString FLastSong;  // the last song accepted, in display form
    QString FLastShown; // the last title put on screen, song or not, in display form
    QStringList FDiscogsHistory;
};

} // namespace nowplaying
