/*
 * Copies the text columns of one directory row into a new station record, fills in the fields the
 * row doesn't supply, and returns it without storing it.
 */
#include "core/directory/DirStation.h"

#include "core/util/StationNames.h"
#include "core/util/VyrDates.h"

Store::StationRow StationFromDirRow(const TDirRow& row, qint64 categoryId) {
    Store::StationRow s;
    s.name = VyrUtil::PlainStationName(row.Text(QStringLiteral("NAME")));
    s.uuid = row.Text(QStringLiteral("STATIONUUID"));
    // The address the directory resolved plays without a playlist; an answer without it still
    // gives the address as entered.
    s.urlStream = row.Text(QStringLiteral("URL_RESOLVED")).trimmed();
    // The text is trimmed before this test, so a resolved address of blanks alone also falls back
    // to URL. If both are blank, the station is still returned, with an empty urlStream.
    if (s.urlStream.isEmpty())
        s.urlStream = row.Text(QStringLiteral("URL")).trimmed();
    s.urlHomepage = row.Text(QStringLiteral("HOMEPAGE")).trimmed();
    s.urlFavicon = row.Text(QStringLiteral("FAVICON")).trimmed();
    s.categoryId = categoryId;
    s.tags = row.Text(QStringLiteral("TAGS")).trimmed();
    s.country = row.Text(QStringLiteral("COUNTRY")).trimmed();
    s.countryCode = row.Text(QStringLiteral("COUNTRYCODE"));
    s.state = row.Text(QStringLiteral("STATE")).trimmed();
    s.language = row.Text(QStringLiteral("LANGUAGE"));
    s.languageCodes = row.Text(QStringLiteral("LANGUAGECODES"));
    s.geoLat = row.Text(QStringLiteral("GEO_LAT"));
    s.geoLong = row.Text(QStringLiteral("GEO_LONG"));
    // Not from the row: the time of this conversion, and below it the same list position 1 for
    // every station, whatever its category.
    s.lastUsed = VyrUtil::DateTimeToText(QDateTime::currentDateTime());
    s.listPos = 1;
    s.active = true;
    return s;
}
