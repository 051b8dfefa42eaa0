#pragma once

#include <QObject>
#include <QString>
#include <functional>

// The station that is playing or connecting, passed around as one value.
struct TStationRec {
    QString Name;
    QString UUID;
    QString Tags;
    QString HP;
    qint32 Cat = 0;
    bool Custom = false; // added by hand: never reported to the directory
    QString CurrentSong;
    // The station's picture address as the directory or the library gave it; may be empty.
    QString Picture;
};

// Play-time counters of the radio screen and the current station. The screen shows them and
// drives the clock; counting a play and reporting it to the directory is decided here.
class PlayStats : public QObject {
    Q_OBJECT
public:
    // Where a counted play goes. Each hook may be empty. They run in this order inside one
    // guard: a hook that throws ends the count silently and skips the remaining hooks.
    struct Hooks {
        std::function<void()> CountPlay;         // Metric_TotalPlays += 1, then save the settings
        std::function<void()> CountAdRadioStart; // cAdRadioStarts += 1, then save the ad settings
        std::function<void(const TStationRec&)> ReportClick; // one click to the directory
        std::function<void()> HourMark; // an hour of run time passed since the last mark
    };

    static constexpr int cPlaySecsForClick = 60;

    explicit PlayStats(Hooks hooks = {}, QObject* parent = nullptr);

    void SetHooks(Hooks hooks) { FHooks = std::move(hooks); }

    // Counters back to zero for a fresh radio screen.
    void ResetForInit();
    // A stream started: a new playing stretch of `station` begins.
    void BeginStretch(const TStationRec& station);
    // Playback stopped: the stretch ends and the current station is forgotten.
    void EndStretch();
    void SetCurrentStation(const TStationRec& station);
    void SetCurrentSong(const QString& song);
    // The category whose stations the list shows (kept across stations).
    void SetCurrentCat(qint32 cat);

    // One second of play passed.
    void PlaySecondTick();
    // One minute of run time passed.
    void MinuteTick();

    const TStationRec& CurrentStation() const { return FStation; }
    int cCurPlaySecs() const { return FCurPlaySecs; }
    int cTotalPlaySecs() const { return FTotalPlaySecs; }
    int cRunMinutes() const { return FRunMinutes; }
    int cUpdMinutes() const { return FUpdMinutes; }

Q_SIGNALS:
    void PlayCounted(const TStationRec& station);
    // Once per second played, after the counts: what waits for enough play time listens here
    // instead of ticking a timer of its own.
    void PlaySecondPassed(int currentPlaySecs);
    void CurrentStationChanged();

private:
    void CountPlay();

    Hooks FHooks;
    TStationRec FStation;
    int FCurPlaySecs = 0;
    int FTotalPlaySecs = 0;
    int FRunMinutes = 0;
    int FUpdMinutes = 0;
};
