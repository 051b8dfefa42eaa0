// What a renderer is told about the station: DIDL-Lite that an XML reader reads back as the
// station's name, picture, stream address and MIME type, whatever characters the name holds.
#include "core/cast/CastMetadata.h"

#include "core/player/PlayStats.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

struct TReadBack {
    QString Title, UpnpClass, AlbumArt, Resource, ProtocolInfo;
    bool WellFormed = false;
};

TReadBack ReadBack(const QString& didl) {
    TReadBack back;
    QXmlStreamReader xml(didl);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("res")) {
            back.ProtocolInfo = xml.attributes().value(QLatin1String("protocolInfo")).toString();
            back.Resource = xml.readElementText();
        } else if (name == QLatin1String("title")) {
            back.Title = xml.readElementText();
        } else if (name == QLatin1String("class")) {
            back.UpnpClass = xml.readElementText();
        } else if (name == QLatin1String("albumArtURI")) {
            back.AlbumArt = xml.readElementText();
        }
    }
    back.WellFormed = !xml.hasError();
    return back;
}

struct TMetadataCase {
    const char* Name;
    const char* Mime;
    const char* Picture;
    const char* ExpectedTitle;
    const char* ExpectedProtocol;
    const char* ExpectedPicture;
};

class CastMetadata : public ::testing::TestWithParam<TMetadataCase> {};

TEST_P(CastMetadata, ReadsBackAsTheStationsOwnWords) {
    const TMetadataCase& c = GetParam();
    TStationRec station;
    station.Name = QString::fromUtf8(c.Name);
    const QString url = QStringLiteral("http://127.0.0.1:8000/live.mp3?a=1&b=2");
    const TReadBack back = ReadBack(
        ::CastMetadata(station, url, QString::fromUtf8(c.Mime), QString::fromUtf8(c.Picture)));
    ASSERT_TRUE(back.WellFormed);
    EXPECT_EQ(back.Title, QString::fromUtf8(c.ExpectedTitle));
    EXPECT_EQ(back.UpnpClass, QStringLiteral("object.item.audioItem.audioBroadcast"));
    EXPECT_EQ(back.Resource, url);
    EXPECT_EQ(back.ProtocolInfo, QString::fromUtf8(c.ExpectedProtocol));
    EXPECT_EQ(back.AlbumArt, QString::fromUtf8(c.ExpectedPicture));
}

INSTANTIATE_TEST_SUITE_P(
    Stations, CastMetadata,
    ::testing::Values(
        TMetadataCase{"Radio Eins", "audio/mpeg", "http://img.test/eins.png", "Radio Eins",
                      "http-get:*:audio/mpeg:*", "http://img.test/eins.png"},
        // Markup and entities in a name are the name's own characters, never XML.
        TMetadataCase{"Rock </dc:title><x>&amp; \"Roll\"", "audio/aac", "",
                      "Rock </dc:title><x>&amp; \"Roll\"", "http-get:*:audio/aac:*", ""},
        // A stream that named no type lets the renderer find out.
        TMetadataCase{"Jazz \xc3\xa9t\xc3\xa9", "", "", "Jazz \xc3\xa9t\xc3\xa9", "http-get:*:*:*",
                      ""},
        // The renderer fetches the picture: only a web server's address goes out.
        TMetadataCase{"Radio Zwei", "audio/mpeg", "HTTPS://img.test/zwei.png?s=64", "Radio Zwei",
                      "http-get:*:audio/mpeg:*", "HTTPS://img.test/zwei.png?s=64"},
        TMetadataCase{"Radio Drei", "audio/mpeg", "file:///etc/passwd", "Radio Drei",
                      "http-get:*:audio/mpeg:*", ""},
        TMetadataCase{"Radio Vier", "audio/mpeg", "javascript:alert(1)", "Radio Vier",
                      "http-get:*:audio/mpeg:*", ""},
        TMetadataCase{"Radio Fuenf", "audio/mpeg", "/pictures/fuenf.png", "Radio Fuenf",
                      "http-get:*:audio/mpeg:*", ""}));

} // namespace
