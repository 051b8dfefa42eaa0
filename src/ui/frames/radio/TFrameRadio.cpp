#include "ui/frames/radio/TFrameRadio.h"

#include "core/log/VyrDebug.h"
#include "ui/KeyActions.h"
#include "ui/TabChain.h"
#include "ui/frames/radio/TRadioNowPlayingView.h"
#include "ui/frames/radio/TRadioPlaybackView.h"
#include "ui/frames/radio/TRadioPlayerPanel.h"
#include "ui/frames/radio/TRadioRecordingView.h"
#include "ui/frames/radio/TRadioSpectrum.h"
#include "ui/frames/radio/library/TCategoryBar.h"
#include "ui/widgets/TBadgeButton.h"
#include "ui/widgets/TLedScope.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListView>
#include <QPaintEvent>
#include <QPainter>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor cBackTop{0x16, 0x19, 0x24};
const QColor cBackBottom{0x0C, 0x0E, 0x14};
} // namespace

TFrameRadio::TFrameRadio(TServices services, QWidget* parent)
    : TFrameBase(parent), FServices(std::move(services)) {
    setObjectName(QStringLiteral("TFrameRadio"));
    // The gradient covers every pixel, so the home frame and the window background under the
    // radio screen need not be painted on each frame of a resize.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    if (!FServices.Host)
        FServices.Host = std::make_unique<TStandaloneRadioHost>(this);
    WireLibraryDefaults();
    FLibrary = new TRadioLibrary(FServices.Library, this);
    // The lists have the focus on this screen and use Space and the arrows themselves; while a
    // kept station plays the pause and jump keys come first.
    FLibrary->WatchListKeys(this);
    ConnectLibrary();

    LayoutTop = new QWidget;
    LayoutTop->setObjectName(QStringLiteral("LayoutTop"));
    LayoutStations = new QWidget;
    LayoutStations->setObjectName(QStringLiteral("LayoutStations"));
    auto* stations = new QVBoxLayout(LayoutStations);
    stations->setContentsMargins(0, 0, 0, 0);
    stations->addWidget(FLibrary->StationArea());
    LayoutAd = new QWidget;
    LayoutAd->setObjectName(QStringLiteral("LayoutAd"));
    LayoutAd->setFixedHeight(0);
    // Shown it would still take the column's spacing; the screen has no advertising, so the area
    // stays hidden and hiding it for a hint moves nothing.
    LayoutAd->hide();
    FPanel = new TRadioPlayerPanel;
    FSpectrum = new TRadioSpectrum(
        Session(), [host = FServices.Host.get()] { return host->IsMainWindowMinimized(); }, this);
    // The meter sits at the foot of the frame and paints its own corners in the gradient's
    // bottom colour, so its ticks never repaint the frame behind it.
    FSpectrum->Scope()->SetBackdrop(cBackBottom);
    FNowPlaying = new TRadioNowPlayingView(FPanel, &NowPlayingCore(), &Stats(), *FServices.Host,
                                           *FServices.Desktop, &FServices.Cfg, this);
    FPlayback = new TRadioPlaybackView(
        {FPanel, FSpectrum, FNowPlaying, FServices.Session, FServices.Host.get(), FServices.Desktop,
         [this] { LockStationLists(); }, [this] { UnlockStationLists(); }},
        this);
    FRecording = new TRadioRecordingView(FPanel, FServices.Session, this);
    connect(FPanel->BtnPlay, &QToolButton::clicked, this, &TFrameRadio::BtnPlayClick);
    connect(FPanel->BtnHistory, &QToolButton::clicked, this, &TFrameRadio::HistoryRequested);
    connect(FPanel->BtnFavHistory, &QToolButton::clicked, this, &TFrameRadio::FavSongsRequested);

    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->setSpacing(4);
    searchRow->addWidget(FLibrary->SearchArea(), 1);
    searchRow->addWidget(FPanel->BtnHistory);
    searchRow->addWidget(FPanel->BtnFavHistory);
    FPanel->BtnHistory->show();
    FPanel->BtnFavHistory->show();
    auto* top = new QVBoxLayout(LayoutTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(8);
    top->addLayout(searchRow);
    top->addWidget(FLibrary->TopArea());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 6);
    column->setSpacing(8);
    column->addWidget(LayoutTop);
    column->addWidget(LayoutStations, 1);
    column->addWidget(FPanel);
    column->addWidget(FSpectrum->LayoutSpectrum());
    column->addWidget(LayoutAd);
    AddStationList(&FLibrary->StationList());
    OrderTabStops();
}

// Top to bottom as the screen reads: the search row, the categories, the list with the buttons
// over its selected row, then the player.
void TFrameRadio::OrderTabStops() {
    const QList<QWidget*> library = FLibrary->TabStops(); // the search edit comes first
    const TRadioPlayerPanel& p = *FPanel;
    QList<QWidget*> chain{library.first(), p.BtnHistory, p.BtnFavHistory};
    chain += library.mid(1);
    chain += {p.BtnPlay,    p.BtnFav,   p.BtnSpotify, p.BtnYT,       p.BtnShare,
              p.BtnDiscogs, p.BtnPause, p.BtnRecord,  p.SliderVolume};
    TabChain::Chain(chain);
}

QWidget* TFrameRadio::LastStationControl() const {
    return FLibrary->TabStops().last();
}

// The library asks the session whether it plays unless the composition says otherwise.
void TFrameRadio::WireLibraryDefaults() {
    TLibrarySources& lib = FServices.Library;
    if (!lib.Playback)
        lib.Playback = this;
}

// Playing from the list is a command of the session.
void TFrameRadio::ConnectLibrary() {
    connect(FLibrary, &TRadioLibrary::PlayRequested, this, &TFrameRadio::StartPlay);
    connect(FLibrary, &TRadioLibrary::StopRequested, this, &TFrameRadio::StopPlay);
    // A station played by its address: the stream proposes its name, the listener's choice
    // names it everywhere.
    connect(FServices.Session, &TRadioSession::StationNameHeard, &FLibrary->View(),
            &TLibraryView::ProposeStationName);
    connect(&FLibrary->View(), &TLibraryView::StationNamed, FServices.Session,
            [session = FServices.Session](const QString& uuid, const QString& name) {
                session->RenameStation(uuid, name);
            });
    connect(FLibrary, &TRadioLibrary::OpenUrlRequested, this, [this](const QString& url) {
        FServices.Desktop->OpenURL(QUrl(url).toString(QUrl::FullyEncoded));
    });
}

// Qt deletes the child objects in the base destructor, after FServices is gone, so the meter is
// detached while the services still exist.
TFrameRadio::~TFrameRadio() {
    FSpectrum->Detach();
}

// Colour and meter visibility must be pushed to their widgets, while the addresses and share
// settings only need storing, as the now-playing view points at this very Cfg.
void TFrameRadio::ApplyPanelCfg(const TRadioPanelCfg& cfg) {
    FServices.Cfg = cfg; // the player area reads it at each click
    FPanel->SetPlayerColor(cfg.ColPlayer);
    FSpectrum->LayoutSpectrum()->setVisible(cfg.ShowSpectrum);
}

void TFrameRadio::Init() {
    InitKeepingLibrary();
    LoadCats();
}

void TFrameRadio::InitKeepingLibrary() {
    FPanel->ApplyInitialLook(FServices.Cfg.ColPlayer);
    FSpectrum->LayoutSpectrum()->setVisible(FServices.Cfg.ShowSpectrum);
    FSpectrum->SpectrumEnabled = true;
    FSpectrum->SpecType = 2;
    FNowPlaying->Init();
    FSpectrum->SetupScope();
    FPlayback->Init();
}

void TFrameRadio::LoadCats() {
    FLibrary->LoadCats();
}

void TFrameRadio::LoadStations(qint64 CatID) {
    FLibrary->LoadStations(CatID);
}

void TFrameRadio::CatUpdatePos() {
    FLibrary->CatUpdatePos();
}

void TFrameRadio::StationsUpdatePos() {
    FLibrary->StationsUpdatePos();
}

void TFrameRadio::HideStationButtons() {
    FLibrary->HideStationButtons();
}

void TFrameRadio::SearchEditClickClear() {
    FLibrary->SearchEditClickClear();
}

void TFrameRadio::StartRadio() {
    FLibrary->StartRadio();
}

// The buttons come first, so whoever hears the signal finds them updated. Host.CheckFrames is not
// called here.
void TFrameRadio::CheckFrames() {
    FLibrary->UpdateStationButtons();
    Q_EMIT CheckFramesRequested();
}

void TFrameRadio::CheckAd() {
    FServices.Host->CheckAd();
}

void TFrameRadio::CheckAdDisplay() {
    // The screen has no advertising area: there is nothing to hide or show. Pacing itself runs
    // in the host's CheckAd after plays and feature uses.
}

bool TFrameRadio::ShiftKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    TRadioSession& session = Session();
    if (!session.CanShift())
        return false;
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    if (qtKey == Qt::Key_Space && modifiers == Qt::NoModifier)
        return session.TogglePause();
    if (qtKey == Qt::Key_End && modifiers == Qt::NoModifier)
        return session.GoLive();
    if (shift && (qtKey == Qt::Key_Left || qtKey == Qt::Key_Right))
        return session.Seek(qtKey == Qt::Key_Left ? -30000 : 30000);
    return false;
}

bool TFrameRadio::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (ShiftKey(key->key(), key->modifiers()))
            return true;
    }
    return TFrameBase::eventFilter(watched, event);
}

bool TFrameRadio::FrameKeyDown(int qtKey, Qt::KeyboardModifiers modifiers) {
    Log(this, QStringLiteral("FrameKeyDown %1").arg(qtKey));
    switch (KeyActionOf(qtKey)) {
    case TKeyAction::PlayPause:
        // A station that keeps its packets holds; one that cannot wait stops, as it always did.
        if (Session().TogglePause())
            return true;
        return FLibrary->lbKeyDown(Qt::Key_MediaTogglePlayPause, modifiers);
    case TKeyAction::Play:
        return FLibrary->lbKeyDown(Qt::Key_MediaPlay, modifiers);
    case TKeyAction::Stop:
        StopPlay();
        return true;
    case TKeyAction::VolumeUp:
    case TKeyAction::VolumeDown:
        FPlayback->StepVolume(KeyActionOf(qtKey) == TKeyAction::VolumeUp
                                  ? TRadioPlaybackView::cVolumeStep
                                  : -TRadioPlaybackView::cVolumeStep);
        return true;
    default:
        return false;
    }
}

bool TFrameRadio::PlayerCreated() const {
    return Session().Player() != nullptr;
}

void TFrameRadio::StartPlay(const TStationRec& station, const QString& aURL) {
    Session().Play(station, aURL);
}

void TFrameRadio::StopPlay() {
    Session().Stop();
}

bool TFrameRadio::IsPlaying() const {
    return Session().IsPlaying();
}

bool TFrameRadio::CancelStart() {
    if (!Session().Connecting())
        return false;
    Log(this, QStringLiteral("Start cancelled"));
    return Session().CancelOpening();
}

void TFrameRadio::BtnPlayClick() {
    Log(this, QStringLiteral("Play-Button clicked"));
    if (CancelStart())
        return;
    StartRadio();
}

void TFrameRadio::AddStationList(QWidget* list) {
    FStationLists.append(list);
    // Takes over the present lock state, so a list added while a stream opens is blocked at once
    // and freed with the others.
    list->setAttribute(Qt::WA_TransparentForMouseEvents, FListsLocked);
}

// While a stream opens, the lists take no clicks (and so no double-click starts), so the
// listener cannot queue starts faster than the engine opens them.
void TFrameRadio::LockStationLists() {
    FListsLocked = true;
    // A list may be destroyed before this frame; its QPointer is then null and is skipped.
    for (const QPointer<QWidget>& list : FStationLists)
        if (list)
            list->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

// The lock is a flag, not a counter: one call frees the lists however many times they were locked.
void TFrameRadio::UnlockStationLists() {
    FListsLocked = false;
    for (const QPointer<QWidget>& list : FStationLists)
        if (list)
            list->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

// The gradient runs top to bottom only, so every column of the backdrop is the same: a strip
// drawn when the height changes and tiled across is as exact as filling the frame with the
// gradient, and far cheaper on each step of a window resize.
void TFrameRadio::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    QLinearGradient bg(0, 0, 0, height());
    bg.setColorAt(0, cBackTop);
    bg.setColorAt(1, cBackBottom);
    if (!qFuzzyCompare(devicePixelRatioF(), 1.0)) {
        p.fillRect(rect(), bg);
        return;
    }
    if (FBackTile.height() != height()) {
        FBackTile = QPixmap(64, height());
        QPainter tile(&FBackTile);
        tile.fillRect(FBackTile.rect(), bg);
    }
    p.drawTiledPixmap(event->rect(), FBackTile, event->rect().topLeft());
}

void TFrameRadio::MakeRoomForHint() {
    LayoutAd->hide();
}

void TFrameRadio::SelectCategoryNamed(const QString& name) {
    FLibrary->SelectCategoryNamed(name);
}

void TFrameRadio::StepCategory(int step) {
    FLibrary->StepCategory(step);
}
