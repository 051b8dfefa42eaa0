#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Outcomes of a picture download; the ordinal is what STATIONS_IMAGES.LASTRESULT stores.
enum class TSlotResult {
    srOk,
    srUnknown,
    srErrorDownload,
    srInvalidImage,
    srImageTooBig,
    srUnknownImage,
    srHTML
};

struct TPictureLimits {
    qint64 MaxBytes = 250000;           // received bytes, announced or not
    int MaxSide = 200;                  // larger pictures are scaled to MaxSide x MaxSide
    qint64 MaxPixels = 4096LL * 4096LL; // a header claiming more is refused before decoding
};

struct TPictureCheck {
    TSlotResult Result = TSlotResult::srInvalidImage;
    QImage Picture; // set when Result is srOk
    // Drawn from an SVG document: shown, but recorded as srInvalidImage like any body that is
    // no bitmap.
    bool FromSvg = false;
};

// Decides whether a received body is a station picture and brings it to the stored size. Safe
// on any thread. HTML pages, undecodable or truncated bodies, pictures whose header claims more
// than MaxPixels, and SVG documents that refer to anything outside themselves are refused.
TPictureCheck CheckPicture(const QByteArray& body, const TPictureLimits& limits);

// True for an SVG document that names no external resource (no remote href, no @import, no
// url() outside the document, no entity declarations).
bool SvgIsSelfContained(const QByteArray& svg);
