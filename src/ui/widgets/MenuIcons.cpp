/*
 * Wraps each entry's glyph in one shared SVG frame that sets colour, line width and round ends,
 * then passes the text to SvgIcon. A glyph therefore holds shapes only, and a change to the frame
 * restyles the whole set.
 */
#include "ui/widgets/MenuIcons.h"

#include "ui/widgets/SvgIcon.h"

namespace {

// The glyph fills the left 24 units of a 24 x 38.4 box (the icon's 25 x 40 pixels).
QIcon Line(const char* body) {
    // The box has the proportions of cSize: 40 / 38.4 and 25 / 24 are both about 1.04. The drawing
    // is stretched to the icon's area, so changing one without the other would distort the glyphs.
    const QByteArray svg =
        QByteArray("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 38.4 24'>"
                   "<g fill='none' stroke='#E9E9E9' stroke-width='1.7' stroke-linecap='round'"
                   " stroke-linejoin='round'>") +
        body + "</g></svg>";
    return SvgIcon(svg);
}

} // namespace

namespace MenuIcons {

QIcon Settings() {
    return Line("<circle cx='12' cy='12' r='3'/><path d='M12 3v2.5M12 18.5V21M3 12h2.5M18.5 "
                "12H21M5.6 5.6l1.8 1.8M16.6 16.6l1.8 1.8M5.6 18.4l1.8-1.8M16.6 7.4l1.8-1.8'/>"
                "<circle cx='12' cy='12' r='6.5'/>");
}
QIcon Account() {
    return Line("<circle cx='12' cy='8.5' r='4'/><path d='M4.5 20c.8-3.8 3.9-6 7.5-6s6.7 2.2 "
                "7.5 6'/>");
}
QIcon Share() {
    // RadioIcons::Share draws the same glyph in its own frame, so an edit to it shows in both
    // places.
    return Line(kShareGlyph);
}
QIcon Homepage() {
    return Line("<circle cx='12' cy='12' r='9'/><path d='M3 12h18M12 3c2.5 2.6 3.7 5.6 3.7 9s-1.2 "
                "6.4-3.7 9c-2.5-2.6-3.7-5.6-3.7-9S9.5 5.6 12 3z'/>");
}
QIcon Terms() {
    return Line("<path d='M6 3h8l4 4v14H6z'/><path d='M14 3v4h4M9 11h6M9 14.5h6M9 18h4'/>");
}
QIcon VersionHistory() {
    return Line("<path d='M4 12a8 8 0 1 0 2.4-5.7'/><path d='M4 4v4h4'/><path d='M12 8v4.5l3 "
                "1.8'/>");
}
QIcon About() {
    // The small circle is stroked, not filled: radius 0.4 plus half the 1.7 line makes a dot 2.5
    // across.
    return Line("<circle cx='12' cy='12' r='9'/><path d='M12 11v6'/><circle cx='12' cy='7.6' "
                "r='.4'/>");
}
QIcon Alarm() {
    return Line("<circle cx='12' cy='13' r='7.5'/><path d='M12 9v4l2.5 2M4 5.5L7 3M20 5.5L17 "
                "3M7 19.5L5.5 21.5M17 19.5l1.5 2'/>");
}
QIcon DebugLog() {
    return Line("<rect x='3' y='4.5' width='18' height='15' rx='2'/><path d='M7 9.5l3 2.5-3 "
                "2.5M12.5 15H17'/>");
}
QIcon Gift() {
    return Line("<rect x='4' y='9' width='16' height='11' rx='1'/><path d='M3 9h18M12 9v11M12 "
                "9c-1.5-3.5-5.5-4-5.5-1.5S10 9 12 9zM12 9c1.5-3.5 5.5-4 5.5-1.5S14 9 12 9z'/>");
}

} // namespace MenuIcons
