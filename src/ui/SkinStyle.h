#pragma once

#include <QColor>
#include <QProxyStyle>

// Fusion with the skin's own menu separators and headings: Fusion draws a heading like an
// entry and its separator line in a shade the dark palette hides, so a menu's groups (the
// tray's last stations) could not be told apart.
class TSkinStyle : public QProxyStyle {
public:
    TSkinStyle(QColor line, QColor heading);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;

private:
    QColor FLine;
    QColor FHeading;
};
