#pragma once

#include <QDateTime>
#include <QString>

namespace Store {

struct CategoryRow {
    qint64 id = 0; // ID_CAT
    QString name;  // CATNAME
    bool custom = false;
    qint64 listPos = 0;
};

struct StationRow {
    qint64 id = 0;         // ID_STATION
    qint64 categoryId = 0; // ID_CATEGORY; 0 when none
    qint64 listPos = 1;
    QString uuid;
    bool active = true;
    bool custom = false;
    // As stored (ISO text, see DateTimeToDb): nothing shows it, and turning thousands of local
    // date-times into QDateTime on every list load would cost more than the whole query.
    QString lastUsed;
    QString name; // STATIONNAME
    QString urlStream;
    QString urlHomepage;
    QString urlFavicon;
    QString tags;
    QString iconFile;
    QString language;
    QString languageCodes;
    QString country;
    QString countryCode;
    QString state;
    QString geoLat;
    QString geoLong;
};

struct HistoryRow {
    qint64 id = 0; // ID_SONGHISTORY
    QDateTime datePlay;
    QString songTitle;
    QString songYear;
    QString stationUuid;
    QString stationName;
};

struct FavSongRow {
    qint64 id = 0; // ID_FAVSONG; also names the song's cover file
    QDateTime datePlay;
    QString songTitle;
    QString stationName;
    QString stationUuid;
    QString categoryName;
    QString year;
};

struct CountryRow {
    QString name;      // CountryName
    QString shortCode; // CountryShort, upper case
    qint64 stations = 0;
};

struct LanguageRow {
    QString name; // LanguageName
    QString code; // LanguageCode, upper case
    qint64 stations = 0;
};

} // namespace Store
