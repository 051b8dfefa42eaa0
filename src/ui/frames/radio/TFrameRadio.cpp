#include "ui/frames/radio/TFrameRadio.h"

#include "core/log/VyrDebug.h"
#include "ui/frames/radio/TRadioNowPlayingView.h"
#include "ui/frames/radio/TRadioPlayerControl.h"
#include "ui/frames/radio/TRadioPlayerPanel.h"
#include "ui/frames/radio/TRadioSpectrum.h"
#include "ui/widgets/TBadgeButton.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

TFrameRadio::TFrameRadio(TServices services, QWidget* parent)
    : QWidget(parent), FServices(std::move(services)) {
    setObjectName(QStringLiteral("TFrameRadio"));
    if (!FServices.Host.IsMainWindowMinimized)
        FServices.Host.IsMainWindowMinimized = [this] { return IsMainWindowMinimized(); };

    FLayoutStations = new QWidget;
    FLayoutStations->setObjectName(QStringLiteral("LayoutStations"));
    FPanel = new TRadioPlayerPanel;
    FSpectrum =
        new TRadioSpectrum({[this] { return FPlayer ? FPlayer->Player() : nullptr; },
                            [this] { return IsPlaying(); }, FServices.Host.IsMainWindowMinimized},
                           this);
    FNowPlaying = new TRadioNowPlayingView(FPanel, FServices.NowPlaying, FServices.Stats,
                                           &FServices.Host, &FServices.Cfg, this);
    FPlayer =
        new TRadioPlayerControl({FPanel, FSpectrum, FNowPlaying, FServices.Stats, &FServices.Host,
                                 [this] { LockStationLists(); }, [this] { UnlockStationLists(); }},
                                FServices.PlayerFactory, this);
    connect(FPanel->BtnPlay, &QToolButton::clicked, this, &TFrameRadio::BtnPlayClick);

    auto* songBar = new QHBoxLayout;
    songBar->setContentsMargins(0, 0, 0, 0);
    songBar->addStretch();
    songBar->addWidget(FPanel->BtnHistory);
    songBar->addWidget(FPanel->BtnFavHistory);
    FPanel->BtnHistory->show();
    FPanel->BtnFavHistory->show();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 6);
    column->setSpacing(8);
    column->addLayout(songBar);
    column->addWidget(FLayoutStations, 1);
    column->addWidget(FPanel);
    column->addWidget(FSpectrum->LayoutSpectrum());
}

TFrameRadio::~TFrameRadio() = default;

void TFrameRadio::Init() {
    FPanel->ApplyInitialLook(FServices.Cfg.ColPlayer);
    FSpectrum->LayoutSpectrum()->setVisible(FServices.Cfg.ShowSpectrum);
    FSpectrum->SpectrumEnabled = true;
    FSpectrum->SpecType = 2;
    FNowPlaying->Init();
    FSpectrum->SetupScope();
    FPlayer->Init();
}

void TFrameRadio::StartPlay(const QString& aStation, const QString& aURL, const QString& aUUID,
                            const QString& aHP, const QString& aTags) {
    FPlayer->StartPlay(aStation, aURL, aUUID, aHP, aTags);
}

void TFrameRadio::StartPlay(const TStationRec& station, const QString& aURL) {
    FPlayer->StartPlay(station, aURL);
}

void TFrameRadio::StopPlay() {
    FPlayer->StopPlay();
}

bool TFrameRadio::IsPlaying() const {
    return FPlayer && FPlayer->IsPlaying();
}

void TFrameRadio::BtnPlayClick() {
    Log(this, QStringLiteral("Play-Button clicked"));
    if (FServices.PlaySelectedStation)
        FServices.PlaySelectedStation();
}

void TFrameRadio::AddStationList(QWidget* list) {
    FStationLists.append(list);
    list->setAttribute(Qt::WA_TransparentForMouseEvents, FListsLocked);
}

// While a stream opens, the lists take no clicks (and so no double-click starts), so the
// listener cannot queue starts faster than the engine opens them.
void TFrameRadio::LockStationLists() {
    FListsLocked = true;
    for (const QPointer<QWidget>& list : FStationLists)
        if (list)
            list->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void TFrameRadio::UnlockStationLists() {
    FListsLocked = false;
    for (const QPointer<QWidget>& list : FStationLists)
        if (list)
            list->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

bool TFrameRadio::IsMainWindowMinimized() const {
    const QWidget* top = window();
    return top && top->isMinimized();
}

void TFrameRadio::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient bg(0, 0, 0, height());
    bg.setColorAt(0, QColor(0x16, 0x19, 0x24));
    bg.setColorAt(1, QColor(0x0C, 0x0E, 0x14));
    p.fillRect(rect(), bg);
}
