/*
 * Counts seconds of play and minutes of run time from two outside ticks, and decides when a
 * playing stretch has lasted long enough to count as a play. Second ticks advance the stretch and
 * total counters and check both thresholds; minute ticks only add up, so a due hour mark goes out
 * with the next second tick. Counting a play runs the hooks for the current station and then
 * signals it.
 */
#include "core/player/PlayStats.h"

#include "core/log/VyrDebug.h"

#include <exception>

PlayStats::PlayStats(Hooks hooks, QObject* parent) : QObject(parent), FHooks(std::move(hooks)) {}

void PlayStats::ResetForInit() {
    FCurPlaySecs = 0;
    FTotalPlaySecs = 0;
    FRunMinutes = 0;
    FUpdMinutes = 0;
}

void PlayStats::BeginStretch(const TStationRec& station) {
    FCurPlaySecs = 0;
    SetCurrentStation(station);
}

void PlayStats::EndStretch() {
    FCurPlaySecs = 0;
    SetCurrentStation({});
}

// The category and the current song outlive a station change: the category is the list on
// screen, the song is only replaced by the next title.
void PlayStats::SetCurrentStation(const TStationRec& station) {
    const QString song = FStation.CurrentSong;
    const qint32 cat = FStation.Cat;
    FStation = station;
    FStation.CurrentSong = song;
    FStation.Cat = cat;
    Q_EMIT CurrentStationChanged();
}

void PlayStats::SetCurrentSong(const QString& song) {
    FStation.CurrentSong = song;
}

void PlayStats::SetCurrentCat(qint32 cat) {
    FStation.Cat = cat;
}

void PlayStats::PlaySecondTick() {
    ++FCurPlaySecs;
    ++FTotalPlaySecs;
    // Equality makes a stretch count once: the 60th tick after BeginStretch matches, the 61st no
    // longer does.
    if (FCurPlaySecs == cPlaySecsForClick)
        CountPlay();
    if (FUpdMinutes >= 60) {
        FUpdMinutes = 0;
        if (FHooks.HourMark)
            FHooks.HourMark();
    }
    Q_EMIT PlaySecondPassed(FCurPlaySecs);
}

void PlayStats::MinuteTick() {
    ++FRunMinutes;
    ++FUpdMinutes;
}

void PlayStats::CountPlay() {
    try {
        if (FHooks.CountPlay)
            FHooks.CountPlay();
        if (FHooks.CountAdRadioStart)
            FHooks.CountAdRadioStart();
        if (FHooks.ReportClick && !FStation.Custom && !FStation.UUID.isEmpty())
            FHooks.ReportClick(FStation);
    } catch (const std::exception& e) {
        Log(this, QStringLiteral("!PlayTimer count failed: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        Log(this, QStringLiteral("!PlayTimer count failed"));
    }
    // Stands after the try block, so the signal goes out even when a hook threw.
    Q_EMIT PlayCounted(FStation);
}
