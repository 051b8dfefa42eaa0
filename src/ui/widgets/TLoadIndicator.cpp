/*
 * A looping animation moves a phase from 0 to 1, and each change repaints a halo and five bars
 * whose height and opacity are sine waves of that phase. Setting a colour only stores it and
 * repaints. Stopping leaves the phase alone, so the bars freeze instead of vanishing.
 */
#include "ui/widgets/TLoadIndicator.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kBars = 5;
}

TLoadIndicator::TLoadIndicator(QWidget* parent)
    : QWidget(parent), FAnim(new QVariantAnimation(this)) {
    setObjectName("LoadIndi");
    setAttribute(Qt::WA_TranslucentBackground);
    FAnim->setStartValue(0.0);
    // One unit of phase is a full sine period, so the jump from 1 back to 0 cannot be seen.
    FAnim->setEndValue(1.0);
    FAnim->setDuration(1100);
    FAnim->setLoopCount(-1);
    connect(FAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        FPhase = v.toReal();
        update();
    });
}

void TLoadIndicator::SetColor(const QColor& c) {
    FColor = c;
    update();
}

void TLoadIndicator::SetGlowColor(const QColor& c) {
    FGlow = c;
    update();
}

void TLoadIndicator::SetEnabledAnimation(bool on) {
    if (on && FAnim->state() != QAbstractAnimation::Running)
        FAnim->start();
    else if (!on)
        FAnim->stop();
}

bool TLoadIndicator::Running() const {
    return FAnim->state() == QAbstractAnimation::Running;
}

void TLoadIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    // The glow: a soft radial halo behind the bars ("LoadIndiGlow").
    // The glow: a soft halo behind the bars that fades out before the widget's edge.
    const qreal radius = std::min(area.width(), area.height()) / 2;
    QRadialGradient glow(area.center(), radius);
    QColor inner = FGlow;
    // The centre's opacity swings between 0.3 and 0.7.
    inner.setAlphaF(0.5 + 0.2 * std::sin(FPhase * 2 * M_PI));
    // Fading to the same colour at zero opacity keeps the hue unchanged towards the rim.
    QColor outer = FGlow;
    outer.setAlphaF(0.0);
    glow.setColorAt(0.0, inner);
    glow.setColorAt(1.0, outer);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(area.center(), radius, radius);

    // Five bars and four gaps of 1.2 bars take 9.8 of the 16 bar widths: at width 96 a bar is 6, a
    // gap 7.2 and the row 58.8, which is then centred.
    const qreal barW = area.width() / (kBars * 3.2);
    const qreal gap = barW * 1.2;
    const qreal total = kBars * barW + (kBars - 1) * gap;
    qreal x = area.center().x() - total / 2;
    for (int i = 0; i < kBars; ++i) {
        // Each bar trails the one to its left by 0.12 of a cycle, so the crest travels rightwards.
        // The wave stays within 0 to 1.
        const qreal wave = 0.5 + 0.5 * std::sin((FPhase - i * 0.12) * 2 * M_PI);
        // The height runs from 15% to 55% of the widget, 7.2 to 26.4 at height 48.
        const qreal h = area.height() * (0.15 + 0.4 * wave);
        const QRectF bar(x, area.center().y() - h / 2, barW, h);
        QColor c = FColor;
        c.setAlphaF(0.55 + 0.45 * wave);
        p.setBrush(c);
        p.drawRoundedRect(bar, barW / 2, barW / 2);
        x += barW + gap;
    }
}
