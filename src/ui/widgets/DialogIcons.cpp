/*
 * Builds each mark as SVG text, one ring with a different glyph inside, and hands it to SvgIcon.
 * The colour is written into the text, so an icon keeps the colour it was made with.
 */
#include "ui/widgets/DialogIcons.h"

#include "ui/widgets/SvgIcon.h"

namespace {

// A ring in the mark's colour around its glyph, on the dialog's own background.
QIcon Ring(QColor colour, const char* glyph) {
    // The name has the form #rrggbb, so any transparency of the colour is lost.
    const QByteArray stroke = colour.name().toLatin1();
    return SvgIcon(QByteArray("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 32 32'>"
                              "<circle cx='16' cy='16' r='13.5' fill='none' stroke='") +
                   stroke + "' stroke-width='2.2'/><g fill='none' stroke='" + stroke +
                   "' stroke-width='2.6' stroke-linecap='round' stroke-linejoin='round'>" + glyph +
                   "</g></svg>");
}

} // namespace

namespace DialogIcons {

QIcon Question(QColor colour) {
    // The second path is only 0.1 long: its round caps turn it into a dot 2.6 across.
    return Ring(colour, "<path d='M12 12.5a4 4 0 1 1 5.6 3.7c-1 .5-1.6 1.3-1.6 2.4v.9'/>"
                        "<path d='M16 23.2v.1'/>");
}
QIcon Information(QColor colour) {
    return Ring(colour, "<path d='M16 14.5v8.5'/><path d='M16 9.2v.1'/>");
}
QIcon Warning(QColor colour) {
    return Ring(colour, "<path d='M16 8.5v9'/><path d='M16 22.8v.1'/>");
}
QIcon Critical(QColor colour) {
    return Ring(colour, "<path d='M11.5 11.5l9 9M20.5 11.5l-9 9'/>");
}

} // namespace DialogIcons
