#include "ui/frames/radio/TRadioNowPlayingView.h"

#include "core/log/VyrDebug.h"
#include "core/nowplaying/TitleText.h"
#include "core/player/PlayStats.h"
#include "ui/frames/radio/TRadioPlayerPanel.h"
#include "ui/widgets/TBadgeButton.h"
#include "ui/widgets/TCoverView.h"
#include "ui/widgets/TDisplayLabel.h"

#include <QClipboard>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QtConcurrent/QtConcurrentRun>

TRadioNowPlayingView::TRadioNowPlayingView(TRadioPlayerPanel* panel, nowplaying::NowPlaying* core,
                                           PlayStats* stats, const TRadioHost* host,
                                           const TRadioPanelCfg* cfg, QObject* parent)
    : QObject(parent), FPanel(panel), FCore(core), FStats(stats), FHost(host), FCfg(cfg) {
    using nowplaying::NowPlaying;
    connect(FCore, &NowPlaying::TitleShown, this, &TRadioNowPlayingView::TitleShown);
    connect(FCore, &NowPlaying::CoverReset, this, &TRadioNowPlayingView::ResetCover);
    connect(FCore, &NowPlaying::DiscogsCompleted, this, &TRadioNowPlayingView::DiscogsCompleted);
    connect(FCore, &NowPlaying::CoverArrived, this, &TRadioNowPlayingView::CoverArrived);
    connect(FCore, &NowPlaying::SongHistoryChanged, this,
            [this](int count) { SetBadge(FPanel->BtnHistory, count); });
    connect(FCore, &NowPlaying::FavSongAdded, this, [this](qint64, int badge) {
        SetBadge(FPanel->BtnFavHistory, badge);
        FeatureClicked();
    });
    connect(FPanel->RectCover, &TCoverView::Clicked, this, &TRadioNowPlayingView::RectCoverClick);
    connect(FPanel->BtnDiscogs, &QToolButton::clicked, this, &TRadioNowPlayingView::RectCoverClick);
    connect(FPanel->BtnFav, &QToolButton::clicked, this, &TRadioNowPlayingView::BtnFavClick);
    connect(FPanel->BtnSpotify, &QToolButton::clicked, this,
            &TRadioNowPlayingView::BtnSpotifyClick);
    connect(FPanel->BtnYT, &QToolButton::clicked, this, &TRadioNowPlayingView::BtnYTClick);
    connect(FPanel->BtnShare, &QToolButton::clicked, this, &TRadioNowPlayingView::BtnShareClick);
}

void TRadioNowPlayingView::Init() {
    const int favourites = FHost->FavouriteCount ? FHost->FavouriteCount() : 0;
    FCore->SetFavBadge(favourites);
    if (favourites > 0)
        SetBadge(FPanel->BtnFavHistory, favourites);
}

void TRadioNowPlayingView::SetBadge(TBadgeButton* button, int count) {
    button->SetBadgeText(QString::number(count));
    button->SetBadgeVisible(true);
}

int TRadioNowPlayingView::TitleState() const {
    return FPanel->LabelSong->property("tag").toInt();
}

void TRadioNowPlayingView::SetTitleState(int state) {
    FPanel->LabelSong->setProperty("tag", state);
}

void TRadioNowPlayingView::BroadcastMetaProc(const QByteArray& raw) {
    FCore->BroadcastMetaProc(raw);
}

void TRadioNowPlayingView::StreamStarted(const QString& stationName, const QString& stationUUID) {
    FCore->SetStation(stationName, stationUUID);
    FCore->StreamStarted();
}

void TRadioNowPlayingView::StreamStopped() {
    FCore->StopPlay();
}

void TRadioNowPlayingView::MinuteTick() {
    FCore->MinuteTick();
}

void TRadioNowPlayingView::TitleShown(const nowplaying::TitleDecision& d) {
    LogValue(this, QStringLiteral("Broadcast SongTitle: "), d.RawTitle);
    FPanel->setUpdatesEnabled(false);
    FPanel->LabelStation->SetDisplayText(d.LabelStation);
    FStats->SetCurrentSong(d.LabelSong);
    FPanel->LabelSong->SetDisplayText(d.LabelSong);
    SetTitleState(d.IsSong ? nowplaying::tsSong : nowplaying::tsNoSong);
    FPanel->BtnDiscogs->hide();
    FPanel->BtnShare->show();
    if (!d.IsSong)
        LogValue(this, QStringLiteral("Songtitle ignored : "), d.Cleaned);
    for (QToolButton* b : {FPanel->BtnFav, FPanel->BtnSpotify, FPanel->BtnYT})
        b->setEnabled(d.IsSong);
    FPanel->setUpdatesEnabled(true);
    FPanel->RectCover->setToolTip({});
}

void TRadioNowPlayingView::DiscogsCompleted(const nowplaying::DiscogsDisplay& display) {
    SetTitleState(display.TitleState);
    if (!display.Year.isEmpty()) {
        FPanel->LabelYear->setText(display.Year);
        FPanel->RectYear->show();
        FPanel->RectYear->raise();
    }
    if (!display.CoverHint.isEmpty())
        FPanel->RectCover->setToolTip(display.CoverHint);
}

void TRadioNowPlayingView::CoverArrived(const QImage& cover) {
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
    const QString category =
        FHost->SelectedCategoryName ? FHost->SelectedCategoryName() : QString();
    try {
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
    FeatureClicked();
    Open(QUrl(nowplaying::SpotifySearchURL(FCfg->SpotifySearchBase, aStr)));
}

void TRadioNowPlayingView::LaunchYoutube(const QString& aStr) {
    Log(this, QStringLiteral("LaunchYoutube"));
    FeatureClicked();
    Open(QUrl(nowplaying::YoutubeSearchURL(FCfg->YoutubeBase, aStr)));
}

// With share links on, the text waits for the share service; that request runs on a worker
// so the screen never freezes while it waits.
void TRadioNowPlayingView::BtnShareClick() {
    const QString song = FPanel->LabelSong->DisplayText();
    const QString station = FPanel->LabelStation->DisplayText();
    const nowplaying::ShareSettings settings = FCfg->Share;
    if (!settings.UseShareID || song.trimmed().isEmpty()) {
        CopyShareText(nowplaying::BuildShareText(settings, song, station, {}));
        return;
    }
    const TStationRec& st = FStats->CurrentStation();
    nowplaying::ShareSongInfo info{
        FCfg->UserUUID, song, FPanel->LabelYear->text(), st.Name, st.HP, st.UUID, st.Tags};
    auto* watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher] {
        CopyShareText(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([settings, info, song, station] {
        return nowplaying::BuildShareText(settings, song, station,
                                          [&] { return nowplaying::Share_Query(settings, info); });
    }));
}

void TRadioNowPlayingView::CopyShareText(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    if (FHost->ShowMessage)
        FHost->ShowMessage(QStringLiteral("The following text has been copied to clipboard:") +
                           QStringLiteral("\r\n\r\n") + text);
    FeatureClicked();
    Q_EMIT ShareTextCopied(text);
}
