#pragma once

#include "ui/widgets/StretchedPiece.h"

#include <QColor>
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <vector>

class QPainter;

// A level display of LED columns: each channel has a number of segments (Steps), a level
// (Value, 0..Steps) and a peak level (PeakValue). It is redrawn about fifteen times a second
// while a stream plays, so it never paints LEDs one by one on a tick: the whole display is
// drawn twice when its size changes (every LED dark, every LED lit, at the device pixel
// ratio, so the segments stay crisp on HiDPI screens), and a tick copies only the stretch of
// each column whose level changed from one picture or the other. The widget paints every
// pixel itself (its rounded corners on the backdrop colour), so nothing behind it repaints.
class TLedScope : public QWidget {
    Q_OBJECT
public:
    struct TChannel {
        int Steps = 20;
        int Value = 0;
        int PeakValue = 0;
        bool ShowPeak = false;
    };

    explicit TLedScope(QWidget* parent = nullptr);

    void ClearChannels();
    void AddChannel(int steps, bool showPeak);
    int ChannelCount() const { return static_cast<int>(FChannels.size()); }
    const TChannel& Channel(int index) const { return FChannels.at(static_cast<size_t>(index)); }

    // Value is clamped to 0..Steps.
    void SetValue(int index, int value);
    void SetPeakValue(int index, int value);
    // Applies many levels with one repaint of the columns that changed.
    void SetValues(const std::vector<int>& values);

    // The colour of what lies behind the display's rounded corners.
    void SetBackdrop(const QColor& colour);
    // The strip a column is drawn in, from the middle of the gap on its left to the middle of
    // the gap on its right, the widget's full height.
    QRect ColumnRect(int index) const;

    QSize sizeHint() const override { return {360, 50}; }

Q_SIGNALS:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF LedArea() const;
    qreal ColumnWidth() const;
    qreal SegmentHeight(const TChannel& channel) const;
    // The y above which a column shows dark LEDs for a level (the middle of the gap above the
    // level's top segment).
    int LitTop(const TChannel& channel, int level) const;
    QRect PeakRect(int index, const TChannel& channel) const;
    QRegion ChangedRegion(int index, const TChannel& before) const;
    void EnsurePictures();
    QPixmap DrawPicture(bool lit) const;
    void DrawTray(QPainter& p) const;
    QPixmap DrawColumn(const TChannel& channel, bool lit) const;
    static int ColumnPad(qreal dpr);
    const QPixmap& LitPicture() const;
    void PaintColumn(QPainter& p, int index, const QRect& dirty) const;
    void Invalidate();

    std::vector<TChannel> FChannels;
    QColor FBackdrop{0x0C, 0x0E, 0x14};
    QPixmap FDark;
    // Drawn the first time a LED lights: a window that starts without playing never needs it.
    mutable QPixmap FLit;
    mutable TStretchedPiece FTray;
};
