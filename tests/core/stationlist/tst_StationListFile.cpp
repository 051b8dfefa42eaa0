// The station list file on its own: what is written, and what a file from outside yields.
#include "core/stationlist/StationListFile.h"
#include "core/util/VyrText.h"

#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using StationList::Read;
using StationList::TReadResult;

namespace {

// ASSERT_TRUE does not compile in a function that returns a value, so a fixture that cannot be
// opened is recorded as a failure and the caller goes on with an empty array. VYRENTA_TEST_DATA
// must be a string literal, as it is joined to the slash at compile time.
QByteArray Fixture(const char* name) {
    QFile file(QStringLiteral(VYRENTA_TEST_DATA "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QString B64(const QString& text) {
    return VyrUtil::Base64EncodeUTF8(text);
}

// A list of one station whose members are given as JSON text.
QByteArray OneStation(const QString& members) {
    // The members are pasted in unescaped and without their braces, so the caller passes valid
    // JSON. The category name is a valid one, which leaves the station alone to decide what Read
    // returns.
    return (QStringLiteral(R"({"CategoryName":")") + B64(QStringLiteral("Cat")) +
            QStringLiteral(R"(","Stations":[{)") + members + QStringLiteral("}]}"))
        .toUtf8();
}

// Country code, language, tags and longitude stay unset; the writing test expects their members to
// appear all the same, as texts.
Store::StationRow Station(const QString& name) {
    Store::StationRow r;
    r.name = name;
    r.uuid = QStringLiteral("96202f73-0601-11e8-ae97-52543be04c81");
    r.urlStream = QStringLiteral("https://s.example/live");
    r.country = QStringLiteral("Österreich");
    r.state = QStringLiteral("Wien");
    r.custom = true;
    r.geoLat = QStringLiteral("48.2");
    return r;
}

} // namespace

TEST(StationListFile, WritesTheMembersInTheirOrderAsTextInUtf8) {
    const StationList::THeader header{QStringLiteral("Vyrenta FM StationList"),
                                      QStringLiteral("https://home.example"),
                                      QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))};
    const QByteArray doc =
        StationList::Write(QStringLiteral("Jazz & Co"), {Station(QStringLiteral("Ö1"))}, header);
    // ordered_json keeps the members as they stand in the document. The plain json type sorts its
    // keys, and the order checks below would then say nothing about the file.
    const auto json = nlohmann::ordered_json::parse(doc.toStdString());
    std::vector<std::string> top;
    for (const auto& [key, value] : json.items())
        top.push_back(key);
    EXPECT_EQ(top, (std::vector<std::string>{"Filetype", "FileVersion", "Homepage", "CategoryName",
                                             "ExportDate", "Stations"}));
    std::vector<std::string> station;
    for (const auto& [key, value] : json["Stations"][0].items()) {
        station.push_back(key);
        EXPECT_TRUE(value.is_string()) << key;
    }
    EXPECT_EQ(station,
              (std::vector<std::string>{"ID", "Name", "UUID", "Country", "CountryCode", "Language",
                                        "State", "Tags", "StreamURL", "ImageURL", "Homepage",
                                        "Custom", "GEO_LAT", "GEO_LONG"}));
    EXPECT_EQ(json["Filetype"], "Vyrenta FM StationList");
    EXPECT_EQ(json["FileVersion"], "1.0");
    EXPECT_EQ(json["ExportDate"], "2026-03-04 05:06:07");
    EXPECT_EQ(json["CategoryName"], B64(QStringLiteral("Jazz & Co")).toStdString());
    EXPECT_EQ(json["Stations"][0]["ID"], "1");
    EXPECT_EQ(json["Stations"][0]["Custom"], "1");
    // Plain UTF-8 and indented, as a text editor shows it.
    EXPECT_TRUE(doc.contains("\"Country\": \"\xC3\x96sterreich\"")) << doc.toStdString();
    // Both layout checks search the raw bytes, since a parser takes an escaped Ö and any spacing
    // alike. The line break and four blanks pin the indentation of the top-level members.
    EXPECT_TRUE(doc.contains("\n    \"Stations\": [")) << doc.toStdString();
}

TEST(StationListFile, ReadsAFileWrittenByHand) {
    const TReadResult r = Read(Fixture("written_by_hand.sfm"));
    ASSERT_TRUE(r.Ok()) << r.error.toStdString();
    EXPECT_EQ(r.categoryName, QStringLiteral("Jazz & Blues"));
    EXPECT_EQ(r.fileType, QStringLiteral("Vyrenta FM StationList"));
    EXPECT_EQ(r.skipped, 0);
    ASSERT_EQ(r.stations.size(), 2);
    const Store::StationRow& a = r.stations[0];
    EXPECT_EQ(a.name, QStringLiteral("Smooth Jazz & Soul")); // the file's display form undone
    EXPECT_EQ(a.uuid, QStringLiteral("96202f73-0601-11e8-ae97-52543be04c81"));
    EXPECT_EQ(a.country, QStringLiteral("Österreich"));
    EXPECT_EQ(a.countryCode, QStringLiteral("AT"));
    EXPECT_EQ(a.language, QStringLiteral("german"));
    EXPECT_EQ(a.state, QStringLiteral("Wien"));
    EXPECT_EQ(a.tags, QStringLiteral("jazz,soul"));
    EXPECT_EQ(a.urlStream, QStringLiteral("https://stream.example.at/smooth.mp3"));
    EXPECT_EQ(a.urlFavicon, QStringLiteral("https://stream.example.at/logo.png"));
    EXPECT_EQ(a.urlHomepage, QStringLiteral("https://smooth.example.at/"));
    EXPECT_FALSE(a.custom);
    EXPECT_EQ(a.geoLat, QStringLiteral("48.2082"));
    EXPECT_EQ(a.geoLong, QStringLiteral("16.3738"));
    // The members that Write puts out hold neither a position nor an active flag, so Read sets
    // both: the position is ten times the index, 0 here and 10 for the second station.
    EXPECT_EQ(a.listPos, 0);
    EXPECT_TRUE(a.active);
    const Store::StationRow& b = r.stations[1];
    EXPECT_EQ(b.name, QStringLiteral("BluesRadio")); // the display form drops underscores
    EXPECT_TRUE(b.custom);
    EXPECT_EQ(b.listPos, 10);
}

TEST(StationListFile, ReadsAnEmptyCategoryAndOneWithoutStationsMember) {
    EXPECT_EQ(Read(Fixture("empty_category.sfm")).stations.size(), 0);
    // A category name alone makes a valid list. Leaving out Stations is Ok and gives no stations,
    // whereas a Stations member that is not a list is refused in the next test.
    const TReadResult r = Read(
        (QStringLiteral(R"({"CategoryName":")") + B64(QStringLiteral("Only")) + "\"}").toUtf8());
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.categoryName, QStringLiteral("Only"));
    EXPECT_TRUE(r.stations.isEmpty());
}

TEST(StationListFile, RefusesWhatIsNoStationList) {
    // The cases fail at different stages: the bytes, the JSON, the top value, the category name,
    // the Stations member. The binary case passes its length of 18 because it holds zero bytes, at
    // which a plain C string would end. The name made of blanks is valid Base64, so it can be
    // refused only after decoding. The open brackets must be refused without exhausting the stack.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"truncated", Fixture("truncated.sfm")},
        {"an array", Fixture("not_an_object.sfm")},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18)},
        {"no category name", QByteArray(R"({"Stations":[]})")},
        {"category name not Base64", QByteArray(R"({"CategoryName":"%%%","Stations":[]})")},
        {"category name only blanks",
         (QStringLiteral(R"({"CategoryName":")") + B64(QStringLiteral(" \t\n ")) + "\"}").toUtf8()},
        {"stations not a list", (QStringLiteral(R"({"CategoryName":")") + B64(QStringLiteral("X")) +
                                 R"(","Stations":"none"})")
                                    .toUtf8()},
        {"deeply nested", QByteArray(100000, '[')},
        {"too large", QByteArray(StationList::kMaxFileBytes + 1, ' ')},
    };
    for (const auto& c : cases) {
        const TReadResult r = Read(c.bytes);
        EXPECT_FALSE(r.Ok()) << c.what;
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
        EXPECT_TRUE(r.stations.isEmpty()) << c.what;
    }
}

TEST(StationListFile, TakesTheUsableStationsAndCountsTheOthers) {
    const TReadResult r = Read(Fixture("mixed_stations.sfm"));
    ASSERT_TRUE(r.Ok()) << r.error.toStdString();
    ASSERT_EQ(r.stations.size(), 2);
    EXPECT_EQ(r.skipped, 3);
    EXPECT_EQ(r.stations[0].name, QStringLiteral("Good"));
    // A UUID names picture files: anything but the GUID form is replaced by a new one.
    EXPECT_EQ(r.stations[0].uuid.size(), 36);
    // 36 characters are the GUID form without braces: 32 hex digits and 4 hyphens. A slash in a
    // picture's file name would point into another directory.
    EXPECT_FALSE(r.stations[0].uuid.contains(QLatin1Char('/')));
    EXPECT_EQ(r.stations[1].name, QStringLiteral("Robert'); DROP TABLE STATIONS;--"));
    EXPECT_TRUE(r.stations[1].urlFavicon.isEmpty()); // a local picture is never fetched
    EXPECT_TRUE(r.stations[1].custom);
    EXPECT_EQ(r.stations[1].listPos, 10);
    const QString told = StationList::SkippedText(r);
    EXPECT_TRUE(told.contains(QStringLiteral("3 skipped"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("no http or https stream address")));
}

TEST(StationListFile, ChecksEveryStreamAddress) {
    const struct {
        const char* address;
        bool kept;
    } cases[] = {
        {"http://a.example/s", true},     {"HTTPS://a.example:8443/s?x=1", true},
        {"file:///etc/passwd", false},    {"ftp://a.example/s", false},
        {"javascript:alert(1)", false},   {"pipe:0", false},
        {"rtmp://a.example/live", false}, {"http://", false},
        {"a.example/stream", false},      {"", false},
    };
    for (const auto& c : cases) {
        const QString members =
            QStringLiteral(R"("Name":"%1","StreamURL":"%2")").arg(B64("S"), c.address);
        const TReadResult r = Read(OneStation(members));
        EXPECT_EQ(r.Ok(), c.kept) << c.address; // no usable station: nothing to import
        EXPECT_EQ(r.stations.size(), c.kept ? 1 : 0) << c.address;
        // The count is filled in even when the result is not Ok. A list whose single station is
        // refused is an error, while one that has no stations to begin with is Ok.
        EXPECT_EQ(r.skipped, c.kept ? 0 : 1) << c.address;
    }
}

TEST(StationListFile, HostileTextsBecomeOneLineOfBoundedLength) {
    const QString longName(10000, QLatin1Char('x'));
    // Names are cut to 48 characters. The line break and the escape character each become a blank
    // and the separator at the end vanishes, but the printable rest of the escape sequence,
    // "[31m", stays. Quotes and markup are left alone. "&" and "&&" both read as one ampersand,
    // because the file's display form doubles it.
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {longName, longName.left(48)},
        {QStringLiteral("Line\nBreak\x1b[31mRed\u2028"), QStringLiteral("Line Break [31mRed")},
        {QStringLiteral("Tom & \"Jerry\""), QStringLiteral("Tom & \"Jerry\"")},
        {QStringLiteral("Tom && \"Jerry\""), QStringLiteral("Tom & \"Jerry\"")},
        {QStringLiteral("<b>'x' OR 1=1; --</b>"), QStringLiteral("<b>'x' OR 1=1; --</b>")},
    };
    for (const auto& c : cases) {
        const QString members =
            QStringLiteral(R"("Name":"%1","StreamURL":"http://s.example/","Tags":"%2")")
                .arg(B64(c.name), QString(5000, QLatin1Char('t')));
        const TReadResult r = Read(OneStation(members));
        ASSERT_EQ(r.stations.size(), 1);
        EXPECT_EQ(r.stations[0].name, c.expected);
        EXPECT_EQ(r.stations[0].tags.size(), StationList::kMaxTagsLength);
    }
}

TEST(StationListFile, ReadsOtherEncodings) {
    const QString text =
        QStringLiteral(R"({"CategoryName":"%1","Stations":[{"Name":"%2",)"
                       R"("StreamURL":"http://s.example/","Country":"Österreich"}]})")
            .arg(B64("Cat"), B64("S"));
    // WriteBom puts the byte order mark before the first text an encoder converts. Encoders keep
    // state, so each one here serves a single case.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QStringEncoder utf16be(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
    // The last case has no mark. Its Ö is the single byte D6, which is not valid UTF-8 before an
    // "s", so Read has to fall back to a one-byte encoding. toLatin1 serves for Windows-1252
    // because the two differ only in the bytes 80 to 9F.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16LE with mark", utf16(text)},
        {"UTF-16BE with mark", utf16be(text)},
        {"Windows-1252", text.toLatin1()},
    };
    for (const auto& c : cases) {
        const TReadResult r = Read(c.bytes);
        ASSERT_TRUE(r.Ok()) << c.what;
        ASSERT_EQ(r.stations.size(), 1) << c.what;
        EXPECT_EQ(r.stations[0].country, QStringLiteral("Österreich")) << c.what;
    }
}

TEST(StationListFile, DuplicateAndMissingMembersAreSettledOneWay) {
    // A member given twice counts once (the last); missing members are empty texts.
    const TReadResult r = Read(OneStation(
        QStringLiteral(
            R"("Name":"%1","StreamURL":"file:///etc/passwd","StreamURL":"http://s.example/")")
            .arg(B64("Twice"))));
    ASSERT_EQ(r.stations.size(), 1);
    EXPECT_EQ(r.stations[0].urlStream, QStringLiteral("http://s.example/"));
    EXPECT_TRUE(r.stations[0].country.isEmpty());
    EXPECT_TRUE(r.stations[0].state.isEmpty());
    EXPECT_EQ(r.stations[0].uuid.size(), 36); // a station without one gets its own

    // The same two addresses in reverse order: now the file address is the last one and decides,
    // so the station is skipped although a usable address stood before it.
    const TReadResult back = Read(OneStation(
        QStringLiteral(
            R"("Name":"%1","StreamURL":"http://s.example/","StreamURL":"file:///etc/passwd")")
            .arg(B64("Twice"))));
    EXPECT_EQ(back.stations.size(), 0);
    EXPECT_EQ(back.skipped, 1);
}

TEST(StationListFile, CapsTheNumberOfStations) {
    QByteArray doc =
        (QStringLiteral(R"({"CategoryName":")") + B64("Many") + "\",\"Stations\":[").toUtf8();
    // A stream address is enough for a station, the name may be missing. The comma joins the
    // copies; the last one is chopped off below, since JSON allows none before the closing
    // bracket.
    const QByteArray one = R"({"StreamURL":"http://s.example/"},)";
    for (int i = 0; i < StationList::kMaxStations + 5; ++i)
        doc += one;
    doc.chop(1);
    doc += "]}";
    const TReadResult r = Read(doc);
    ASSERT_TRUE(r.Ok());
    // Too many stations do not spoil the list: it stays Ok, kMaxStations are taken and the 5
    // beyond them are counted as skipped.
    EXPECT_EQ(r.stations.size(), StationList::kMaxStations);
    EXPECT_EQ(r.skipped, 5);
}
