/*
 * Connects the now-playing core with the player panel in both directions. Signals of the core
 * become label texts, the cover, the year and badges, while clicks on the panel become calls into
 * the core or web pages opened through the desktop. Two pieces of state live in the widgets
 * themselves: the title state in a property of the song label, and the link behind the cover in
 * the cover's tooltip. Sharing and adding a favourite end in a later signal of the core, and only
 * then count as a feature use.
 */
#include "ui/frames/radio/TRadioNowPlayingView.h"

#include "core/log/VyrDebug.h"
#include "core/nowplaying/TitleText.h"
#include "core/player/PlayStats.h"
#include "ui/frames/radio/TRadioPlayerPanel.h"
#include "ui/widgets/TBadgeButton.h"
#include "ui/widgets/TCoverView.h"
#include "ui/widgets/TDisplayLabel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QToolButton>
#include <utility>

// Only the pointer to cfg is kept, so the settings must outlive this object, and a change to them
// takes effect at the next click without any new wiring.
TRadioNowPlayingView::TRadioNowPlayingView(TRadioPlayerPanel* panel, nowplaying::NowPlaying* core,
                                           PlayStats* stats, IRadioHost& host, IDesktop& desktop,
                                           const TRadioPanelCfg* cfg, QObject* parent)
    : QObject(parent), FPanel(panel), FCore(core), FStats(stats), FHost(host), FDesktop(desktop),
      FCfg(cfg) {
    using nowplaying::NowPlaying;
    connect(FCore, &NowPlaying::TitleShown, this, &TRadioNowPlayingView::TitleShown);
    connect(FCore, &NowPlaying::CoverReset, this, &TRadioNowPlayingView::ResetCover);
    connect(FCore, &NowPlaying::DiscogsCompleted, this, &TRadioNowPlayingView::DiscogsCompleted);
    connect(FCore, &NowPlaying::CoverArrived, this, &TRadioNowPlayingView::CoverArrived);
    connect(FCore, &NowPlaying::SongHistoryChanged, this,
            [this](int count) { SetBadge(FPanel->BtnHistory, count); });
    connect(FCore, &NowPlaying::ShareTextReady, this, &TRadioNowPlayingView::CopyShareText);
    connect(FCore, &NowPlaying::SaveFailed, this, &TRadioNowPlayingView::ShowMessage);
    // The badge and the feature count wait for this signal instead of being set in BtnFavClick, so
    // a favourite that was not added moves neither.
    connect(FCore, &NowPlaying::FavSongAdded, this, [this](qint64, int badge) {
        SetBadge(FPanel->BtnFavHistory, badge);
        FeatureClicked();
    });
    connect(FCore, &NowPlaying::FavouriteStateChanged, FPanel, &TRadioPlayerPanel::ShowFavourite);
    connect(FPanel->RectCover, &TCoverView::Clicked, this, &TRadioNowPlayingView::RectCoverClick);
    connect(FPanel->BtnDiscogs, &QToolButton::clicked, this, &TRadioNowPlayingView::RectCoverClick);
    connect(FPanel->BtnFav, &QToolButton::clicked, this, &TRadioNowPlayingView::BtnFavClick);
    connect(FPanel->BtnSpotify, &QToolButton::clicked, this,
            &TRadioNowPlayingView::BtnSpotifyClick);
    connect(FPanel->BtnYT, &QToolButton::clicked, this, &TRadioNowPlayingView::BtnYTClick);
    connect(FPanel->BtnShare, &QToolButton::clicked, this, &TRadioNowPlayingView::BtnShareClick);
}

void TRadioNowPlayingView::Init() {
    int favourites = 0;
    // An offered count is used once: the exchange empties the field, so a second Init asks the
    // host again. The test is for presence, not value, so an offered 0 is taken as 0 and the host
    // is not asked.
    if (const std::optional<int> offered = std::exchange(FOfferedFavourites, std::nullopt))
        favourites = *offered;
    else
        favourites = FHost.FavouriteCount();
    FCore->SetFavBadge(favourites);
    if (favourites > 0)
        SetBadge(FPanel->BtnFavHistory, favourites);
}

// A badge that counts nothing is hidden rather than showing "0".
void TRadioNowPlayingView::SetBadge(TBadgeButton* button, int count) {
    button->SetBadgeText(QString::number(count));
    button->SetBadgeVisible(count > 0);
    button->update();
}

void TRadioNowPlayingView::ShowMessage(const QString& text) {
    FDesktop.ShowMessage(text);
}

// Unlike Init, this passes a zero on to the badge as well, which hides it when the last favourite
// is gone. The core gets the new count before it is told that the favourites changed.
void TRadioNowPlayingView::ShowFavouriteCount(int count) {
    FCore->SetFavBadge(count);
    SetBadge(FPanel->BtnFavHistory, count);
    FCore->FavouritesChanged();
}

// The state is kept as a dynamic property of the label; toInt gives 0 as long as none has been
// set.
int TRadioNowPlayingView::TitleState() const {
    return FPanel->LabelSong->property("tag").toInt();
}

void TRadioNowPlayingView::SetTitleState(int state) {
    FPanel->LabelSong->setProperty("tag", state);
}

void TRadioNowPlayingView::TitleShown(const nowplaying::TitleDecision& d) {
    LogValue(this, QStringLiteral("Broadcast SongTitle: "), d.RawTitle);
    // Painting is held back until all labels and buttons are changed, so the panel does not show
    // the new station beside the old song. Every path through here must reach the matching call
    // that turns it on again.
    FPanel->setUpdatesEnabled(false);
    FPanel->LabelStation->SetDisplayText(d.LabelStation);
    FStats->SetCurrentSong(d.LabelSong);
    FPanel->LabelSong->SetDisplayText(d.LabelSong);
    SetTitleState(d.IsSong ? nowplaying::tsSong : nowplaying::tsNoSong);
    FPanel->BtnDiscogs->hide();
    FPanel->BtnShare->show();
    if (!d.IsSong)
        LogValue(this, QStringLiteral("Songtitle ignored : "), d.Cleaned);
    // These three work on a song title, so they are disabled for a title that is not a song, such
    // as a station's slogan; sharing stays available because it can describe the station alone.
    for (QToolButton* b : {FPanel->BtnFav, FPanel->BtnSpotify, FPanel->BtnYT})
        b->setEnabled(d.IsSong);
    FPanel->setUpdatesEnabled(true);
    // The tooltip is also the link that a click on the cover opens, so the previous song's link
    // must go with its title.
    FPanel->RectCover->setToolTip({});
}

void TRadioNowPlayingView::DiscogsCompleted(const nowplaying::DiscogsDisplay& display) {
    SetTitleState(display.TitleState);
    // An empty year or hint leaves what is shown as it is; clearing them is the work of ResetCover
    // and TitleShown. The year is raised so that it lies above its sibling widgets.
    if (!display.Year.isEmpty()) {
        FPanel->LabelYear->setText(display.Year);
        FPanel->RectYear->show();
        FPanel->RectYear->raise();
    }
    if (!display.CoverHint.isEmpty())
        FPanel->RectCover->setToolTip(display.CoverHint);
}

void TRadioNowPlayingView::CoverArrived(const QImage& cover) {
    // A null image keeps the present picture, which after a reset is the default cover.
    if (!cover.isNull())
        FPanel->RectCover->SetPicture(cover);
}

void TRadioNowPlayingView::ResetCover() {
    FPanel->RectCover->SetPicture(TCoverView::DefaultCover());
    FPanel->RectYear->hide();
    FPanel->LabelYear->clear();
    FPanel->RectCover->setToolTip({});
}

void TRadioNowPlayingView::Open(const QUrl& url) {
    // The encoded form: a decoded one has blanks and is no valid address any more.
    if (url.isValid() && !url.isEmpty())
        FDesktop.OpenURL(url.toString(QUrl::FullyEncoded));
}

void TRadioNowPlayingView::FeatureClicked() {
    FHost.FeatureClicked();
    FHost.CheckAd();
}

// Serves both the cover and the Discogs button. The address comes from the tooltip set by
// DiscogsCompleted, so until a hint has arrived a click does nothing. Any other text put into that
// tooltip would be treated as an address.
void TRadioNowPlayingView::RectCoverClick() {
    const QString hint = FPanel->RectCover->toolTip();
    if (!hint.isEmpty())
        Open(QUrl(hint));
}

void TRadioNowPlayingView::BtnFavClick() {
    const QString category = FHost.SelectedCategoryName();
    try {
        // The picture is the one on the panel at this moment, so a favourite chosen before the
        // cover arrives is passed on with whatever is shown by then.
        FCore->BtnFavClick(category, FPanel->RectCover->Picture());
    } catch (...) {
        // a favourite that cannot be stored changes nothing on screen
    }
}

void TRadioNowPlayingView::BtnSpotifyClick() {
    LaunchSpotify(FPanel->LabelSong->DisplayText());
}

void TRadioNowPlayingView::BtnYTClick() {
    LaunchYoutube(FPanel->LabelSong->DisplayText());
}

void TRadioNowPlayingView::LaunchSpotify(const QString& aStr) {
    Log(this, QStringLiteral("LaunchSpotify"));
    // The use is reported before the address is checked, so it counts even when Open turns the
    // address down. The other two launchers keep the same order.
    FeatureClicked();
    Open(QUrl(nowplaying::SpotifySearchURL(FCfg->SpotifySearchBase, aStr)));
}

void TRadioNowPlayingView::LaunchYoutube(const QString& aStr) {
    Log(this, QStringLiteral("LaunchYoutube"));
    FeatureClicked();
    Open(QUrl(nowplaying::YoutubeSearchURL(FCfg->YoutubeBase, aStr)));
}

void TRadioNowPlayingView::LaunchDiscogs(const QString& aStr) {
    Log(this, QStringLiteral("LaunchDiscogs"));
    FeatureClicked();
    Open(QUrl(nowplaying::DiscogsSearchURL(FCfg->DiscogsSite, aStr)));
}

void TRadioNowPlayingView::ShareStoredSong(const QString& title, const QString& year,
                                           const QString& station, const QString& stationUuid) {
    // Title and year come from the stored entry, not from what is playing now. The station's
    // homepage and tags are not among the arguments and keep their defaults.
    nowplaying::ShareSongInfo info;
    info.InstID = FCfg->UserUUID;
    info.SongTitle = title;
    info.SongYear = year;
    info.StationName = station;
    info.StationUUID = stationUuid;
    FCore->ShareStoredSong(FCfg->Share, info);
}

// The core builds the text on a worker (with share links on it waits for the share service),
// so the screen never freezes; the text comes back by ShareTextReady.
void TRadioNowPlayingView::BtnShareClick() {
    // The station's fields are copied into info, so a station change after this call does not
    // alter what was handed over. Song title and year are not filled in here.
    const TStationRec& st = FStats->CurrentStation();
    nowplaying::ShareSongInfo info;
    info.InstID = FCfg->UserUUID;
    info.StationName = st.Name;
    info.StationURL = st.HP;
    info.StationUUID = st.UUID;
    info.StationTags = st.Tags;
    FCore->ShareSong(FCfg->Share, info);
}

void TRadioNowPlayingView::CopyShareText(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    FDesktop.ShowMessage(
        tr("The following text has been copied to clipboard:\r\n\r\n%1").arg(text));
    // A share counts once its text has arrived, not at the click, and the signal goes out last,
    // after the clipboard and the message.
    FeatureClicked();
    Q_EMIT ShareTextCopied(text);
}
