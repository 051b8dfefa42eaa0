#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// A spinning arc that says "working": white with a gold glow on the dark skin.
class TBusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit TBusyIndicator(QWidget* parent = nullptr);

    void SetAnimate(bool on);
    bool Animate() const { return FTimer.isActive(); }

    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer FTimer;
    int FAngle = 0;
};
