// A station row's thumbnail: the picture in a rounded frame with its outline, at the screen's
// scale, and always the row's present picture, however often rows were painted before.
#include "core/library/TStationListModel.h"
#include "ui/frames/radio/library/LibraryArt.h"
#include "ui/frames/radio/library/TStationDelegate.h"

#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

// One colour lies under both the painted and the expected picture, because antialiased edges and
// the translucent highlight blend with whatever is behind them. A different colour in either would
// show up as a difference.
const QColor cBehind(0x12, 0x15, 0x1F);
const QRect cThumbArea(0, 0, 78, TStationDelegate::cRowHeight); // left of the texts

// Twice the thumbnail's pixels at a device pixel ratio of 2, so the logical size is still cThumbW
// by cThumbH.
QPixmap Plain(const QColor& colour) {
    QPixmap pm(LibraryArt::cThumbW * 2, LibraryArt::cThumbH * 2);
    pm.fill(colour);
    pm.setDevicePixelRatio(2);
    return pm;
}

// The pixel size is the logical row times dpr, so 400 wide at 2 gives 800 pixels. With the ratio
// set on the image, a painter on it keeps working in logical coordinates.
QImage Canvas(qreal dpr) {
    QImage image((QSizeF(400, TStationDelegate::cRowHeight) * dpr).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(cBehind);
    return image;
}

QImage PaintedRow(const TStationDelegate& delegate, const QModelIndex& index, qreal dpr) {
    QImage image = Canvas(dpr);
    QPainter p(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 400, TStationDelegate::cRowHeight);
    option.state = QStyle::State_Enabled;
    delegate.paint(&p, option, index);
    return image;
}

// The design's thumbnail: a picture clipped to a frame with corners of 10, outlined in slate.
QImage ExpectedThumb(const QColor& colour, qreal dpr) {
    QImage image = Canvas(dpr);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel offsets put a pen of width 1 on whole pixels at scale 1: the left edge at 5.5
    // is inked from 5 to 6. Taking 1 off the size makes the outline's outer bounds exactly cThumbW
    // by cThumbH.
    const QRectF thumb(5.5, 4.5, LibraryArt::cThumbW - 1, LibraryArt::cThumbH - 1);
    QPainterPath frame;
    frame.addRoundedRect(thumb, 10, 10);
    p.save();
    p.setClipPath(frame);
    const QPixmap picture = Plain(colour);
    p.drawPixmap(thumb, picture, QRectF(picture.rect()));
    // The clip has to go before the outline is drawn, or the outer half of the pen would be cut
    // off along the frame.
    p.restore();
    p.setPen(QPen(QColor(0x77, 0x88, 0x99), 1));
    p.drawPath(frame);
    return image;
}

// Gives the widest gap in red, green or blue, from 0 to 255; alpha is not compared. The area is
// logical and is scaled by the ratio of a, so both images need the same scale and must contain it.
// At 2, an area 78 wide covers pixel columns 0 to 155.
int LargestDifference(const QImage& a, const QImage& b, const QRect& logical) {
    const qreal dpr = a.devicePixelRatio();
    const QRect area(logical.topLeft() * dpr, logical.size() * dpr);
    int largest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

class StationThumbs : public ::testing::Test {
protected:
    void SetUp() override {
        Model.appendRow(new QStandardItem(QStringLiteral("Station A")));
        Model.appendRow(new QStandardItem(QStringLiteral("Station B")));
    }
    // No view is attached, so the delegate meets a new picture only when the row is next painted.
    void SetPicture(int row, const QColor& colour) {
        Model.setData(Model.index(row, 0), Plain(colour), TStationListModel::ThumbRole);
    }
    QStandardItemModel Model;
    TStationDelegate Delegate;
};

} // namespace

TEST_F(StationThumbs, ShowTheRoundedPictureAtTheScreensScale) {
    const QColor red(0xE0, 0x30, 0x40);
    SetPicture(0, red);
    for (qreal dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        for (int pass = 0; pass < 2; ++pass) // drawn, then from what was kept
            EXPECT_LE(LargestDifference(PaintedRow(Delegate, Model.index(0, 0), dpr),
                                        ExpectedThumb(red, dpr), cThumbArea),
                      3)
                << "pass " << pass;
    }
}

TEST_F(StationThumbs, FollowTheRowsPresentPicture) {
    const QColor red(0xE0, 0x30, 0x40), blue(0x30, 0x60, 0xE0), green(0x30, 0xD0, 0x70);
    SetPicture(0, red);
    SetPicture(1, blue);
    (void)PaintedRow(Delegate, Model.index(0, 0), 1);
    (void)PaintedRow(Delegate, Model.index(1, 0), 1);
    // Row 0 was painted in between, so a picture kept without regard to its row could come out red
    // here. Red and blue are 176 apart in the red channel, far beyond the tolerance of 3.
    EXPECT_LE(LargestDifference(PaintedRow(Delegate, Model.index(1, 0), 1), ExpectedThumb(blue, 1),
                                cThumbArea),
              3);
    // The index and the picture's size stay the same and only the contents change, so neither is
    // enough to recognise a kept picture by.
    SetPicture(0, green);
    EXPECT_LE(LargestDifference(PaintedRow(Delegate, Model.index(0, 0), 1), ExpectedThumb(green, 1),
                                cThumbArea),
              3);
}

namespace {

// The design's highlight of a selected row: a rounded box with corners of 12 in gold.
QImage ExpectedHighlight(int width) {
    QImage image(width, TStationDelegate::cRowHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(cBehind);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(242, 184, 41, 120), 1));
    p.setBrush(QColor(242, 184, 41, 34));
    // Inset by 1.5, the outline falls on whole pixels one in from the border: at a width of 400 it
    // inks columns 1 and 398.
    p.drawRoundedRect(QRectF(image.rect()).adjusted(1.5, 1.5, -1.5, -1.5), 12, 12);
    return image;
}

} // namespace

TEST_F(StationThumbs, SelectedRowsShowTheHighlightAtEveryWidth) {
    Model.setData(Model.index(0, 0), QString(), Qt::DisplayRole); // nothing over the box
    // Coming back to 400 after a wider and a narrower row shows whether anything kept for another
    // width leaks into this one.
    for (int width : {400, 1900, 120, 400}) {
        SCOPED_TRACE(width);
        QImage image(width, TStationDelegate::cRowHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(cBehind);
        QPainter p(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.state = QStyle::State_Enabled | QStyle::State_Selected;
        Delegate.paint(&p, option, Model.index(0, 0));
        p.end();
        // Beside the thumbnail and short of the drag grip.
        const QRect box(cThumbArea.right() + 1, 0, width - cThumbArea.width() - 40,
                        TStationDelegate::cRowHeight);
        // The box starts at column 78 and leaves out the last 40: columns 78 to 359 at a width of
        // 400, and just 78 and 79 at 120.
        EXPECT_LE(LargestDifference(image, ExpectedHighlight(width), box), 3);
        // The ends, corners and all, beside the thumbnail and the grip.
        for (const QRect& end : {QRect(0, 0, 4, TStationDelegate::cRowHeight),
                                 QRect(width - 8, 0, 8, TStationDelegate::cRowHeight)})
            EXPECT_LE(LargestDifference(image, ExpectedHighlight(width), end), 3);
    }
}
