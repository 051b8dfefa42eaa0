/*
 * Shows one image, stretched into a rounded card with a thin border, and turns left-button mouse
 * events into the Clicked signal. The default cover is only offered to callers: until SetPicture
 * is given an image, the widget paints just its border.
 */
#include "ui/widgets/TCoverView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

TCoverView::TCoverView(QWidget* parent) : QWidget(parent) {}

void TCoverView::SetPicture(const QImage& picture) {
    FPicture = picture;
    update();
}

// A stylised record on a deep blue card, drawn once; it needs no picture file.
QImage TCoverView::DefaultCover() {
    // Built on the first call and kept for the whole run; later calls return the same image, whose
    // pixels Qt shares until a copy is changed.
    static const QImage cover = [] {
        QImage img(200, 200, QImage::Format_ARGB32_Premultiplied);
        img.fill(QColor(0x23, 0x28, 0x3A));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        QRadialGradient disc(QPointF(100, 100), 80);
        disc.setColorAt(0.0, QColor(0x30, 0x30, 0x38));
        disc.setColorAt(0.95, QColor(0x10, 0x10, 0x14));
        disc.setColorAt(1.0, QColor(0x05, 0x05, 0x08));
        p.setPen(Qt::NoPen);
        p.setBrush(disc);
        p.drawEllipse(QPointF(100, 100), 80, 80);
        p.setBrush(Qt::NoBrush);
        // Eight faint grooves with radii 34 to 76, between the label (26) and the rim (80).
        for (int r = 34; r < 78; r += 6) {
            p.setPen(QPen(QColor(255, 255, 255, 16), 1));
            p.drawEllipse(QPointF(100, 100), r, r);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFD, 0xD1, 0x4E));
        p.drawEllipse(QPointF(100, 100), 26, 26);
        // The card's own colour makes the spindle hole look punched through.
        p.setBrush(QColor(0x23, 0x28, 0x3A));
        p.drawEllipse(QPointF(100, 100), 4, 4);
        return img;
    }();
    return cover;
}

void TCoverView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The inset keeps the border's antialiased stroke from being cut at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath clip;
    clip.addRoundedRect(r, 10, 10);
    p.setClipPath(clip);
    if (!FPicture.isNull())
        p.drawImage(r, FPicture);
    // The clip follows the border's centre line, so left on it would cut away the outer half of
    // the stroke.
    p.setClipping(false);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 10, 10);
}

void TCoverView::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go outside the widget cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Clicked();
    QWidget::mouseReleaseEvent(event);
}

void TCoverView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT Clicked();
    QWidget::mouseDoubleClickEvent(event);
}
