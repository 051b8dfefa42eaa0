#include "ui/frames/radio/TRadioFrameFactory.h"

#include "core/util/VyrSystem.h"

namespace {

// Titles shown as they arrive; no lookups, no history, no favourites.
class TPlainNowPlaying final : public INowPlaying {
public:
    TTitleDecision HandleTitle(const QString& rawTitle, const QString&,
                               const QString& stationName) override {
        TTitleDecision d;
        const QString title = rawTitle.trimmed();
        if (title == FLast)
            return d;
        FLast = title;
        d.Changed = true;
        d.StationLabel = stationName;
        d.DisplayTitle = title;
        d.IsSong = title.contains(QStringLiteral(" - "));
        return d;
    }
    QString LastSong() const override { return FLast; }
    void SetLastSong(const QString& title) override { FLast = title; }
    void ResetStretch() override {}
    void PruneLookupHistory() override {}
    int SongHistoryCount() const override { return 0; }
    int FavouriteCount() const override { return 0; }
    bool AddFavourite(const TFavSongRequest&) override { return false; }
    QString ShareText(const QString& songTitle, const QString& stationShown) override {
        return stationShown + QStringLiteral("\r\n") + songTitle;
    }
    QUrl SpotifyUrl(const QString&) const override { return {}; }
    QUrl YoutubeUrl(const QString&) const override { return {}; }
    QUrl ReleaseUrl(const QString&) const override { return {}; }
    void RequestCover(const QString&) override {}

private:
    QString FLast;
};

} // namespace

TFrameRadio* CreateRadioFrame(QWidget* parent, TLibraryServices library,
                              TStreamPlayerFactory players) {
    auto* nowPlaying = new TPlainNowPlaying;
    auto* stats = new PlayStats;
    TFrameRadio::TServices s;
    s.PlayerFactory = std::move(players);
    s.NowPlaying = nowPlaying;
    s.Stats = stats;
    s.Host.OpenURL = [](const QUrl& url) { VyrUtil::OpenURL(url.toString()); };
    s.Library = std::move(library);
    if (!s.Library.OpenURL)
        s.Library.OpenURL = [](const QString& url) { VyrUtil::OpenURL(url); };
    auto* frame = new TFrameRadio(std::move(s), parent);
    // Parented last, so they go after the frame's own parts that use them.
    nowPlaying->setParent(frame);
    stats->setParent(frame);
    return frame;
}
