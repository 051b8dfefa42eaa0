#pragma once

#include "core/session/TRadioSession.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// A station to play and its address.
struct TStationChoice {
    TStationRec Station;
    QString Url;
};

// The station `step` places away from `current` in its category (wrapping around); empty when
// there is none to go to.
using TStationStepFn =
    std::function<std::optional<TStationChoice>(const TStationRec& current, int step)>;

// What every desktop remote (media-player interface, tray, notifications) sees of the radio
// session, and what they may ask of it. Lives on the UI thread.
class TDesktopPlayback : public QObject {
    Q_OBJECT
public:
    // coverFolder: where the shown cover is written for other programs to read; empty: none.
    TDesktopPlayback(TRadioSession& session, TStationStepFn steps, QString coverFolder,
                     QObject* parent = nullptr);
    ~TDesktopPlayback() override;

    // Opening, playing or reconnecting: the listener expects sound.
    bool IsPlaying() const;
    bool CanPlay() const { return !FSession.Url().isEmpty(); }
    bool CanStep() const { return bool(FSteps) && !FSession.Station().UUID.isEmpty(); }

    QString StationName() const { return FSession.Station().Name; }
    // The cleaned title ("Artist - Title"), split at its first separator.
    const QString& Song() const { return FSong; }
    QString Artist() const;
    QString Title() const;
    // file:// address of the shown cover; empty while none is shown.
    QString ArtUrl() const;
    // A number that changes with every new song or station (a track identity for remotes).
    quint64 TrackNumber() const { return FTrack; }

    // Paused within the kept stream: the station goes on arriving while the sound holds.
    bool IsPaused() const { return FSession.IsPaused(); }
    // Pause and jumps work (a station plays and its packets are kept).
    bool CanShift() const { return FSession.CanShift(); }
    // What is heard, counted from the start of the kept stream, in microseconds.
    qint64 PositionUs() const { return FSession.Shift().positionMs * 1000; }

    // Resumes a paused station, else plays the latest one again.
    void Play();
    void Stop();
    // Holds the sound when the station keeps packets; a station that cannot wait stops.
    void Pause();
    void PlayPause();
    // Moves by `offsetUs` within the kept stream; to `positionUs` from its start.
    void Seek(qint64 offsetUs);
    void SetPosition(qint64 positionUs);
    // Plays a station the listener picked outside the window (the tray's last stations).
    void Start(const TStationChoice& choice) { FSession.Play(choice.Station, choice.Url); }
    void Next() { Step(1); }
    void Previous() { Step(-1); }

Q_SIGNALS:
    // Status, station, song or cover changed.
    void Changed();
    // A new song began on the playing station.
    void SongChanged();
    // The heard position jumped (a jump, live, a resume); `positionUs` as PositionUs.
    void Seeked(qint64 positionUs);

private:
    void Step(int step);
    void OnPlayback(IStreamPlayer::EState state);
    void OnTitle(const nowplaying::TitleDecision& decision);
    void WriteCover(const QImage& cover);
    void DropCover();

    TRadioSession& FSession;
    TStationStepFn FSteps;
    QString FCoverFolder;
    QString FCoverFile;
    QString FSong;
    quint64 FTrack = 0;
    quint64 FCoverCount = 0;
    bool FWasPaused = false;
};
