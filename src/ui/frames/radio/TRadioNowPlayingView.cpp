#include "ui/frames/radio/TRadioNowPlayingView.h"

#include "core/log/VyrDebug.h"
#include "core/player/PlayStats.h"
#include "ui/frames/radio/TRadioPlayerPanel.h"
#include "ui/widgets/TBadgeButton.h"
#include "ui/widgets/TCoverView.h"
#include "ui/widgets/TDisplayLabel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QToolButton>

TRadioNowPlayingView::TRadioNowPlayingView(TRadioPlayerPanel* panel, INowPlaying* core,
                                           PlayStats* stats, const TRadioHost* host,
                                           const TRadioPanelCfg* cfg, QObject* parent)
    : QObject(parent), FPanel(panel), FCore(core), FStats(stats), FHost(host), FCfg(cfg) {
    connect(FCore, &INowPlaying::LookupCompleted, this, &TRadioNowPlayingView::LookupCompleted);
    connect(FCore, &INowPlaying::CoverArrived, this, &TRadioNowPlayingView::CoverArrived);
    connect(FPanel->RectCover, &TCoverView::Clicked, this, &TRadioNowPlayingView::RectCoverClick);
    connect(FPanel->BtnDiscogs, &QToolButton::clicked, this, &TRadioNowPlayingView::RectCoverClick);
    connect(FPanel->BtnFav, &QToolButton::clicked, this, &TRadioNowPlayingView::BtnFavClick);
    connect(FPanel->BtnSpotify, &QToolButton::clicked, this,
            &TRadioNowPlayingView::BtnSpotifyClick);
    connect(FPanel->BtnYT, &QToolButton::clicked, this, &TRadioNowPlayingView::BtnYTClick);
    connect(FPanel->BtnShare, &QToolButton::clicked, this, &TRadioNowPlayingView::BtnShareClick);
}

void TRadioNowPlayingView::Init() {
    FCore->SetLastSong({});
    const int favourites = FCore->FavouriteCount();
    if (favourites > 0) {
        FPanel->BtnFavHistory->SetBadgeText(QString::number(favourites));
        FPanel->BtnFavHistory->SetBadgeVisible(true);
    }
}

int TRadioNowPlayingView::TitleState() const {
    return FPanel->LabelSong->property("tag").toInt();
}

void TRadioNowPlayingView::SetTitleState(int state) {
    FPanel->LabelSong->setProperty("tag", state);
}

void TRadioNowPlayingView::BroadcastMetaProc(const QString& pszData) {
    const TTitleDecision d = FCore->HandleTitle(pszData, FPanel->LabelStation->DisplayText(),
                                                FStats->CurrentStation().Name);
    if (!d.Changed)
        return;
    Log(this, QStringLiteral("%1: %2").arg(QStringLiteral("Broadcast SongTitle"), pszData));
    FPanel->setUpdatesEnabled(false);
    FPanel->LabelStation->SetDisplayText(d.StationLabel);
    FCurrentSong = d.DisplayTitle;
    FStats->SetCurrentSong(FCurrentSong);
    FPanel->LabelSong->SetDisplayText(FCurrentSong);
    SetTitleState(d.IsSong ? tsSong : tsNoSong);
    FPanel->BtnDiscogs->hide();
    FPanel->BtnShare->show();
    if (!d.IsSong)
        Log(this, QStringLiteral("Songtitle ignored : ") + d.DisplayTitle);
    for (QToolButton* b : {FPanel->BtnFav, FPanel->BtnSpotify, FPanel->BtnYT})
        b->setEnabled(d.IsSong);
    FPanel->setUpdatesEnabled(true);
    FPanel->RectCover->setToolTip({});
    if (d.LookupStarted)
        ResetCover();
}

// A lookup may finish after the station has moved on to the next song; its year and cover
// then belong to a title no longer shown, so only the history badge follows it.
void TRadioNowPlayingView::LookupCompleted(const QString& title, const TDiscogsRec& rec) {
    if (title == FCore->LastSong() && !title.isEmpty()) {
        if (!rec.ThumbURL.isEmpty()) {
            SetTitleState(tsCover);
            if (FCfg->ShowSongThumbs)
                FCore->RequestCover(rec.ThumbURL);
        }
        if (!rec.Year.isEmpty()) {
            FPanel->LabelYear->setText(rec.Year);
            FPanel->RectYear->show();
            FPanel->RectYear->raise();
            SetTitleState(tsYear);
        }
        if (!rec.URI.isEmpty())
            FPanel->RectCover->setToolTip(FCore->ReleaseUrl(rec.URI).toString());
    }
    FPanel->BtnHistory->SetBadgeText(QString::number(FCore->SongHistoryCount()));
    FPanel->BtnHistory->SetBadgeVisible(true);
}

void TRadioNowPlayingView::CoverArrived(const QImage& cover) {
    if (cover.isNull() || (TitleState() != tsCover && TitleState() != tsYear))
        return;
    FPanel->RectCover->SetPicture(cover);
}

void TRadioNowPlayingView::ResetCover() {
    FPanel->RectCover->SetPicture(TCoverView::DefaultCover());
    FPanel->RectYear->hide();
    FPanel->LabelYear->clear();
    FPanel->RectCover->setToolTip({});
}

void TRadioNowPlayingView::ResetLastSong() {
    FCore->SetLastSong({});
}

void TRadioNowPlayingView::ResetStretch() {
    FCore->ResetStretch();
}

void TRadioNowPlayingView::MinuteTick() {
    FCore->PruneLookupHistory();
}

void TRadioNowPlayingView::Open(const QUrl& url) {
    if (url.isValid() && !url.isEmpty() && FHost->OpenURL)
        FHost->OpenURL(url);
}

void TRadioNowPlayingView::FeatureClicked() {
    if (FHost->FeatureClicked)
        FHost->FeatureClicked();
    if (FHost->CheckAd)
        FHost->CheckAd();
}

void TRadioNowPlayingView::RectCoverClick() {
    const QString hint = FPanel->RectCover->toolTip();
    if (!hint.isEmpty())
        Open(QUrl(hint));
}

void TRadioNowPlayingView::BtnFavClick() {
    const QString song = FPanel->LabelSong->DisplayText();
    if (TitleState() == tsNoSong || song.isEmpty()) {
        Log(this, QStringLiteral("!Seems not to be a song..."));
        return;
    }
    if (FCore->LastSong().trimmed().isEmpty())
        FCore->SetLastSong(song);
    TFavSongRequest fav;
    fav.SongTitle = FCore->LastSong();
    fav.StationName = FStats->CurrentStation().Name;
    fav.StationUUID = FStats->CurrentStation().UUID;
    fav.CategoryName = FHost->SelectedCategoryName ? FHost->SelectedCategoryName() : QString();
    fav.Year = FPanel->LabelYear->text();
    fav.Cover = FPanel->RectCover->Picture();
    try {
        if (!FCore->AddFavourite(fav))
            return;
    } catch (...) {
        return; // a favourite that cannot be stored changes nothing on screen
    }
    FPanel->BtnFavHistory->SetBadgeText(QString::number(FPanel->BtnFavHistory->BadgeNumber() + 1));
    FPanel->BtnFavHistory->SetBadgeVisible(true);
    FeatureClicked();
}

void TRadioNowPlayingView::BtnSpotifyClick() {
    LaunchSpotify(FPanel->LabelSong->DisplayText());
}

void TRadioNowPlayingView::BtnYTClick() {
    LaunchYoutube(FPanel->LabelSong->DisplayText());
}

void TRadioNowPlayingView::LaunchSpotify(const QString& aStr) {
    Log(this, QStringLiteral("LaunchSpotify"));
    FeatureClicked();
    Open(FCore->SpotifyUrl(aStr));
}

void TRadioNowPlayingView::LaunchYoutube(const QString& aStr) {
    Log(this, QStringLiteral("LaunchYoutube"));
    FeatureClicked();
    Open(FCore->YoutubeUrl(aStr));
}

void TRadioNowPlayingView::BtnShareClick() {
    QString song = FPanel->LabelSong->DisplayText();
    song.replace(QStringLiteral("&&"), QStringLiteral("&"));
    QString station = FPanel->LabelStation->DisplayText();
    station.replace(QStringLiteral("&&"), QStringLiteral("&"));
    const QString message = FCore->ShareText(song.trimmed(), station);
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(message);
    if (FHost->ShowMessage)
        FHost->ShowMessage(QStringLiteral("The following text has been copied to clipboard:") +
                           QStringLiteral("\r\n\r\n") + message);
    FeatureClicked();
}
