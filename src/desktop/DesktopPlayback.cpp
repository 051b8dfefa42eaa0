/*
 * Turns the radio session's signals into one small picture of playback for desktop remotes, and
 * their requests into session calls. Playback, title and cover events update the song, track
 * number or cover file first and emit Changed afterwards, so a receiver that reads back at once
 * sees the new state. Requests do not touch the song, track or cover themselves: they go to the
 * session, whose own signals bring the result back.
 */
#include "desktop/DesktopPlayback.h"

#include "core/log/VyrDebug.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QUrl>

namespace {

const LogSender kSender{"DesktopPlayback"};

// Where "Artist - Title" splits; the em dash counts as a separator too.
qsizetype SeparatorAt(const QString& song, qsizetype* length) {
    // Tried in this order, so a spaced hyphen wins even where an em dash stands earlier in the
    // text.
    for (const QString& sep : {QStringLiteral(" - "), QStringLiteral(" \u2014 ")}) {
        const qsizetype at = song.indexOf(sep);
        // Position 0 does not count, as it would leave no artist. "Artist - Title" gives 6 with
        // length 3: Artist() takes the first 6 characters, Title() starts at 9.
        if (at > 0) {
            *length = sep.size();
            return at;
        }
    }
    return -1;
}

// Covers a run that ended without its clean-up (a crash, a kill) left behind; only one player
// runs at a time, so none of them is in use.
void RemoveLeftCovers(const QString& folder) {
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    const QStringList left = dir.entryList({QStringLiteral("playing-*.png")}, QDir::Files);
    for (const QString& name : left)
        dir.remove(name);
}

} // namespace

TDesktopPlayback::TDesktopPlayback(TRadioSession& session, TStationStepFn steps,
                                   QString coverFolder, QObject* parent)
    : QObject(parent), FSession(session), FSteps(std::move(steps)),
      FCoverFolder(std::move(coverFolder)) {
    RemoveLeftCovers(FCoverFolder);
    connect(&session, &TRadioSession::PlaybackChanged, this,
            [this](IStreamPlayer::EState state, const TStationRec&) { OnPlayback(state); });
    connect(&session, &TRadioSession::TitleDecided, this, &TDesktopPlayback::OnTitle);
    connect(&session, &TRadioSession::ShiftChanged, this, [this] {
        const bool paused = IsPaused();
        const bool justPaused = paused && !FWasPaused;
        FWasPaused = paused;
        Q_EMIT Changed();
        // A fresh pause leaves the heard position where it is, so no jump is reported; other shift
        // changes, a resume among them, report it while shifting is possible.
        if (!justPaused && CanShift())
            Q_EMIT Seeked(PositionUs());
    });
    // The name the listener gave a station added by its address shows at once.
    connect(&session, &TRadioSession::StationRenamed, this, [this] { Q_EMIT Changed(); });
    nowplaying::NowPlaying* core = &session.NowPlayingCore();
    connect(core, &nowplaying::NowPlaying::CoverArrived, this, &TDesktopPlayback::WriteCover);
    connect(core, &nowplaying::NowPlaying::CoverReset, this, [this] {
        DropCover();
        Q_EMIT Changed();
    });
}

TDesktopPlayback::~TDesktopPlayback() {
    DropCover();
}

bool TDesktopPlayback::IsPlaying() const {
    switch (FSession.State()) {
    case IStreamPlayer::EState::Opening:
    case IStreamPlayer::EState::Playing:
    case IStreamPlayer::EState::Reconnecting:
        return true;
    default:
        return false;
    }
}

QString TDesktopPlayback::Artist() const {
    qsizetype length = 0;
    const qsizetype at = SeparatorAt(FSong, &length);
    return at < 0 ? QString() : FSong.left(at).trimmed();
}

QString TDesktopPlayback::Title() const {
    qsizetype length = 0;
    const qsizetype at = SeparatorAt(FSong, &length);
    return at < 0 ? FSong : FSong.mid(at + length).trimmed();
}

QString TDesktopPlayback::ArtUrl() const {
    return FCoverFile.isEmpty() ? QString() : QUrl::fromLocalFile(FCoverFile).toString();
}

void TDesktopPlayback::Play() {
    if (IsPaused()) {
        FSession.Resume();
        return;
    }
    // A station already playing is left alone rather than started again.
    if (IsPlaying() || !CanPlay())
        return;
    FSession.PlayAgain();
}

void TDesktopPlayback::Stop() {
    if (IsPlaying())
        FSession.Stop();
}

void TDesktopPlayback::Pause() {
    if (IsPaused())
        return;
    if (!FSession.Pause())
        Stop();
}

void TDesktopPlayback::PlayPause() {
    if (IsPlaying() && !IsPaused())
        Pause();
    else
        Play();
}

void TDesktopPlayback::Seek(qint64 offsetUs) {
    // The session counts in milliseconds; the division drops the remainder, so an offset of 999 us
    // becomes 0.
    FSession.Seek(offsetUs / 1000);
}

void TDesktopPlayback::SetPosition(qint64 positionUs) {
    if (positionUs < 0 || !CanShift())
        return;
    // The session takes a distance, not a target: with 60000 ms heard, a position of 90000000 us
    // becomes 90000 - 60000, a jump of 30000 ms.
    FSession.Seek(positionUs / 1000 - FSession.Shift().positionMs);
}

void TDesktopPlayback::Step(int step) {
    // This also covers an empty FSteps; calling an empty std::function would throw.
    if (!CanStep())
        return;
    const std::optional<TStationChoice> next = FSteps(FSession.Station(), step);
    if (next)
        FSession.Play(next->Station, next->Url);
}

void TDesktopPlayback::OnPlayback(IStreamPlayer::EState state) {
    // Every start begins with no song and no cover of the stretch before.
    if (state == IStreamPlayer::EState::Opening) {
        FSong.clear();
        DropCover();
        // Counted up even when the same station starts again, so remotes see a new track.
        ++FTrack;
    }
    Q_EMIT Changed();
}

void TDesktopPlayback::OnTitle(const nowplaying::TitleDecision& decision) {
    // Text equal to the shown song is dropped even when marked as changed, so a repeat does not
    // count as a new track.
    if (!decision.Changed || decision.Cleaned == FSong)
        return;
    FSong = decision.Cleaned;
    ++FTrack;
    Q_EMIT Changed();
    if (decision.IsSong)
        Q_EMIT SongChanged();
}

// Other programs read the cover from a file; each cover gets a new name so that none of them
// shows an older picture it cached under the same address.
void TDesktopPlayback::WriteCover(const QImage& cover) {
    DropCover();
    if (FCoverFolder.isEmpty() || cover.isNull() || !QDir().mkpath(FCoverFolder))
        return;
    const QString file = QDir(FCoverFolder)
                             .filePath(QStringLiteral("playing-%1-%2.png")
                                           .arg(QCoreApplication::applicationPid())
                                           .arg(++FCoverCount));
    // QSaveFile puts the picture under its final name only on commit, so no reader meets a
    // half-written file. FCoverFile is set after that, and ArtUrl() stays empty on failure.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || !cover.save(&out, "PNG") || !out.commit()) {
        LogValue(kSender, QStringLiteral("!cover not written: "), file);
        return;
    }
    FCoverFile = file;
    Q_EMIT Changed();
}

// Emits nothing itself, so a start that clears both song and cover is announced by a single
// Changed.
void TDesktopPlayback::DropCover() {
    if (FCoverFile.isEmpty())
        return;
    QFile::remove(FCoverFile);
    FCoverFile.clear();
}
