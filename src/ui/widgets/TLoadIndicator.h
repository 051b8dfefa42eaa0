#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// Pulsing bars with a soft glow: the busy indicator of the main window.
class TLoadIndicator : public QWidget {
    Q_OBJECT
public:
    explicit TLoadIndicator(QWidget* parent = nullptr);

    void SetColor(const QColor& c);
    void SetGlowColor(const QColor& c);
    QColor GlowColor() const { return FGlow; }
    void SetEnabledAnimation(bool on);
    bool Running() const;
    QSize sizeHint() const override { return {96, 48}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor FColor{Qt::white};
    QColor FGlow{0xCE, 0x5A, 0x6B};
    qreal FPhase = 0;
    QVariantAnimation* FAnim;
};
