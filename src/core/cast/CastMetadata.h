#pragma once

#include <QString>

struct TStationRec;

// The DIDL-Lite description a renderer shows while it plays the station: the station's name as
// the title, its picture as the album art (an http or https address only: anything else is left
// out) and the stream's MIME type in the resource's protocol info ("*" when the stream named
// none). Written by an XML writer, so whatever a station's name holds stays text.
QString CastMetadata(const TStationRec& station, const QString& streamUrl, const QString& mime,
                     const QString& pictureUrl);
