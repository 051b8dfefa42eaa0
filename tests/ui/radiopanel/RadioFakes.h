#pragma once

#include "core/nowplaying/NowPlaying.h"
#include "core/player/IStreamPlayer.h"

#include <QImage>
#include <QMap>
#include <QStringList>
#include <algorithm>
#include <mutex>
#include <vector>

// A stream engine the test drives by hand: Open only records the request; Finish delivers
// the result the way the engine would, with the session it belongs to.
class FakePlayer : public IStreamPlayer {
public:
    static inline int sAlive = 0;

    FakePlayer() { ++sAlive; }
    ~FakePlayer() override { --sAlive; }

    bool Init() override {
        ++Inits;
        return InitOk;
    }
    quint64 Open(const QString& url) override {
        OpenedUrls.append(url);
        FState = EState::Opening;
        return ++FLastSession;
    }
    void Stop() override {
        ++Stops;
        FState = EState::Stopped;
        FPlayingSession = 0;
    }
    void StopSession(quint64 session) override {
        StoppedSessions.push_back(session);
        if (FPlayingSession == session) {
            FState = EState::Stopped;
            FPlayingSession = 0;
        }
    }
    EState State() const override { return FState; }
    QString FailReason() const override { return Reason; }
    std::vector<qint16> LevelData() const override { return Levels; }
    bool StartRecording(const QString& folder, QString*) override {
        RecordingInto = folder;
        return true;
    }
    void StopRecording() override { RecordingInto.clear(); }

    // With Keeps, a kept stream of KeptMs behind live: pause holds, jumps move within it.
    bool CanShift() const override { return Keeps && FState == EState::Playing; }
    TimeshiftPosition Shift() const override { return FShift; }
    bool Pause() override {
        return Shifting([this] { FShift.paused = true; });
    }
    bool Resume() override {
        return Shifting([this] { FShift.paused = false; });
    }
    bool GoLive() override {
        return Shifting([this] {
            FShift.paused = false;
            MoveTo(KeptMs);
        });
    }
    bool Seek(qint64 deltaMs) override {
        return Shifting([&] { MoveTo(FShift.positionMs + deltaMs); });
    }

    // The engine finished opening `session`.
    void Finish(quint64 session, bool ok) {
        if (ok) {
            FState = EState::Playing;
            FPlayingSession = session;
        } else if (session == FLastSession) {
            FState = EState::Failed;
        }
        Q_EMIT PlayResult(session, ok);
    }
    void FinishLast(bool ok) { Finish(FLastSession, ok); }
    void Report(EState state, const QString& text = {}) {
        FState = state;
        Q_EMIT StateChanged(FLastSession, state, text);
    }
    // The listener now hears this title of the latest start.
    void Title(const QByteArray& raw) { Q_EMIT BroadcastMeta(FLastSession, raw); }
    quint64 LastSession() const { return FLastSession; }
    quint64 PlayingSession() const { return FPlayingSession; }

    bool Keeps = false;
    qint64 KeptMs = 60000;
    bool InitOk = true;
    int Inits = 0; // audio output openings
    QStringList OpenedUrls;
    int Stops = 0;
    std::vector<quint64> StoppedSessions;
    std::vector<qint16> Levels;
    QString Reason;        // why the latest start failed, as the engine says
    QString RecordingInto; // the folder while recording

private:
    EState FState = EState::Stopped;
    quint64 FLastSession = 0;
    quint64 FPlayingSession = 0;

private:
    template <class Change> bool Shifting(Change change) {
        if (!CanShift())
            return false;
        change();
        FShift.bufferMs = KeptMs;
        FShift.behindMs = KeptMs - FShift.positionMs;
        FShift.delayed = FShift.behindMs > 0;
        Q_EMIT Shifted(FLastSession);
        return true;
    }
    void MoveTo(qint64 ms) { FShift.positionMs = std::clamp<qint64>(ms, 0, KeptMs); }
    TimeshiftPosition FShift{false, false, 0, 60000, 60000};
};

// The user database as the now-playing core sees it, in memory.
class FakeSongStore : public nowplaying::ISongStore {
public:
    bool AddSongHistory(const nowplaying::SongHistoryRow& row) override {
        History.push_back(row);
        return true;
    }
    int CountFavSongs(const QString& songTitle) override {
        return static_cast<int>(
            std::count_if(Favourites.begin(), Favourites.end(),
                          [&](const auto& f) { return f.SongTitle == songTitle; }));
    }
    qint64 AddFavSong(const nowplaying::FavSongRow& row) override {
        Favourites.push_back(row);
        return static_cast<qint64>(Favourites.size());
    }

    std::vector<nowplaying::SongHistoryRow> History;
    std::vector<nowplaying::FavSongRow> Favourites;
};

// Discogs as a table: plain title -> record; every lookup is recorded. Called on workers.
class FakeDiscogs {
public:
    TDiscogsRec Query(const QString& plain) {
        std::lock_guard lock(FLock);
        Lookups.append(plain);
        return Records.value(plain);
    }
    QStringList LookupsDone() {
        std::lock_guard lock(FLock);
        return Lookups;
    }
    static QImage Cover(const QString& url) {
        QImage img(150, 150, QImage::Format_RGB32);
        img.fill(url.contains(QStringLiteral("red")) ? Qt::red : Qt::blue);
        return img;
    }

    QMap<QString, TDiscogsRec> Records; // set before the lookups start

private:
    std::mutex FLock;
    QStringList Lookups;
};
