/*
 * Checks the player's building blocks without a server or a sound device: ICY titles and headers,
 * playlists, stream addresses, scope levels and the PCM ring. Most parser tests loop over a table
 * of inputs and expected results, so a new case is usually one new row. Playlists go through two
 * steps, where the kind is found from type, content and address, and that kind then decides how
 * the entries are read against the list's own address. The ring tests instead carry one ring
 * through a fixed series of writes and reads, so each step depends on those before it.
 */
#include "core/player/IcyMetadata.h"
#include "core/player/PcmRing.h"
#include "core/player/PlaylistParser.h"
#include "core/player/ScopeLevels.h"
#include "core/player/StreamAddress.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// The optional keeps two results apart: no value when the block has no StreamTitle field, and an
// empty string when the field is there but blank.
struct TitleCase {
    const char* block;
    std::optional<QByteArray> title;
};

TEST(IcyMetadata, StreamTitleEndsAtQuoteSemicolon) {
    // A title ends at a quote directly followed by a semicolon, so the quote in It's and the
    // semicolon in "A; B" both stay in it. Without that pair the title runs to the end of the
    // block, less a closing quote if there is one. An unquoted value ends at the first semicolon.
    // Bytes come back undecoded, even when Latin-1 and UTF-8 are mixed in one title.
    const TitleCase cases[] = {
        {"StreamTitle='Artist - Song';StreamUrl='';", QByteArray("Artist - Song")},
        {"StreamTitle='It's A; B';StreamUrl='x';", QByteArray("It's A; B")},
        {"StreamTitle='Rock 'n' Roll';", QByteArray("Rock 'n' Roll")},
        {"StreamTitle='';", QByteArray("")},
        {"StreamUrl='http://x';StreamTitle='Later field';", QByteArray("Later field")},
        {"StreamTitle='Cut short", QByteArray("Cut short")},
        {"StreamTitle='Ends with quote'", QByteArray("Ends with quote")},
        {"StreamTitle=Unquoted;StreamUrl='';", QByteArray("Unquoted")},
        {"StreamUrl='http://x';", std::nullopt},
        {"", std::nullopt},
        {"StreamTitle='Caf\xe9 \xc3\xa9';", QByteArray("Caf\xe9 \xc3\xa9")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractStreamTitle(QByteArray(c.block)), c.title) << c.block;
}

// The lengths are passed by hand because a QByteArray built from a plain literal would stop at the
// first NUL, and the bytes behind it would never reach the parser. A NUL inside the quotes leaves
// what came before it as the title, so one right after the opening quote gives an empty title. A
// NUL in front of the field hides the field, which gives no title at all.
TEST(IcyMetadata, ANulEndsTheBlock) {
    const struct {
        QByteArray block;
        std::optional<QByteArray> title;
    } cases[] = {
        {QByteArray("StreamTitle='Cut\0Here';", 24), QByteArray("Cut")},
        {QByteArray("StreamTitle='Song';\0\0\0\0", 23), QByteArray("Song")},
        {QByteArray("StreamTitle='\0';", 17), QByteArray("")},
        {QByteArray("\0StreamTitle='Hidden';", 23), std::nullopt},
    };
    // Hex is printed on failure because the block as text would be cut at its first NUL.
    for (const auto& c : cases)
        EXPECT_EQ(ExtractStreamTitle(c.block), c.title) << c.block.toHex().constData();
}

TEST(IcyMetadata, ControlCharactersAreEscapedForTerminals) {
    // Each control character becomes \x and two hex digits, including DEL and U+009B, which some
    // terminals take as the start of a command. A backslash is doubled, so a title that really
    // contains the text \x1b can't be mistaken for an escaped character. Printable characters such
    // as é pass through.
    const struct {
        QString text, printed;
    } cases[] = {
        {QStringLiteral("Plain - Song \u00e9"), QStringLiteral("Plain - Song \u00e9")},
        {QStringLiteral("\x1b[2J\x1b]0;owned\x07"), QStringLiteral("\\x1b[2J\\x1b]0;owned\\x07")},
        {QStringLiteral("two\nlines\r"), QStringLiteral("two\\x0alines\\x0d")},
        {QStringLiteral("back\\slash \u009b1m \x7f"),
         QStringLiteral("back\\\\slash \\x9b1m \\x7f")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeControls(c.text), c.printed) << c.text.toStdString();
}

// Each byte becomes the character with the same code, so converting back through Latin-1 restores
// the input. A UTF-8 é is therefore two characters here, where a real decode would give one and
// would lose the lone \xe9 byte.
TEST(IcyMetadata, TitleBytesAsCharsKeepEveryByte) {
    EXPECT_EQ(TitleBytesAsChars("Caf\xe9").toLatin1(), QByteArray("Caf\xe9"));
    EXPECT_EQ(TitleBytesAsChars("\xc3\xa9").size(), 2);
}

TEST(IcyMetadata, HeadersGiveNameAndBitrateOrUnknown) {
    // Header names match in any case and the space after the colon may be missing. One icy- header
    // is enough to count as present, even icy-metaint, which fills neither field; what the server
    // left out reads "Unknown".
    const struct {
        QByteArray headers;
        bool present;
        QString name, bitrate;
    } cases[] = {
        {"icy-name: Radio One\nicy-br: 128\nicy-metaint: 16000\n", true, "Radio One", "128"},
        {"Icy-Name: Mixed Case\n", true, "Mixed Case", "Unknown"},
        {"icy-br:64\n", true, "Unknown", "64"},
        {"icy-metaint: 8192\n", true, "Unknown", "Unknown"},
        {"", false, "Unknown", "Unknown"},
    };
    for (const auto& c : cases) {
        const IcyInfo info = ParseIcyHeaders(c.headers);
        EXPECT_EQ(info.present, c.present) << c.headers.constData();
        EXPECT_EQ(info.name, c.name);
        EXPECT_EQ(info.bitrate, c.bitrate);
    }
}

TEST(Playlist, KindFromContentTypeAndContent) {
    // Content outranks the served type when the two disagree: audio/mpeg with a [playlist] head is
    // still a PLS list, and video/x-ms-asf is ASX for markup but audio for a binary head. An
    // #EXTM3U list turns into HLS through an #EXT-X- tag or through Apple's own type. A bare http
    // address on the first line counts as M3U. Heads that hold a NUL need their length given.
    const struct {
        const char* type;
        QByteArray head;
        const char* url;
        StreamKind kind;
    } cases[] = {
        {"audio/x-scpls", "[playlist]\nFile1=http://a/\n", "http://h/x", StreamKind::Pls},
        {"text/plain", "[Playlist]\r\nFile1=http://a/\r\n", "http://h/x", StreamKind::Pls},
        {"audio/x-mpegurl", "#EXTM3U\nhttp://a/\n", "http://h/x.m3u", StreamKind::M3u},
        {"audio/x-mpegurl", "#EXTM3U\n#EXT-X-TARGETDURATION:6\nseg.ts\n", "http://h/x",
         StreamKind::Hls},
        {"application/vnd.apple.mpegurl", "#EXTM3U\n", "http://h/x", StreamKind::Hls},
        {"", "#EXTM3U\n#EXT-X-VERSION:3\n", "http://h/live", StreamKind::Hls},
        {"video/x-ms-asf", "<ASX version=\"3.0\"><Entry><Ref href=\"http://a/\"/></Entry></ASX>",
         "http://h/x.asx", StreamKind::Asx},
        {"video/x-ms-asf", QByteArray("\x30\x26\xb2\x75\x8e\x66\xcf\x11", 8), "http://h/x",
         StreamKind::Audio},
        {"application/xspf+xml", "<?xml version=\"1.0\"?><playlist/>", "http://h/x",
         StreamKind::Xspf},
        {"application/xml", "<?xml version=\"1.0\"?><playlist version=\"1\">", "http://h/x",
         StreamKind::Xspf},
        {"audio/mpeg", QByteArray("\xff\xfb\x90\x00", 4), "http://h/stream", StreamKind::Audio},
        {"audio/mpeg", "[playlist]", "http://h/stream", StreamKind::Pls},
        {"audio/mpeg", "#EXTM3U\nhttp://a/\n", "http://h/stream", StreamKind::M3u},
        {"application/octet-stream", "http://a/stream\n", "http://h/x", StreamKind::M3u},
        {"", QByteArray("OggS\0", 5), "http://h/x.ogg", StreamKind::Audio},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectStreamKind(QString::fromLatin1(c.type), c.head, QString::fromLatin1(c.url)),
                  c.kind)
            << c.type << " " << c.head.left(20).constData();
}

TEST(Playlist, EntriesInOrderResolvedAndFiltered) {
    const QString base = QStringLiteral("http://host/dir/list");
    // PLS entries follow their numbers and not their place in the text, so File1 comes first
    // although File2 is written above it. M3U drops blank lines, comments and trailing carriage
    // returns. Entries with file or ftp addresses are left out while the rest of the list
    // survives. ASX names match in any case, and a bare & in an address is accepted although
    // strict XML forbids it. A body that isn't a playlist gives an empty list.
    const struct {
        StreamKind kind;
        QByteArray body;
        QStringList entries;
    } cases[] = {
        {StreamKind::Pls,
         "[playlist]\nNumberOfEntries=2\nFile2=http://b/2\nTitle1=x\nFile1=http://a/1\n",
         {"http://a/1", "http://b/2"}},
        {StreamKind::M3u,
         "#EXTM3U\n#EXTINF:-1,Radio\nhttp://a/1\r\n\nrel/2\n",
         {"http://a/1", "http://host/dir/rel/2"}},
        {StreamKind::M3u, "file:///etc/passwd\nftp://x/\nhttps://ok/\n", {"https://ok/"}},
        {StreamKind::Asx,
         "<asx version=\"3.0\"><entry><ref href=\"http://a/1\"/></entry><entry><REF "
         "HREF=\"http://b/2\"/></entry></asx>",
         {"http://a/1", "http://b/2"}},
        {StreamKind::Asx,
         "<ASX><Entry><Ref href=\"http://a/1?x=1&y=2\"/></Entry></ASX>",
         {"http://a/1?x=1&y=2"}},
        {StreamKind::Xspf,
         "<?xml version=\"1.0\"?><playlist xmlns=\"http://xspf.org/ns/0/\"><trackList>"
         "<track><location>http://a/1</location></track><track><location>http://b/2</location></"
         "track>"
         "</trackList></playlist>",
         {"http://a/1", "http://b/2"}},
        {StreamKind::Pls, "garbage", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParsePlaylist(c.kind, c.body, base), c.entries) << c.body.constData();
}

// The name a playlist gives its station, for the name box of a station added by its address.
TEST(PlaylistTitle, NamesTheFirstTitledEntry) {
    struct Case {
        StreamKind kind;
        const char* body;
        const char* title;
    };
    // For PLS the lowest numbered title with text wins: Title1 beats the Title2 written above it,
    // while a blank title1 gives way to TITLE3. Runs of white space shrink to one space. An M3U
    // title starts after the first comma that ends the attributes, so "Jazz, Live" keeps its own
    // comma. XML entities are decoded. Of an escape sequence just the control characters go, which
    // is why [31m stays behind.
    const Case cases[] = {
        {StreamKind::Pls,
         "[playlist]\nFile2=http://b/2\nTitle2=Second\nFile1=http://a/1\nTitle1=Radio One\n",
         "Radio One"},
        {StreamKind::Pls, "[playlist]\nFile1=http://a/1\ntitle1= \nTITLE3=  Third\tOne \n",
         "Third One"},
        {StreamKind::Pls, "[playlist]\nFile1=http://a/1\n", ""},
        {StreamKind::M3u, "#EXTM3U\n#EXTINF:-1 tvg-id=\"x\",Jazz, Live\r\nhttp://a/1\n",
         "Jazz, Live"},
        {StreamKind::M3u, "#EXTM3U\n#EXTINF:-1\nhttp://a/1\n", ""},
        {StreamKind::Xspf,
         "<?xml version=\"1.0\"?><playlist xmlns=\"http://xspf.org/ns/0/\"><trackList><track>"
         "<title>Night &amp; Day FM</title><location>http://a/1</location></track></trackList>"
         "</playlist>",
         "Night & Day FM"},
        {StreamKind::Asx,
         "<asx version=\"3.0\"><entry><title>Asx Radio</title>"
         "<ref href=\"http://a/1\"/></entry></asx>",
         "Asx Radio"},
        // Control characters never reach the name box; an endless title is cut.
        {StreamKind::Pls, "[playlist]\nTitle1=Bad\x1b[31m\x07Name\n", "Bad[31mName"},
        {StreamKind::Pls, "garbage", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaylistTitle(c.kind, c.body), QString::fromUtf8(c.title)) << c.body;
    // The title is 5000 characters long and comes back as 200.
    const QByteArray endless = "[playlist]\nTitle1=" + QByteArray(5000, 'x') + "\n";
    EXPECT_EQ(PlaylistTitle(StreamKind::Pls, endless).size(), 200);
}

// Reads a file from the fixture folder set by the build. A file that can't be opened gives an
// empty array instead of an error, so a caller has to check for that itself.
QByteArray Fixture(const char* name) {
    QFile file(QStringLiteral(VYRENTA_PLAYLIST_DATA "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Playlists as servers and tools write them, read as the engine reads them: kind from the
// served type and the content, then the entries it would try.
TEST(Playlist, FixturesFromTheWildGiveTheirEntries) {
    // Both byte orders must give the same two entries, whether the kind is backed by the served
    // type or has to come from a local address and the content.
    const QStringList utf16Entries{"http://radio.example/caf%C3%A9.mp3",
                                   "https://backup.example/live"};
    // The entries of local_entries.m3u are expected on host h, the server that sent the list, and
    // not on the listener's disk.
    const struct {
        const char* file;
        const char* type;
        const char* url;
        StreamKind kind;
        QStringList entries;
    } cases[] = {
        {"served_as_audio.pls",
         "audio/mpeg",
         "http://h/stream",
         StreamKind::Pls,
         {"http://stream.example:8000/live.mp3", "https://backup.example/live"}},
        {"utf16le.pls", "audio/x-scpls", "http://h/list.pls", StreamKind::Pls, utf16Entries},
        {"utf16be.pls", "text/plain", "http://h/list", StreamKind::Pls, utf16Entries},
        {"utf16le.pls", "", "file:///home/u/list.pls", StreamKind::Pls, utf16Entries},
        {"doctype.xspf",
         "application/octet-stream",
         "http://h/list",
         StreamKind::Xspf,
         {"http://radio.example/live.ogg"}},
        {"entity.xspf", "application/xspf+xml", "http://h/list.xspf", StreamKind::Xspf, {}},
        {"radio.wax",
         "",
         "file:///home/u/radio.wax",
         StreamKind::Asx,
         {"http://radio.example/live.wma"}},
        {"local_entries.m3u",
         "audio/x-mpegurl",
         "http://h/dir/list.m3u",
         StreamKind::M3u,
         {"http://h/home/listener/radio.mp3", "http://h/dir/relative/live.mp3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray body = Fixture(c.file);
        // Stops here on a missing fixture, because entity.xspf expects no entries and an empty
        // body could look like success.
        ASSERT_FALSE(body.isEmpty());
        // The detected kind, not the expected one, goes on to the parser, so the two steps are
        // tested as a chain.
        const StreamKind kind =
            DetectStreamKind(QString::fromLatin1(c.type), body, QString::fromLatin1(c.url));
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(ParsePlaylist(kind, body, QString::fromLatin1(c.url)), c.entries);
    }
}

// A Qt message handler is a plain function without captures, so what it collects has to live in a
// global. The test clears it before use.
QStringList gWarnings;
// The message type is ignored, so even a debug message lands in the list and fails the test that
// expects silence.
void KeepWarning(QtMsgType, const QMessageLogContext&, const QString& text) {
    gWarnings << text;
}

TEST(Playlist, LocalPathsOfARemotePlaylistAreRefusedWithoutLookingThemUp) {
    gWarnings.clear();
    // The handler applies to the whole process, so it is put back right after the call and before
    // the results are checked.
    const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
    const QStringList entries = ParsePlaylist(StreamKind::M3u, Fixture("local_entries.m3u"),
                                              QStringLiteral("https://h/dir/list.m3u"));
    qInstallMessageHandler(previous);
    // The base is https this time and the entries follow it, which shows that scheme and host come
    // from the list's address.
    EXPECT_EQ(entries, (QStringList{"https://h/home/listener/radio.mp3",
                                    "https://h/dir/relative/live.mp3"}));
    EXPECT_TRUE(gWarnings.isEmpty()) << gWarnings.join(u'\n').toStdString();
}

TEST(Playlist, EntriesOfALocalListAreCheckedLikeAnyOtherAddress) {
    // A list on disk gains no extra rights: relative.mp3 resolves to a file address beside the
    // list and is dropped like the explicit one. The icy and icyx entries are rewritten to http
    // and https, and the surviving entries keep their order.
    const QByteArray body = "file:///etc/passwd\nrelative.mp3\nicy://h/s\nicyx://h/t\n"
                            "tcp://127.0.0.1:9?listen=1\npipe:0\nhttps://ok/\n";
    EXPECT_EQ(ParsePlaylist(StreamKind::M3u, body, QStringLiteral("file:///home/u/list.m3u")),
              (QStringList{"http://h/s", "https://h/t", "https://ok/"}));
}

TEST(StreamAddress, OnlyHttpAndHttpsReachTheEngine) {
    // Spaces around the address are trimmed and schemes match in any case, but an accepted http or
    // https address keeps its spelling, so HTTPS stays in capitals. A prefix such as crypto+ makes
    // it another scheme, and http without a host is refused.
    const struct {
        const char* address;
        const char* opened; // empty: refused
    } cases[] = {
        {"http://h:8000/live", "http://h:8000/live"},
        {" HTTPS://h/live ", "HTTPS://h/live"},
        {"icy://h:8000/live", "http://h:8000/live"},
        {"ICYX://h/live", "https://h/live"},
        {"tcp://127.0.0.1:9?listen=1", ""},
        {"file:///etc/passwd", ""},
        {"/etc/passwd", ""},
        {"udp://127.0.0.1:9", ""},
        {"pipe:0", ""},
        {"rtmp://h/live", ""},
        {"crypto+http://h/live", ""},
        {"http:/no-host", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const TStreamAddress checked = CheckStreamAddress(QString::fromLatin1(c.address));
        // A refusal shows twice, as an empty address and as Ok() returning false, and the two must
        // agree. None of these rows may set LocalPlaylist, not even the file address.
        EXPECT_EQ(checked.Address, QString::fromLatin1(c.opened)) << c.address;
        EXPECT_EQ(checked.Ok(), *c.opened != '\0') << c.address;
        EXPECT_FALSE(checked.LocalPlaylist) << c.address;
    }
}

TEST(ScopeLevels, SilenceSitsOnTheZeroLineInEveryColumn) {
    // Levels run from 0 to 19 over 24 columns, with silence on 10.
    const std::vector<int16_t> silence(ScopeLevels::kValues, 0);
    const auto levels = ScopeLevels::Compute(silence.data(), ScopeLevels::kValues);
    ASSERT_EQ(levels.size(), 24u);
    for (int level : levels)
        EXPECT_EQ(level, 10);
    EXPECT_EQ(ScopeLevels::SilenceLevel(), 10);
}

TEST(ScopeLevels, FullSwingsAndSampledPositions) {
    std::vector<int16_t> values(ScopeLevels::kValues, 0);
    std::fill(values.begin(), values.end(), int16_t(32767));
    for (int level : ScopeLevels::Compute(values.data(), ScopeLevels::kValues))
        EXPECT_EQ(level, 19);
    std::fill(values.begin(), values.end(), int16_t(-32768));
    for (int level : ScopeLevels::Compute(values.data(), ScopeLevels::kValues))
        EXPECT_EQ(level, 0);
    // Column i reads the pair at round(i * 1024 / 23): mark exactly those with a full swing.
    std::fill(values.begin(), values.end(), int16_t(0));
    // These are the positions for columns 1 to 22: 1024 / 23 is 44.5 and rounds to 45, and 22 *
    // 1024 / 23 is 979.5 less a little and rounds to 979. The two outer columns have no position
    // here because they copy their neighbours.
    const int expectedK[] = {45,  89,  134, 178, 223, 267, 312, 356, 401, 445, 490,
                             534, 579, 623, 668, 712, 757, 801, 846, 890, 935, 979};
    for (int k : expectedK)
        values[k] = values[k + 1] = 32767;
    const auto levels = ScopeLevels::Compute(values.data(), ScopeLevels::kValues);
    // values[0] is still zero, so column 0 can reach 19 just by copying column 1.
    for (int level : levels)
        EXPECT_EQ(level, 19);
    // Edge columns copy their neighbours.
    values[45] = values[46] = 0;
    const auto edged = ScopeLevels::Compute(values.data(), ScopeLevels::kValues);
    EXPECT_EQ(edged[0], 10);
    EXPECT_EQ(edged[1], 10);
}

TEST(PcmRing, KeepsOrderAndHistoryAtThePlayPosition) {
    PcmRing ring(4096);
    // Frames are stereo, so 3000 frames take 6000 values. Each value equals its index, which lets
    // the checks below read positions straight from the samples.
    std::vector<int16_t> frames(3000 * 2);
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i] = static_cast<int16_t>(i);
    ASSERT_TRUE(ring.Write(frames.data(), 3000));
    std::vector<int16_t> out(2000 * 2);
    EXPECT_EQ(ring.Read(out.data(), 2000), 2000u);
    EXPECT_EQ(out[3999], 3999);
    int16_t recent[1024];
    // The first argument is a position in frames and the last a count of values. The 1024 values
    // before frame 2000 are indexes 2976 to 3999. Frame 2001 hasn't been read yet, and frame 100
    // has just 200 values before it, so both are refused.
    ASSERT_TRUE(ring.RecentValues(2000, recent, 1024));
    EXPECT_EQ(recent[0], 4000 - 1024);
    EXPECT_EQ(recent[1023], 3999);
    EXPECT_FALSE(ring.RecentValues(2001, recent, 1024)); // not heard yet
    EXPECT_FALSE(ring.RecentValues(100, recent, 1024));  // before the start
    ring.Close();
    // Closing makes a write fail even though the ring has room for this one frame.
    EXPECT_FALSE(ring.Write(frames.data(), 1));
}

// Silence the output fills in for missing audio is played time: the history moves on, and a
// stretch that holds any of it gives no levels, while the audio around it still does.
TEST(PcmRing, SilenceFilledInForMissingAudioGivesNoLevels) {
    PcmRing ring(8192);
    std::vector<int16_t> frames(4096 * 2, 7000);
    ASSERT_TRUE(ring.Write(frames.data(), 2000));
    // Filled with -1 so that the zeros checked below must have been written by the ring.
    std::vector<int16_t> out(1500 * 2, -1);
    EXPECT_EQ(ring.ReadOrSilence(out.data(), 1000), 1000u);
    // Of the 1500 frames asked for, 1000 are audio and 500 silence, and the return value counts
    // the audio alone. In values, audio ends at 1999 and silence fills 2000 to 2999. That leaves
    // 2000 frames read but 2500 played.
    EXPECT_EQ(ring.ReadOrSilence(out.data(), 1500), 1000u); // runs out while playing
    EXPECT_EQ(out[1999], 7000);
    EXPECT_EQ(out[2000], 0);
    EXPECT_EQ(out[2999], 0);
    EXPECT_EQ(ring.ReadFrames(), 2000);
    EXPECT_EQ(ring.PlayedFrames(), 2500);

    int16_t recent[1024];
    // 1024 values are 512 frames. Ending at 2000 they cover frames 1488 to 1999, which are audio;
    // ending one later they take in frame 2000, the first silent one.
    EXPECT_TRUE(ring.RecentValues(2000, recent, 1024)); // audio only
    EXPECT_EQ(recent[1023], 7000);
    EXPECT_FALSE(ring.RecentValues(2001, recent, 1024)); // one filled frame
    EXPECT_FALSE(ring.RecentValues(2500, recent, 1024)); // all silence

    ASSERT_TRUE(ring.Write(frames.data(), 4096)); // the refill the underrun asked for
    EXPECT_EQ(ring.ReadOrSilence(out.data(), 1000), 1000u);
    // The gap covers frames 2000 to 2499. A stretch ending at 3000 starts at 2488 and touches it,
    // while one ending at 3500 starts at 2988 and is clear.
    EXPECT_FALSE(ring.RecentValues(3000, recent, 1024)); // still reaches into the gap
    EXPECT_TRUE(ring.RecentValues(3500, recent, 1024));  // audio after the gap
    EXPECT_EQ(recent[0], 7000);
}

// Playing starts on the first audio; every time it runs out after that, the ring waits for a
// longer refill before it plays on, and the silence comes before the audio that resumes a
// block, so the listener hears each gap once. The end of the input is no underrun.
TEST(PcmRing, StartsOnTheFirstAudioAndRefillsLongerAfterEachUnderrun) {
    PcmRing ring(44100);
    std::vector<int16_t> frames(44100 * 2, 5000);
    std::vector<int16_t> out(44100 * 2, -1);
    struct Step {
        std::size_t write, read, expectRead;
        int64_t underruns;
        std::size_t refill;
    };
    // The rows act on one ring in turn. The 100 frames of the first row fall short of the 500
    // asked for without counting as an underrun. 3000 frames stay held, and 1096 more reach the
    // 4096 needed. Playing 500 of them leaves 3596, so asking for 4000 runs dry a second time and
    // doubles the refill.
    const Step steps[] = {
        {100, 500, 100, 0, 0},                             // the first audio plays at once
        {0, 500, 0, 1, PcmRing::kMinRefillFrames},         // ran dry: hold for the refill
        {3000, 500, 0, 1, PcmRing::kMinRefillFrames},      // not enough yet
        {1096, 500, 500, 1, PcmRing::kMinRefillFrames},    // refilled: plays on
        {0, 4000, 3596, 2, 2 * PcmRing::kMinRefillFrames}, // dry again: twice the refill
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(step.write == 0 || ring.Write(frames.data(), step.write));
        EXPECT_EQ(ring.ReadOrSilence(out.data(), step.read), step.expectRead);
        EXPECT_EQ(ring.Underruns(), step.underruns);
        EXPECT_EQ(ring.RefillFrames(), step.refill);
    }
    // At the end of the input the rest plays without waiting for the refill, after the silence
    // of the block it resumes in.
    ring.EndOfInput();
    // Writing still works after the end of input. These 100 frames are far below the refill now
    // asked for and play regardless. They sit at the end of the block: 400 silent frames fill
    // values 0 to 799, and the audio takes 800 to 999.
    ASSERT_TRUE(ring.Write(frames.data(), 100));
    std::fill(out.begin(), out.end(), int16_t{-1});
    EXPECT_EQ(ring.ReadOrSilence(out.data(), 500), 100u); // what is left plays out at once
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[799], 0);
    EXPECT_EQ(out[800], 5000);
    EXPECT_EQ(out[999], 5000);
    // Running dry after the end of input leaves the underrun count at 2.
    EXPECT_EQ(ring.ReadOrSilence(out.data(), 500), 0u);
    EXPECT_EQ(ring.Underruns(), 2);

    PcmRing small(8192);
    for (int i = 0; i < 8; ++i) { // however irregular, the refill leaves room to write
        // Each round writes 6144 frames and then asks for more than that, so the ring runs dry
        // again and again. Doubling 4096 would give 8192, the whole ring, but the refill stops at
        // three quarters. A higher mark would hold back the 6144 frames, and the next write would
        // no longer fit.
        ASSERT_TRUE(small.Write(frames.data(), 8192 * 3 / 4));
        small.ReadOrSilence(out.data(), 8192);
    }
    EXPECT_EQ(small.RefillFrames(), 8192u * 3 / 4);
}

} // namespace
