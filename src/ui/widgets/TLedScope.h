#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

// A level display of LED columns: each channel has a number of segments (Steps), a level
// (Value, 0..Steps) and a peak level (PeakValue). Drawn with QPainter at the device pixel
// ratio, so the segments stay crisp on HiDPI screens.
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
    // Applies many levels with one repaint.
    void SetValues(const std::vector<int>& values);

    QSize sizeHint() const override { return {360, 50}; }

Q_SIGNALS:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor SegmentColour(int segment, int steps, bool lit) const;

    std::vector<TChannel> FChannels;
};
