#pragma once

#include <QMetaType>
#include <QString>

// The result of a song lookup. Fields the lookup does not fill stay empty.
struct TDiscogsRec {
    QString Title;
    QString Country;
    QString Year;
    QString Format;
    QString rLabel;
    QString Genre;
    QString Style;
    QString ID;
    QString ThumbURL;
    QString CoverURL;
    QString URI;
};
Q_DECLARE_METATYPE(TDiscogsRec)
