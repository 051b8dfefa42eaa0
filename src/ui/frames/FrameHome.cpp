/*
 * Paints a vertical gradient with three faint accent rings behind a progress bar that starts
 * hidden. The bar is placed by hand, not by a layout, so a resize has to move it back to the
 * bottom edge.
 */
#include "ui/frames/FrameHome.h"

#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>

TFrameHome::TFrameHome(QColor accent, QWidget* parent) : TFrameBase(parent), FAccent(accent) {
    setObjectName("FrameHome");
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setFixedHeight(20);
    ProgressBar->setTextVisible(false);
    ProgressBar->hide();
}

void TFrameHome::Init() {
    ProgressBar->hide();
    ProgressBar->setGeometry(0, height() - ProgressBar->height(), width(), ProgressBar->height());
}

void TFrameHome::resizeEvent(QResizeEvent* e) {
    TFrameBase::resizeEvent(e);
    ProgressBar->move(0, height() - ProgressBar->height());
}

void TFrameHome::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, QColor(0x1b, 0x17, 0x2a));
    g.setColorAt(0.55, QColor(0x0e, 0x0c, 0x14));
    g.setColorAt(1.0, Qt::black);
    p.fillRect(rect(), g);
    // A faint wave motif at 70 % strength over the gradient.
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(0.7);
    QColor accent = FAccent;
    for (int i = 0; i < 3; ++i) {
        // The rings fade outwards: alpha 0.10, 0.07 and 0.04 at radii 90, 150 and 210. The
        // painter's opacity multiplies these, so the innermost ends at about 0.07.
        accent.setAlphaF(0.10 - i * 0.03);
        p.setPen(QPen(accent, 2));
        p.setBrush(Qt::NoBrush);
        const int r = 90 + i * 60;
        p.drawEllipse(QPoint(width() / 2, height() / 2 - 35), r, r);
    }
}
