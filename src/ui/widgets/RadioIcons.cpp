/*
 * Puts each glyph into a 24 x 24 SVG frame and passes it to SvgIcon. Unlike a frame that sets a
 * common style, this one sets none, so each body brings its own fill or stroke.
 */
#include "ui/widgets/RadioIcons.h"

#include "ui/widgets/SvgIcon.h"

namespace {

QIcon FromSvg(const QByteArray& body) {
    const QByteArray svg =
        QByteArray("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'>") + body +
        "</svg>";
    return SvgIcon(svg);
}

// The filled and the outlined heart share one shape, so the button does not jump between them.
const char kHeartPath[] = "<path d='M12 20.3l-1.3-1.2C6 14.9 3 12.2 3 8.8 3 6.1 5.1 4 7.7 4c1.6 0 "
                          "3.1.8 4.3 2 1.2-1.2 2.7-2 4.3-2C18.9 4 21 6.1 21 8.8c0 3.4-3 6.1-7.7 "
                          "10.3z' ";

} // namespace

namespace RadioIcons {

QIcon Play() {
    // The triangle runs from 8.5 to 19, which puts its centre of gravity at 8.5 + 10.5 / 3 = 12,
    // the middle of the box.
    return FromSvg("<path d='M8.5 5.5v13l10.5-6.5z' fill='#1A1D27'/>");
}
QIcon Stop() {
    return FromSvg("<rect x='7' y='7' width='10' height='10' rx='2' fill='#1A1D27'/>");
}
QIcon Pause() {
    return FromSvg("<rect x='7' y='6' width='3.5' height='12' rx='1' fill='#1A1D27'/>"
                   "<rect x='13.5' y='6' width='3.5' height='12' rx='1' fill='#1A1D27'/>");
}
QIcon Back30() {
    // Mirror image of Forward30 about x = 12: the edges at 11 and 19 here are at 13 and 5 there.
    // Change both together.
    return FromSvg("<path d='M11 7v10l-7-5zM19 7v10l-7-5z' fill='#D2D2D2'/>");
}
QIcon Forward30() {
    return FromSvg("<path d='M13 7v10l7-5zM5 7v10l7-5z' fill='#D2D2D2'/>");
}
QIcon Live() {
    // Triangle and bar together span 6 to 18, so the pair is centred.
    return FromSvg("<path d='M6 7v10l7-5z' fill='#D2D2D2'/><rect x='15' y='7' width='3' "
                   "height='10' rx='1' fill='#D2D2D2'/>");
}
QIcon Record() {
    return FromSvg("<circle cx='12' cy='12' r='6' fill='#E5484D'/>");
}
QIcon Heart() {
    // kHeartPath ends inside an open tag: the caller adds the paint attributes and the closing
    // "/>". The QByteArray is needed because two plain character arrays cannot be joined with +.
    return FromSvg(QByteArray(kHeartPath) + "fill='#FF5A5F'/>");
}
QIcon HeartOutline() {
    // The line is centred on the shape's edge, so the outline reaches 0.9 units beyond the filled
    // heart.
    return FromSvg(QByteArray(kHeartPath) +
                   "fill='none' stroke='#FF5A5F' stroke-width='1.8' stroke-linejoin='round'/>");
}
QIcon Share() {
    return FromSvg(
        QByteArray("<g fill='none' stroke='#D2D2D2' stroke-width='1.8' stroke-linecap='round'>") +
        kShareGlyph + "</g>");
}
QIcon Spotify() {
    // The group gives the arcs their colour and round ends, while each path has its own width,
    // thinning downwards from 1.8 to 1.2.
    return FromSvg("<circle cx='12' cy='12' r='10' fill='#1DB954'/><g fill='none' stroke='#111' "
                   "stroke-linecap='round'><path d='M6.5 9.2c3.8-1.2 7.8-.9 11 .9' "
                   "stroke-width='1.8'/><path d='M7.2 12.4c3.2-.9 6.4-.6 9.2.8' "
                   "stroke-width='1.5'/><path d='M7.8 15.4c2.6-.6 5-.4 7.3.6' "
                   "stroke-width='1.2'/></g>");
}
QIcon Youtube() {
    // Order matters: the white triangle is painted over the red plate.
    return FromSvg("<rect x='2' y='5.5' width='20' height='13' rx='4' fill='#FF3B3B'/>"
                   "<path d='M10 9v6l5.2-3z' fill='#fff'/>");
}
QIcon History() {
    return FromSvg("<g fill='none' stroke='#D2D2D2' stroke-width='1.8' stroke-linecap='round'>"
                   "<circle cx='12' cy='12' r='8.5'/><path d='M12 7.5V12l3 2'/></g>");
}
QIcon FavList() {
    // The lines get shorter downwards, 9, 7 and 6 units, to leave room for the heart. That heart
    // is a smaller path of its own, outside the stroked group so that it gets no outline.
    return FromSvg("<g fill='none' stroke='#D2D2D2' stroke-width='1.8' stroke-linecap='round'>"
                   "<path d='M4 7h9M4 12h7M4 17h6'/></g><path d='M17.5 19l-.7-.6C14.4 16.2 13 "
                   "15 13 13.4c0-1.2 1-2.2 2.2-2.2.8 0 1.5.4 2.3 1 .8-.6 1.5-1 2.3-1 1.2 0 2.2 1 "
                   "2.2 2.2 0 1.6-1.4 2.8-3.8 5z' fill='#FF5A5F'/>");
}

} // namespace RadioIcons
