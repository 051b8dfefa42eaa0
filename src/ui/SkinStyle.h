#pragma once

#include "ui/Skin.h"

#include <QProxyStyle>

// Fusion with the skin's own menu separators and headings: Fusion draws a heading like an
// entry and its separator line in a shade the dark palette hides, so a menu's groups (the
// tray's last stations) could not be told apart. Check boxes and the message boxes' marks are
// its own as well: Fusion's box is a dark square the dark page swallows, its marks glossy
// bitmaps from a light desktop.
class TSkinStyle : public QProxyStyle {
public:
    explicit TSkinStyle(const TSkinColors& colours);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;

private:
    void DrawCheckBox(const QStyleOption& option, QPainter& painter) const;

    QColor FLine;
    QColor FHeading;
    QColor FBorder;
    QColor FAccent;
    QColor FWarning;
    QColor FError;
};
