/*
 * Draws the library's symbols from SVG text, so no image files are needed. The icon functions pass
 * a few shapes to Svg, which adds the common frame and stroke and hands the result to SvgIcon,
 * building a new icon at each call. The default station picture is a full SVG of its own, painted
 * once into a pixmap and shared from then on.
 */
#include "ui/frames/radio/library/LibraryArt.h"

#include "ui/widgets/SvgIcon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {

// The body is placed unchecked inside a 24 by 24 drawing with fill off, so shapes appear as
// outlines two units wide. Body and colour must not break the single-quoted attributes around
// them.
QIcon Svg(const char* body, const char* colour = "#E8EAF0") {
    QByteArray svg = QByteArrayLiteral("<svg xmlns='http://www.w3.org/2000/svg' "
                                       "viewBox='0 0 24 24' fill='none' stroke='") +
                     colour +
                     QByteArrayLiteral("' stroke-width='2' stroke-linecap='round' "
                                       "stroke-linejoin='round'>") +
                     body + QByteArrayLiteral("</svg>");
    return SvgIcon(std::move(svg));
}

// A transistor radio: handle, antenna, speaker grille and tuning dial.
const char* const cRadioSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 66 48'>"
    "<defs><linearGradient id='bg' x1='0' y1='0' x2='0' y2='1'>"
    "<stop offset='0' stop-color='#2B3142'/><stop offset='1' stop-color='#151924'/>"
    "</linearGradient><linearGradient id='body' x1='0' y1='0' x2='0' y2='1'>"
    "<stop offset='0' stop-color='#FFE07A'/><stop offset='1' stop-color='#E8A91E'/>"
    "</linearGradient></defs>"
    "<rect width='66' height='48' fill='url(#bg)'/>"
    "<line x1='24' y1='16' x2='44' y2='6' stroke='#9AA3B8' stroke-width='1.6' "
    "stroke-linecap='round'/><circle cx='44' cy='6' r='1.6' fill='#9AA3B8'/>"
    "<rect x='15' y='16' width='36' height='24' rx='5' fill='url(#body)'/>"
    "<rect x='18' y='19' width='30' height='18' rx='3' fill='#1B1F2B' opacity='0.92'/>"
    "<circle cx='27' cy='28' r='6.2' fill='none' stroke='#F2B829' stroke-width='1.2'/>"
    "<circle cx='27' cy='28' r='3.6' fill='none' stroke='#F2B829' stroke-width='1.2'/>"
    "<circle cx='27' cy='28' r='1.2' fill='#F2B829'/>"
    "<rect x='36' y='22' width='9' height='3' rx='1.5' fill='#5E6A85'/>"
    "<rect x='36' y='27' width='9' height='1.4' rx='0.7' fill='#5E6A85'/>"
    "<rect x='36' y='30' width='9' height='1.4' rx='0.7' fill='#5E6A85'/>"
    "<circle cx='42.5' cy='34.5' r='1.8' fill='#F2B829'/>"
    "</svg>";

} // namespace

namespace LibraryArt {

// The first call needs a running QGuiApplication, as QPixmap does; later calls return the same
// picture.
const QPixmap& DefaultStationPicture() {
    static const QPixmap picture = [] {
        constexpr int scale = 2; // sharp on high-density screens as well
        QPixmap pm(cThumbW * scale, cThumbH * scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The drawing is stretched to the whole pixmap, so a thumbnail not shaped 66 to 48 would
        // distort it.
        QSvgRenderer(QByteArray(cRadioSvg)).render(&p, QRectF(0, 0, pm.width(), pm.height()));
        p.end();
        // Set after painting: on a pixmap with ratio 2 the painter counts in logical units, and a
        // rectangle of pm.width() would be twice too large.
        pm.setDevicePixelRatio(scale);
        return pm;
    }();
    return picture;
}

QIcon Add() {
    return Svg("<line x1='12' y1='5' x2='12' y2='19'/><line x1='5' y1='12' x2='19' y2='12'/>");
}
QIcon Delete() {
    return Svg("<path d='M4 7h16M9 7V4h6v3M6 7l1 13h10l1-13'/><path d='M10 11v6M14 11v6'/>",
               "#FF8A80");
}
QIcon Homepage() {
    // The two literals join as "0 18M12 3"; the letter M keeps the numbers apart, so no space is
    // needed.
    return Svg("<circle cx='12' cy='12' r='9'/><path d='M3 12h18M12 3c3 3 3 15 0 18"
               "M12 3c-3 3-3 15 0 18'/>");
}
QIcon Up() {
    return Svg("<polyline points='6 14 12 8 18 14'/>");
}
QIcon Down() {
    // Up mirrored at the middle line: each y becomes 24 - y, so 14, 8, 14 turn into 10, 16, 10.
    return Svg("<polyline points='6 10 12 16 18 10'/>");
}
QIcon Back() {
    return Svg("<polyline points='15 6 9 12 15 18'/>", "#AEB5C6");
}
QIcon Next() {
    return Svg("<polyline points='9 6 15 12 9 18'/>", "#AEB5C6");
}
QIcon Find() {
    // The handle starts at 16,16, about 7.1 units from the lens centre at 11,11, so with its round
    // end it meets the ring of radius 6.5.
    return Svg("<circle cx='11' cy='11' r='6.5'/><line x1='16' y1='16' x2='20' y2='20'/>",
               "#AEB5C6");
}
QIcon Edit() {
    // The short line crosses the shaft from edge to edge: 13,7 lies on the edge from 15,5 to 4,16,
    // and 17,11 on the one from 8,20 to 19,9.
    return Svg("<path d='M4 20h4L19 9l-4-4L4 16z'/><line x1='13' y1='7' x2='17' y2='11'/>",
               "#AEB5C6");
}
QIcon Wizard() {
    return Svg("<path d='M5 19L17 7'/><path d='M15 3v3M19 7h3M18 4l1.5-1.5M12 5l1 1"
               "M18 10l1 1'/>",
               "#AEB5C6");
}

} // namespace LibraryArt
