// The play panel's card: however it was resized or recoloured before, it shows the same pixels
// as the card drawn in one piece at its present size, within the rounding of blending a drawn
// picture.
#include "ui/widgets/TRoundPanel.h"

#include <QLinearGradient>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor cBehind(0x12, 0x15, 0x1F);

// The card as the design draws it: three fading glow outlines around a body shaded from top to
// bottom, with a faint light rim.
QImage ExpectedCard(QSize size, const QColor& fill, const QColor& glow, qreal radius) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(cBehind);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF outer = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    for (int i = 3; i >= 1; --i) {
        QColor g = glow;
        g.setAlpha(18 * (4 - i));
        p.setPen(QPen(g, i * 1.5));
        p.drawRoundedRect(outer.adjusted(i, i, -i, -i), radius, radius);
    }
    const QRectF body = outer.adjusted(3, 3, -3, -3);
    QLinearGradient shade(body.topLeft(), body.bottomLeft());
    shade.setColorAt(0, fill.lighter(118));
    shade.setColorAt(1, fill);
    p.setPen(QPen(QColor(255, 255, 255, 22), 1));
    p.setBrush(shade);
    p.drawRoundedRect(body, radius - 3, radius - 3);
    return image;
}

QImage Shown(TRoundPanel& panel) {
    QImage image(panel.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(cBehind);
    panel.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// The largest difference of any colour channel, and where it is.
int LargestDifference(const QImage& a, const QImage& b, QPoint* where) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            if (d > largest) {
                largest = d;
                *where = {x, y};
            }
        }
    return largest;
}

struct CardCase {
    const char* name;
    QSize before;
    QSize after;
    QColor fill;
    QColor glow;
    qreal radius;
};

} // namespace

TEST(RoundPanel, ShowsTheCardDrawnInOnePieceAfterEveryChange) {
    const QColor fill(0x1E, 0x22, 0x30), glow(0xCE, 0x5A, 0x6B);
    const CardCase cases[] = {
        {"the designed width", {396, 92}, {396, 92}, fill, glow, 20},
        {"wider", {396, 92}, {1896, 92}, fill, glow, 20},
        {"narrower again", {1896, 92}, {396, 92}, fill, glow, 20},
        {"taller", {396, 92}, {396, 140}, fill, glow, 20},
        {"too narrow for a repeated middle", {396, 92}, {90, 92}, fill, glow, 20},
        {"another fill", {396, 92}, {700, 92}, QColor(0x40, 0x18, 0x20), glow, 20},
        {"another glow", {396, 92}, {700, 92}, fill, QColor(0x30, 0xD0, 0x90), 20},
        {"rounder corners", {396, 92}, {700, 92}, fill, glow, 40},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.name);
        TRoundPanel panel;
        panel.SetFillColor(fill);
        panel.SetGlowColor(glow);
        panel.SetCornerRadius(20);
        panel.resize(c.before);
        (void)Shown(panel);
        panel.resize(c.after);
        // Only what the case changes, so that each change must show by itself.
        if (c.fill != fill)
            panel.SetFillColor(c.fill);
        if (c.glow != glow)
            panel.SetGlowColor(c.glow);
        if (c.radius != 20)
            panel.SetCornerRadius(c.radius);
        QPoint where;
        const int difference = LargestDifference(
            Shown(panel), ExpectedCard(c.after, c.fill, c.glow, c.radius), &where);
        EXPECT_LE(difference, 3) << "at " << where.x() << "," << where.y();
    }
}
