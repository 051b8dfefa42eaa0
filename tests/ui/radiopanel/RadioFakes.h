#pragma once

#include "ui/frames/radio/RadioSeams.h"

#include <QSet>
#include <QStringList>
#include <vector>

// A stream engine the test drives by hand: Open only records the request; Finish delivers
// the result the way the engine would, with the session it belongs to.
class FakePlayer : public IStreamPlayer {
public:
    static inline int sAlive = 0;

    FakePlayer() { ++sAlive; }
    ~FakePlayer() override { --sAlive; }

    bool Init() override { return InitOk; }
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
    std::vector<qint16> LevelData() const override { return Levels; }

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
    void Report(EState state) {
        FState = state;
        Q_EMIT StateChanged(FLastSession, state);
    }
    quint64 LastSession() const { return FLastSession; }
    quint64 PlayingSession() const { return FPlayingSession; }

    bool InitOk = true;
    QStringList OpenedUrls;
    int Stops = 0;
    std::vector<quint64> StoppedSessions;
    std::vector<qint16> Levels;

private:
    EState FState = EState::Stopped;
    quint64 FLastSession = 0;
    quint64 FPlayingSession = 0;
};

// A now-playing core with the smallest believable rules: a title with " - " is a song, the
// same title twice changes nothing, each new song is looked up once per stretch.
class FakeNowPlaying : public INowPlaying {
public:
    TTitleDecision HandleTitle(const QString& raw, const QString&,
                               const QString& stationName) override {
        TTitleDecision d;
        const QString title = raw.trimmed();
        if (title == FLast)
            return d;
        d.Changed = true;
        d.StationLabel = stationName;
        d.DisplayTitle = title;
        d.IsSong = title.contains(QStringLiteral(" - "));
        if (d.IsSong) {
            FLast = title;
            if (!FLookedUp.contains(title)) {
                FLookedUp.insert(title);
                Lookups.append(title);
                d.LookupStarted = true;
            }
        }
        return d;
    }
    QString LastSong() const override { return FLast; }
    void SetLastSong(const QString& title) override { FLast = title; }
    void ResetStretch() override { FLookedUp.clear(); }
    void PruneLookupHistory() override { ++Prunes; }
    int SongHistoryCount() const override { return HistoryCount; }
    int FavouriteCount() const override { return static_cast<int>(Favourites.size()); }
    bool AddFavourite(const TFavSongRequest& song) override {
        for (const TFavSongRequest& f : Favourites)
            if (f.SongTitle == song.SongTitle)
                return false;
        Favourites.push_back(song);
        return true;
    }
    QString ShareText(const QString& songTitle, const QString& stationShown) override {
        return QStringLiteral("Now playing #NP\r\n") + stationShown + QStringLiteral("\r\n") +
               songTitle;
    }
    QUrl SpotifyUrl(const QString& songTitle) const override {
        return QUrl(QStringLiteral("https://open.spotify.test/search/") + songTitle);
    }
    QUrl YoutubeUrl(const QString& songTitle) const override {
        return QUrl(QStringLiteral("https://youtube.test/results?search_query=") + songTitle);
    }
    QUrl ReleaseUrl(const QString& uri) const override {
        return QUrl(QStringLiteral("https://www.discogs.com") + uri);
    }
    void RequestCover(const QString& thumbUrl) override { CoverRequests.append(thumbUrl); }

    // The lookup of `title` finished (the history row is written by then).
    void CompleteLookup(const QString& title, const TDiscogsRec& rec) {
        ++HistoryCount;
        Q_EMIT LookupCompleted(title, rec);
    }

    QStringList Lookups;
    QStringList CoverRequests;
    std::vector<TFavSongRequest> Favourites;
    int HistoryCount = 0;
    int Prunes = 0;

private:
    QString FLast;
    QSet<QString> FLookedUp;
};
