// Writing a station list: members in the order other installations expect, every value text.
#include "core/stationlist/StationListFile.h"
#include "core/util/StationNames.h"
#include "core/util/VyrDates.h"
#include "core/util/VyrText.h"

#include <nlohmann/json.hpp>

namespace StationList {
namespace {

using Ordered = nlohmann::ordered_json;

// toStdString yields UTF-8, the encoding the JSON library expects in its strings.
std::string Text(const QString& text) {
    return text.toStdString();
}

// The ordered type writes members as they are inserted, so moving an assignment changes the file.
Ordered StationObject(int number, const Store::StationRow& row) {
    Ordered o = Ordered::object();
    o["ID"] = std::to_string(number);
    // Names are stored plain; the file holds their display form, which the reader undoes.
    const QString name = VyrUtil::DoubleEveryAmp(VyrUtil::TidyStationName(row.name));
    // Encoding comes after the doubling: "Rock & Roll" is encoded as "Rock && Roll". The reader
    // decodes first, then halves.
    o["Name"] = Text(VyrUtil::Base64EncodeUTF8(name));
    o["UUID"] = Text(row.uuid);
    o["Country"] = Text(row.country);
    o["CountryCode"] = Text(row.countryCode);
    o["Language"] = Text(row.language);
    o["State"] = Text(VyrUtil::Base64EncodeUTF8(row.state));
    o["Tags"] = Text(row.tags);
    o["StreamURL"] = Text(row.urlStream);
    o["ImageURL"] = Text(row.urlFavicon);
    o["Homepage"] = Text(row.urlHomepage);
    // The reader takes exactly "1" as true.
    o["Custom"] = row.custom ? "1" : "0";
    o["GEO_LAT"] = Text(row.geoLat);
    o["GEO_LONG"] = Text(row.geoLong);
    return o;
}

} // namespace

QByteArray Write(const QString& categoryName, const QList<Store::StationRow>& stations,
                 const THeader& header) {
    Ordered doc = Ordered::object();
    doc["Filetype"] = Text(header.fileType);
    doc["FileVersion"] = "1.0";
    doc["Homepage"] = Text(header.homepage);
    // The category name gets no doubling of "&", and the reader undoes none for it.
    doc["CategoryName"] = Text(VyrUtil::Base64EncodeUTF8(categoryName));
    doc["ExportDate"] = Text(VyrUtil::DateTimeToText(header.exportDate));
    Ordered list = Ordered::array();
    // Raised before use, so IDs start at 1.
    int number = 0;
    for (const Store::StationRow& row : stations)
        list.push_back(StationObject(++number, row));
    // Without stations this is an empty array, which Read accepts as an empty category.
    doc["Stations"] = std::move(list);
    // Indents by four blanks and leaves non-ASCII characters as UTF-8. With replace, invalid UTF-8
    // becomes a replacement character, where the default handler would throw.
    const std::string text = doc.dump(4, ' ', false, Ordered::error_handler_t::replace);
    return QByteArray::fromStdString(text);
}

} // namespace StationList
