/*
 * Makes the icons from SVG text: each function supplies just the shapes, and FromSvg wraps them in
 * the root element, whose 24 by 24 view box sets the coordinates they are drawn in.
 */
#include "ui/frames/songs/SongIcons.h"

#include "ui/widgets/SvgIcon.h"

namespace {
QIcon FromSvg(const char* body) {
    // Starting with a QByteArray makes + join the texts; bare char pointers cannot be added.
    return SvgIcon(QByteArray("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'>") +
                   body + "</svg>");
}
} // namespace

namespace SongIcons {

QIcon Delete() {
    return FromSvg("<path d='M5 12h14' stroke='#D2D2D2' stroke-width='2.4' "
                   "stroke-linecap='round'/>");
}

QIcon Clear() {
    return FromSvg("<g fill='none' stroke='#D2D2D2' stroke-width='1.8' stroke-linecap='round'>"
                   "<path d='M16 3l-5 8'/><path d='M7 12h7l3 9H4z'/><path d='M8 16v4M12 16v4'/>"
                   "</g>");
}

QIcon Discogs() {
    return FromSvg("<circle cx='12' cy='12' r='10' fill='#D2D2D2'/><circle cx='12' cy='12' "
                   "r='6.5' fill='none' stroke='#333' stroke-width='1'/><circle cx='12' cy='12' "
                   "r='2.2' fill='#333'/>");
}

} // namespace SongIcons
