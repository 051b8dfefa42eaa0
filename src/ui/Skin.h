#pragma once

#include <QColor>
#include <QString>

class QApplication;
class QWidget;

// Colour fields of the skin (the palette part of TAppCfg).
struct TSkinColors {
    QColor ColBackground{0xFF0C0C0C};
    QColor ColPrimary;
    QColor ColSecondary;
    QColor ColHeaderPanel{0xFF212125};
    QColor ColBottomPanel{0xFF212125};
    QColor ColIconFill;
    QColor ColPanel1;
    QColor ColPanel2;
    QColor ColText1;
    QColor ColText2;
    QColor ColText3;
    QColor ColSelect;
    QColor ColAccent;
    QColor ColLoader1;
    QColor ColLoader2;
    QColor ColPlayer;
    QColor ColMainTitle;
    QColor ColMainTitleGlow;
    QColor ColBtnGreen;
    QColor ColBtnRed;
    QColor ColBtnGray;
};

// Writes the palette of the named skin ("Dark", "Popcorn", "Vyrenta", "Red"); fields a skin
// does not name keep their values.
void SetSkinColors(const QString& skinName, TSkinColors& colors);

// Fusion style, a dark QPalette and the style sheet built from the colours.
void ApplySkin(QApplication& app, const TSkinColors& colors);
QString SkinStyleSheet(const TSkinColors& colors);

// A screen that covers the window draws its own black page, with white text on it.
void PaintBlackPage(QWidget& frame);
