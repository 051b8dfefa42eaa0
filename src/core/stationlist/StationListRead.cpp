// Reading a station list from outside: every member is checked before anything is stored, and
// what cannot be used is left out and counted rather than trusted.
#include "core/stationlist/StationListFile.h"
#include "core/util/OutsideText.h"
#include "core/util/StationNames.h"
#include "core/util/VyrText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <QUuid>
#include <nlohmann/json.hpp>

namespace StationList {
namespace {

using Json = nlohmann::json;

// The file, the stations array, a station, a member: nothing sensible lies deeper.
constexpr int kDeepestUsed = 3;
// Caps the reasons kept, not the count: with 12 stations left out, skipped is 12 and skipReasons
// holds the first 5.
constexpr int kReasonsKept = 5;

TReadResult Refused(const QString& why) {
    TReadResult r;
    r.error = why;
    return r;
}

// Empty when the bytes start with no byte order mark, which leaves the choice to the checks in
// AsUtf8.
std::optional<QStringDecoder::Encoding> EncodingOfMark(const QByteArray& bytes) {
    return QStringConverter::encodingForData(bytes);
}

// The document as UTF-8: byte order marks decide, else UTF-8 when it is valid, else the
// Windows code page the older files of that platform were saved in.
QByteArray AsUtf8(const QByteArray& bytes) {
    const auto mark = EncodingOfMark(bytes);
    // A UTF-8 mark proves nothing about the bytes behind it, so such a file still takes the
    // checked decoding below.
    if (mark && *mark != QStringConverter::Utf8) {
        QStringDecoder decode(*mark);
        return QString(decode(bytes)).toUtf8();
    }
    // Stateless makes a sequence cut off at the end of the data count as an error; otherwise the
    // decoder would hold it back for a next call and hasError would stay false.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text.toUtf8(); // the mark, if any, is gone
    // Whether this name is known depends on the Qt build. The Latin-1 fallback cannot fail and
    // differs in 0x80 to 0x9F: the euro sign's byte 0x80 becomes a control character there, which
    // Clean later blanks.
    QStringDecoder cp1252("windows-1252");
    if (cp1252.isValid())
        return QString(cp1252(bytes)).toUtf8();
    return QString::fromLatin1(bytes).toUtf8();
}

// The callback drops whatever lies deeper than a station's members. Depth is 0 for the root, 1 for
// the Stations array, 2 for a station and 3 for its members, so an object used as a member is kept
// but stays empty. The final false turns exceptions off: malformed text yields a discarded value,
// which fails is_object in Read.
Json Parse(const QByteArray& utf8) {
    const Json::parser_callback_t keepShallow = [](int depth, Json::parse_event_t event, Json&) {
        return !(depth > kDeepestUsed && (event == Json::parse_event_t::object_start ||
                                          event == Json::parse_event_t::array_start ||
                                          event == Json::parse_event_t::value));
    };
    return Json::parse(utf8.constData(), utf8.constData() + utf8.size(), keepShallow, false);
}

// Line breaks, escapes and other control characters of a text from outside become blanks, so
// a name or address is one line wherever it is shown or logged.
QString Clean(QString text) {
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    // Trimming comes after the replacement, so a line break at either end disappears too, while
    // one inside the text stays as a blank.
    return text.trimmed();
}

// Numbers are accepted as their JSON text, so an unquoted 52.5 reads like "52.5". A missing
// member, null, true, false, an array or an object gives an empty string, which callers treat as
// not given.
QString Member(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end())
        return {};
    if (found->is_string())
        return QString::fromStdString(found->get<std::string>());
    if (found->is_number())
        return QString::fromStdString(found->dump());
    return {};
}

// Cleaning before cutting keeps leading blanks from using up the width, which counts UTF-16 units.
QString CleanMember(const Json& object, const char* key, int width) {
    return Clean(Member(object, key)).left(width);
}

// Clean has to run on the decoded text, because Base64 can carry line breaks and control
// characters that are invisible in the encoded form.
QString DecodedMember(const Json& object, const char* key) {
    return Clean(VyrUtil::Base64DecodeUTF8(Member(object, key).trimmed()));
}

bool IsWebAddress(const QString& text) {
    // The length is tested first, so an oversized text is not parsed as a URL at all.
    if (text.isEmpty() || text.size() > kMaxAddressLength)
        return false;
    const QUrl url(text, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// For addresses a station can do without: a bad one is emptied and the station is kept.
QString WebAddressOrEmpty(const QString& text) {
    return IsWebAddress(text) ? text : QString();
}

// Picture files are named after the UUID, so only the directory's GUID form is kept.
QString UsableUuid(const QString& text) {
    // Expects text that went through Clean, since $ would also match before a final line break.
    static const QRegularExpression guid(
        QStringLiteral("^[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}$"));
    if (guid.match(text).hasMatch())
        return text;
    // A fresh random id in upper case; reading the same file again gives such a station a
    // different one.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString NumberOrEmpty(const QString& text) {
    bool ok = false;
    text.toDouble(&ok);
    return ok ? text : QString();
}

// Sets why exactly when it returns nothing. Two things cost a station its place, not being an
// object and lacking a usable stream address; other bad members become empty or get a replacement.
// listPos is left to ReadStations, which knows how many were taken.
std::optional<Store::StationRow> StationFrom(const Json& element, QString& why) {
    if (!element.is_object()) {
        why = QCoreApplication::translate("StationList", "not a station");
        return std::nullopt;
    }
    Store::StationRow row;
    // The file holds the display form ("&" doubled); the library stores names plain.
    row.name = VyrUtil::TidyStationName(VyrUtil::UndoDoubleAmp(DecodedMember(element, "Name")));
    // Not shortened like the other texts: a cut address would point elsewhere, so one over the
    // limit is refused by IsWebAddress.
    row.urlStream = Clean(Member(element, "StreamURL"));
    if (!IsWebAddress(row.urlStream)) {
        why = QCoreApplication::translate("StationList", "no http or https stream address");
        return std::nullopt;
    }
    row.uuid = UsableUuid(Clean(Member(element, "UUID")));
    row.country = CleanMember(element, "Country", kMaxTextLength);
    row.countryCode = CleanMember(element, "CountryCode", kMaxTextLength);
    row.language = CleanMember(element, "Language", kMaxTextLength);
    row.state = DecodedMember(element, "State").left(kMaxTextLength);
    row.tags = CleanMember(element, "Tags", kMaxTagsLength);
    row.urlFavicon = WebAddressOrEmpty(Clean(Member(element, "ImageURL")));
    row.urlHomepage = WebAddressOrEmpty(Clean(Member(element, "Homepage")));
    row.custom = Member(element, "Custom").trimmed() == QLatin1String("1");
    row.geoLat = NumberOrEmpty(CleanMember(element, "GEO_LAT", kMaxTextLength));
    row.geoLong = NumberOrEmpty(CleanMember(element, "GEO_LONG", kMaxTextLength));
    // The file has no member for this, so a station exported while inactive comes back active.
    row.active = true;
    return row;
}

// index counts from 0 and the message from 1. The reason is filled in last, so a percent sign in
// it is not taken for a placeholder.
void Skip(TReadResult& r, int index, const QString& why) {
    ++r.skipped;
    if (r.skipReasons.size() < kReasonsKept)
        r.skipReasons.append(
            QCoreApplication::translate("StationList", "station %1: %2").arg(index + 1).arg(why));
}

// index follows the elements of the file, listPos the stations taken. With a usable, a bad and a
// usable element, the two stored get 0 and 10, and the message names station 2.
void ReadStations(const Json& list, TReadResult& r) {
    int index = 0;
    for (const Json& element : list) {
        QString why;
        std::optional<Store::StationRow> row;
        // Past the cap the loop goes on without examining elements, so that the count is right:
        // 10003 usable stations give 10000 taken and 3 skipped.
        if (r.stations.size() >= kMaxStations)
            why = QCoreApplication::translate("StationList", "more than %1 stations")
                      .arg(kMaxStations);
        else
            row = StationFrom(element, why);
        if (row) {
            row->listPos = 10 * r.stations.size();
            r.stations.append(*row);
        } else {
            Skip(r, index, why);
        }
        ++index;
    }
}

} // namespace

TReadResult Read(const QByteArray& bytes) {
    if (bytes.size() > kMaxFileBytes)
        return Refused(QCoreApplication::translate(
                           "StationList", "The station list is too large (more than %1 MB).")
                           .arg(kMaxFileBytes / (1024 * 1024)));
    // Text that is not JSON and JSON that is not an object both end in the refusal below.
    const Json doc = Parse(AsUtf8(bytes));
    if (!doc.is_object())
        return Refused(QCoreApplication::translate("StationList", kInvalidFileText));
    TReadResult r;
    // Cutting at 20 can leave a blank at the end, hence the second trim. A name of blanks alone
    // counts as missing.
    r.categoryName = DecodedMember(doc, "CategoryName").left(kCategoryNameWidth).trimmed();
    if (r.categoryName.isEmpty())
        return Refused(QCoreApplication::translate("StationList", kInvalidFileText));
    r.fileType = CleanMember(doc, "Filetype", kMaxTextLength);
    const auto list = doc.find("Stations");
    if (list == doc.end() || list->is_null())
        return r; // a category without stations
    if (!list->is_array())
        return Refused(QCoreApplication::translate("StationList", kInvalidFileText));
    ReadStations(*list, r);
    // A list whose stations all failed would leave an empty category behind.
    if (r.stations.isEmpty() && r.skipped > 0)
        r.error = QCoreApplication::translate("StationList",
                                              "No station of \"%1\" could be imported (%2).")
                      .arg(VyrUtil::ShownOutsideText(r.categoryName),
                           r.skipReasons.join(QStringLiteral("; ")));
    // A result with an error set here still carries its category name, count and reasons, so Ok()
    // decides, not whether fields are filled.
    return r;
}

// Reading one byte past the cap lets Read notice an overrun: 16777216 bytes pass, 16777217 are
// refused. An empty file reaches Read as zero bytes and is refused as invalid.
TReadResult ReadFile(const QString& path) {
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly))
        return Refused(QCoreApplication::translate("StationList", "Cannot read %1: %2")
                           .arg(VyrUtil::ShownOutsideText(name), file.errorString()));
    if (file.size() > kMaxFileBytes)
        return Refused(QCoreApplication::translate(
                           "StationList", "The station list is too large (more than %1 MB).")
                           .arg(kMaxFileBytes / (1024 * 1024)));
    // A file that grows while it is read still stops at the cap.
    return Read(file.read(kMaxFileBytes + 1));
}

// Meant for a result that is Ok(). The texts go into one arg call, which replaces in a single
// pass, so a "%2" inside a category name stays as it is.
QString SkippedText(const TReadResult& result) {
    const QString category = VyrUtil::ShownOutsideText(result.categoryName);
    if (result.skipped == 0)
        return QCoreApplication::translate("StationList", "Imported %1 stations into \"%2\".")
            .arg(QString::number(result.stations.size()), category);
    return QCoreApplication::translate("StationList",
                                       "Imported %1 stations into \"%2\"; %3 skipped (%4).")
        .arg(QString::number(result.stations.size()), category, QString::number(result.skipped),
             result.skipReasons.join(QStringLiteral("; ")));
}

} // namespace StationList
