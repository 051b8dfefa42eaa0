/*
 * Builds a column of three areas: a category strip of fixed height, a station area and an ad area.
 * The calls do little work of their own: CheckFrames passes the request on as a signal, and
 * StopPlay counts and logs.
 */
#include "ui/frames/FrameRadio.h"

#include "core/log/VyrDebug.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TFrameRadio::TFrameRadio(QWidget* parent) : TFrameBase(parent) {
    setObjectName("FrameRadio");
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    LayoutTop = new QWidget(this);
    LayoutTop->setObjectName("LayoutTop");
    LayoutTop->setFixedHeight(40);
    lbCat = new QListWidget(LayoutTop);
    lbCat->setObjectName("lbCat");
    lbCat->setFlow(QListView::LeftToRight);
    lbCat->setFixedHeight(36);
    auto* topBox = new QVBoxLayout(LayoutTop);
    // The margins of 2 above and below and the list's 36 add up to the strip's fixed height of 40.
    topBox->setContentsMargins(8, 2, 8, 2);
    topBox->addWidget(lbCat);
    LayoutStations = new QWidget(this);
    LayoutStations->setObjectName("LayoutStations");
    auto* hint = new QLabel(tr("Your stations appear here"), LayoutStations);
    hint->setObjectName("LabelStationsHint");
    hint->setAlignment(Qt::AlignCenter);
    auto* stBox = new QVBoxLayout(LayoutStations);
    stBox->addWidget(hint);
    LayoutAd = new QWidget(this);
    LayoutAd->setObjectName("LayoutAd");
    // Height 0 keeps the area in the layout without taking room.
    LayoutAd->setFixedHeight(0);
    box->addWidget(LayoutTop);
    // The stretch gives this area the height that the two fixed ones leave.
    box->addWidget(LayoutStations, 1);
    box->addWidget(LayoutAd);
}

void TFrameRadio::Init() {
    Log(this, "Init");
}

void TFrameRadio::CheckFrames() {
    Q_EMIT CheckFramesRequested();
}

void TFrameRadio::FrameKeyDown(int& key) {
    Log(this, QString("FrameKeyDown %1").arg(key));
}

void TFrameRadio::StopPlay() {
    ++StopPlayCount;
    Log(this, "StopPlay");
}
