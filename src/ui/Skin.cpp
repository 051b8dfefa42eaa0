/*
 * Turns a skin's name into a set of colours and the colours into the application's look.
 * SetSkinColors fills the caller's TSkinColors and has to run before ApplySkin, which reads the
 * finished set. ApplySkin then installs the style, the palette and the style sheet from that same
 * set, so the three agree. The sheet is joined from four builders, each covering its own group of
 * widgets. PaintBlackPage stands apart: it colours a single widget whatever the skin.
 */
#include "ui/Skin.h"

#include "ui/SkinStyle.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace {
// Eight hex digits with alpha first: 0xFF7E57C2 is opaque with red 0x7E, green 0x57 and blue 0xC2.
// Without the leading FF the colour would be fully transparent wherever it is painted directly;
// the style sheets use name(), which drops the alpha.
QColor Argb(unsigned int v) {
    return QColor::fromRgba(v);
}

void SetDark(TSkinColors& c) {
    c.ColBackground = Argb(0xFF0C0C0C);
    c.ColPrimary = Argb(0xFF7E57C2);
    c.ColSecondary = Argb(0xFFE9E9E9);
    c.ColHeaderPanel = Argb(0xFF212125);
    c.ColBottomPanel = Argb(0xFF212125);
    c.ColPanel1 = Argb(0xFF33333C);
    c.ColPanel2 = Argb(0xFF5B5B5B);
    c.ColText1 = Argb(0xFFBF8F00);
    c.ColText2 = Argb(0xFFA9A9A9);
    c.ColText3 = Argb(0xFF5F9EA0);
    c.ColSelect = Argb(0xFF5B5446);
    c.ColAccent = Argb(0xFF8873E3);
    // Copies the value as it stands at this moment, so this line must stay below the one that sets
    // ColAccent.
    c.ColIconFill = c.ColAccent;
    c.ColLoader1 = Argb(0xFFBF8F00);
    c.ColLoader2 = Argb(0xFFBFBFBF);
    c.ColPlayer = Argb(0xFF404462);
    c.ColMainTitle = Argb(0xFFA40606);
    c.ColMainTitleGlow = Argb(0xFFFFFFFF);
    c.ColBtnGreen = Argb(0xFF337144);
    c.ColBtnRed = Argb(0xFFCE5A6B);
    c.ColBtnGray = Argb(0xFF33333C);
}

// Writes ten colours and leaves the others as they came in: the title and loader colours are those
// SetSkinColors has just set, while the header, bottom and player panels keep what the caller's
// set held.
void SetPopcorn(TSkinColors& c) {
    c.ColBackground = Argb(0xFF0C0C0C);
    c.ColPrimary = Argb(0xFF7E57C2);
    c.ColSecondary = Argb(0xFFE9E9E9);
    c.ColPanel1 = Argb(0xFF7E6C6C);
    c.ColPanel2 = Argb(0xFF33333C);
    c.ColText1 = Argb(0xFFE1C619);
    c.ColText2 = Argb(0xFFAD9A1D);
    c.ColText3 = Argb(0xFF10C3D7);
    c.ColSelect = Argb(0xFF964C5A);
    c.ColAccent = Argb(0xFF8873E3);
}
} // namespace

// Works on the set in place. Names are compared case-sensitively, and an unknown one changes just
// the four colours at the top. "Vyrenta" and "Red" replace four more; everything else, the
// background for instance, keeps the value c came with.
void SetSkinColors(const QString& skinName, TSkinColors& c) {
    // These come before the choice of skin so that a skin can replace them: ColLoader1 ends as
    // 0xFFBF8F00 under "Dark" and stays white under "Popcorn".
    c.ColMainTitle = Argb(0xFFA40606);
    c.ColMainTitleGlow = Argb(0xFFFFFFFF);
    c.ColLoader1 = Argb(0xFFFFFFFF);
    c.ColLoader2 = Argb(0xFFE214E2);
    if (skinName == "Dark") {
        SetDark(c);
    } else if (skinName == "Popcorn") {
        SetPopcorn(c);
    } else if (skinName == "Vyrenta") {
        c.ColPrimary = Argb(0xFF7E57C2);
        c.ColSecondary = Argb(0xFFE9E9E9);
        c.ColSelect = Argb(0xFF1D89E4);
        c.ColAccent = Argb(0xFF15D4F0);
    } else if (skinName == "Red") {
        c.ColPrimary = Argb(0xFF332222);
        c.ColSecondary = Argb(0xFF9B7878);
        c.ColSelect = Argb(0xFF8D0B0B);
        c.ColAccent = Argb(0xFFFFFFFF);
    }
}

namespace {

// The bars, lists and labels of the radio screen.
QString FrameSheet(const TSkinColors& c) {
    // The markers are filled in one pass and may repeat: with "Dark", %2 becomes #212125, which
    // ends the top bar's gradient and starts the bottom bar's. Order counts between equally
    // specific rules: a pressed button is usually hovered too, so :pressed must follow :hover to
    // show. The failed rule changes just the border colour of #LayoutCast; Qt matches such a
    // property when it polishes the widget, so a later change needs a new polish.
    return QStringLiteral(
               "QMainWindow, #LayoutFrame { background: %1; }"
               "#PanelTop { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
               " stop:0 #2a2a30, stop:1 %2); border-bottom: 1px solid #000; }"
               "#PanelBottom { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
               " stop:0 %2, stop:1 #18181b); border-top: 1px solid #34343c; }"
               "#LayoutCatLabel { background: #16161a; }"
               "#LayoutCast { background: #16161a; border-bottom: 1px solid %4; }"
               "#LayoutCast[failed=\"true\"] { border-bottom-color: %7; }"
               "#BtnCastBack { color: %5; font-weight: 600; }"
               "#CatLabel { color: %5; font-weight: 600; }"
               "#LabelIndi { color: %6; font-size: 12px; letter-spacing: 1px; }"
               "#LabelKeyMain, #LabelKeyLb { color: %6; }"
               "#BadgeSleep { background: %7; border-radius: 9px; }"
               "#LabelSleep { color: white; font-weight: bold; font-size: 10px; }"
               "QToolButton { background: transparent; border: none; border-radius: 8px;"
               " padding: 4px; }"
               "QToolButton:hover { background: %3; }"
               "QToolButton:pressed { background: %4; }"
               "QToolButton:focus { outline: none; }"
               "QLabel { color: %5; }"
               "QListView { background: transparent; border: none; color: %5; outline: none; }"
               "QListView::item { padding: 4px 10px; border-radius: 11px; }"
               "QListView::item:selected { background: %4; color: white; }"
               "QListView::item:hover:!selected { background: %3; }"
               "QToolTip { background: %2; color: %5; border: 1px solid %4; }"
               "[skinCard=\"true\"] { background: %2; border-radius: 12px; }")
        .arg(c.ColBackground.name(), c.ColHeaderPanel.name(), c.ColPanel1.name(),
             c.ColAccent.name(), c.ColSecondary.name(), c.ColText2.name(), c.ColBtnRed.name());
}

// The side menu: a panel like the bars, its entries lighting up in the menu's red.
QString SideMenuSheet(const TSkinColors& c) {
    // A QListWidget is also a QListView, so the list rules of FrameSheet reach this menu as well.
    // The #lbslide rules win by their object name, and whatever they don't mention still applies:
    // the radius of 11px must be set back to 0 here, while the 4px above and below each entry
    // remain.
    return QStringLiteral("#FrameSlide { background: %1; border-left: 1px solid #34343c; }"
                          "QListWidget#lbslide { background: transparent; color: %2; border: none;"
                          " font-size: 15px; outline: none; }"
                          "QListWidget#lbslide::item { padding-left: 10px; border-radius: 0; }"
                          "QListWidget#lbslide::item:hover, QListWidget#lbslide::item:selected"
                          " { background: #980000; color: white; }")
        .arg(c.ColHeaderPanel.name(), c.ColSecondary.name());
}

// Inputs, buttons, tabs, group boxes and drop-down lists of the settings, search, login and
// dialog screens: the same colours as the radio screen instead of the stock grey. Menus stay
// with the palette: a rule for them would hand their headings to the style sheet's own
// drawing, which leaves the heading's text out (TSkinStyle draws them).
QString ControlSheet(const TSkinColors& c) {
    // Markers are numbered per sheet: the accent is %3 here but %4 in FrameSheet. :disabled
    // follows :checked so that a button that is both gets the dimmed text. Unselected tabs carry a
    // transparent 2px line, so selecting one colours it without shifting the text. The group box's
    // top margin is the room its title is drawn in. In the scroll area rule the first QWidget is
    // the viewport and the second the page inside it; both must be transparent for the background
    // to show.
    return QStringLiteral(
               "QLineEdit, QSpinBox, QTimeEdit { background: %2; color: %4; border: 1px solid %3;"
               " border-radius: 4px; padding: 3px; }"
               "QPushButton { background: %2; color: %4; border: 1px solid #44444c;"
               " border-radius: 4px; padding: 4px 14px; }"
               "QPushButton:hover { border-color: %3; }"
               "QPushButton:checked { background: %3; color: white; border-color: %3; }"
               "QPushButton:disabled { color: %5; }"
               "QComboBox { background: %2; color: %4; border: 1px solid #44444c;"
               " border-radius: 4px; padding: 3px 8px; }"
               "QComboBox:hover, QComboBox:focus { border-color: %3; }"
               "QComboBox QAbstractItemView { background: %1; color: %4; border: 1px solid %2;"
               " selection-background-color: %3; selection-color: white; outline: none; }"
               "QCheckBox { color: %4; spacing: 8px; }"
               "QGroupBox { color: %5; font-weight: 600; border: none; margin-top: 14px;"
               " padding-top: 6px; }"
               "QGroupBox::title { subcontrol-origin: margin; left: 2px; padding: 0; }"
               "QTabWidget::pane { border: none; border-top: 1px solid %2; }"
               "QTabBar::tab { background: transparent; color: %5; border: none;"
               " border-bottom: 2px solid transparent; padding: 6px 12px; }"
               "QTabBar::tab:selected { color: %4; border-bottom-color: %3; }"
               "QTabBar::tab:hover:!selected { color: %4; }"
               "QScrollArea { background: transparent; border: none; }"
               "QScrollArea > QWidget > QWidget { background: transparent; }"
               "QDialog, QMessageBox, QInputDialog { background: %1; }")
        .arg(c.ColHeaderPanel.name(), c.ColPanel1.name(), c.ColAccent.name(), c.ColSecondary.name(),
             c.ColText2.name());
}

// Slim bars without the stock arrow buttons: the lists scroll by wheel, drag and keys.
QString ScrollBarSheet(const TSkinColors& c) {
    // The radius of 4px is half the bar's 8px, which rounds the handle's ends fully. The 24px
    // minimum keeps the handle large enough to grab in a very long list.
    return QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }"
               "QScrollBar:horizontal { background: transparent; height: 8px; margin: 0; }"
               "QScrollBar::handle { background: %1; border-radius: 4px; }"
               "QScrollBar::handle:vertical { min-height: 24px; }"
               "QScrollBar::handle:horizontal { min-width: 24px; }"
               "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %2; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none;"
               " background: none; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(c.ColPanel2.name(), c.ColAccent.name());
}

} // namespace

QString SkinStyleSheet(const TSkinColors& c) {
    // Each part has its markers filled before the parts are joined; %1 means a different colour in
    // FrameSheet than in ControlSheet, so joining first would mix them up. Where two parts have
    // equally specific rules, the later part wins.
    return FrameSheet(c) + SideMenuSheet(c) + ControlSheet(c) + ScrollBarSheet(c);
}

void ApplySkin(QApplication& app, const TSkinColors& c) {
    // The application takes ownership of the style and deletes the one it replaces, so nothing
    // here frees it.
    app.setStyle(new TSkinStyle(c));
    QPalette p;
    p.setColor(QPalette::Window, c.ColBackground);
    p.setColor(QPalette::WindowText, c.ColSecondary);
    p.setColor(QPalette::Base, c.ColHeaderPanel);
    p.setColor(QPalette::AlternateBase, c.ColPanel1);
    p.setColor(QPalette::Text, c.ColSecondary);
    p.setColor(QPalette::Button, c.ColPanel1);
    p.setColor(QPalette::ButtonText, c.ColSecondary);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, c.ColSelect);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, c.ColAccent);
    p.setColor(QPalette::ToolTipBase, c.ColHeaderPanel);
    p.setColor(QPalette::ToolTipText, c.ColSecondary);
    p.setColor(QPalette::PlaceholderText, c.ColText2);
    // Setting a role without a group fills the active, inactive and disabled groups alike. The
    // disabled colours therefore have to come after the general ones, or they would be
    // overwritten.
    p.setColor(QPalette::Disabled, QPalette::Text, c.ColPanel2);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, c.ColPanel2);
    app.setPalette(p);
    // Setting the sheet on the application restyles widgets that already exist, so a change of
    // skin also reaches open windows. Where the sheet names a colour, it takes precedence over the
    // palette.
    app.setStyleSheet(SkinStyleSheet(c));
}

void PaintBlackPage(QWidget& frame) {
    // A child widget normally lets its parent show through; without this the Window colour set
    // below would not be painted.
    frame.setAutoFillBackground(true);
    // Changes a copy of the frame's current palette, so the roles not named here keep their
    // colours. Child widgets inherit the two that change unless they set their own.
    QPalette pal = frame.palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    frame.setPalette(pal);
}
