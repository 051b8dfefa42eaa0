// Arguments handed to the player from the desktop: what is played, what is refused.
#include "core/player/LocalPlaylist.h"
#include "core/player/StreamAddress.h"
#include "core/player/VyrOpenArg.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using VyrUtil::ResolveOpenArgument;

// Each test gets its own folder of small files, which also serves as the folder relative arguments
// are resolved against.
class OpenArgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The upper-case suffixes check that case does not matter. The song has to exist, so that
        // its refusal is about its kind and not about a missing file.
        for (const char* name : {"radio.pls", "list.M3U", "live.m3u8", "set.xspf", "song.mp3",
                                 "jazz.sfm", "radio.wax", "list.ASX"}) {
            QFile file(dir_.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The content is the same whatever the suffix, so differing results for these files
            // come from their names. The header names no stream, which a later test relies on.
            file.write("[playlist]\n");
        }
        // A folder with a playlist's suffix: it exists and its name fits, so only its being a
        // folder can get it refused.
        ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.pls"));
    }
    // The expected address holds the real path with symbolic links resolved, which matters where
    // the temporary folder is reached through one. canonicalFilePath is empty for a missing file,
    // so call this only for names that SetUp created.
    QString FileUrl(const QString& name) const {
        return QUrl::fromLocalFile(QFileInfo(dir_.filePath(name)).canonicalFilePath())
            .toString(QUrl::FullyEncoded);
    }
    QTemporaryDir dir_;
};

TEST_F(OpenArgTest, StreamAddressesArePlayedAsTheyAre) {
    // Surrounding spaces go, while the case of scheme and host stays as typed. The icy scheme
    // becomes http and icyx becomes https, with port and path kept.
    const struct {
        const char* arg;
        const char* address;
    } cases[] = {
        {"http://127.0.0.1:8000/jazz.mp3", "http://127.0.0.1:8000/jazz.mp3"},
        {"  https://radio.example.org/live?x=1&y=2 ", "https://radio.example.org/live?x=1&y=2"},
        {"HTTP://Radio.Example.org/a", "HTTP://Radio.Example.org/a"},
        {"icy://radio.example.org:8000/stream", "http://radio.example.org:8000/stream"},
        {"icyx://radio.example.org/stream", "https://radio.example.org/stream"},
    };
    for (const auto& c : cases) {
        const auto target = ResolveOpenArgument(c.arg, dir_.path());
        EXPECT_TRUE(target.Ok()) << c.arg << ": " << target.Error.toStdString();
        EXPECT_EQ(target.Address.toStdString(), c.address) << c.arg;
    }
}

TEST_F(OpenArgTest, PlaylistFilesBecomeAbsoluteFileAddresses) {
    const struct {
        QString arg;
        QString name;
    } cases[] = {
        {"radio.pls", "radio.pls"}, {"./list.M3U", "list.M3U"},
        {"", "live.m3u8"}, // absolute path, filled in below
        {"", "set.xspf"},  // file:// URL, filled in below
        {"radio.wax", "radio.wax"}, {"list.ASX", "list.ASX"},
    };
    // Copied rather than referenced, because two arguments depend on the temporary folder and are
    // filled in here while the table stays const.
    for (auto c : cases) {
        if (c.name == "live.m3u8")
            c.arg = dir_.filePath(c.name);
        if (c.name == "set.xspf")
            c.arg = QUrl::fromLocalFile(dir_.filePath(c.name)).toString();
        const auto target = ResolveOpenArgument(c.arg, dir_.path());
        EXPECT_TRUE(target.Ok()) << c.arg.toStdString() << ": " << target.Error.toStdString();
        EXPECT_EQ(target.Address, FileUrl(c.name)) << c.arg.toStdString();
    }
}

TEST_F(OpenArgTest, AStationListIsMarkedForImportAndNeverPlayed) {
    // A bare name and a full file address must lead to the same result.
    for (const QString& arg : {QStringLiteral("jazz.sfm"), FileUrl("jazz.sfm")}) {
        const auto target = ResolveOpenArgument(arg, dir_.path());
        ASSERT_TRUE(target.Ok()) << arg.toStdString() << ": " << target.Error.toStdString();
        EXPECT_TRUE(target.StationList) << arg.toStdString();
        EXPECT_EQ(target.Address, FileUrl("jazz.sfm"));
        EXPECT_FALSE(CheckStreamAddress(target.Address).Ok()); // the engine never reads it
    }
    // The counterpart: an ordinary playlist must not be taken for an import.
    EXPECT_FALSE(ResolveOpenArgument("radio.pls", dir_.path()).StationList);
}

TEST_F(OpenArgTest, RefusesWhatCannotBePlayedWithAReason) {
    // Each reason is only the start of the message, so its details may vary. The ftp and smb
    // addresses end in .pls on purpose: a fitting suffix must not outweigh an unsupported scheme.
    const struct {
        QString arg;
        const char* reason;
    } cases[] = {
        {"", "No address given"},
        {"missing.pls", "File not found"},
        {"folder.pls", "Cannot read"},
        {"song.mp3", "Not a playlist file"},
        {"ftp://example.org/a.pls", "Unsupported address"},
        {"smb://server/share/radio.pls", "Unsupported address"},
        {"http://", "Not a valid address"},
        {"file://otherhost/share/radio.pls", "Only files on this computer"},
    };
    for (const auto& c : cases) {
        const auto target = ResolveOpenArgument(c.arg, dir_.path());
        EXPECT_FALSE(target.Ok()) << c.arg.toStdString();
        // A refusal leaves no address behind, so a caller that overlooks the error has nothing to
        // play.
        EXPECT_TRUE(target.Address.isEmpty()) << c.arg.toStdString();
        EXPECT_TRUE(target.Error.startsWith(c.reason))
            << c.arg.toStdString() << ": " << target.Error.toStdString();
    }
}

// A station opened from a playlist keeps an address that still plays once the file is gone:
// a local file gives the first stream it names, a web playlist keeps its own address.
TEST_F(OpenArgTest, AStationFromALocalPlaylistKeepsTheStreamItNames) {
    QFile pls(dir_.filePath("two.pls"));
    ASSERT_TRUE(pls.open(QIODevice::WriteOnly));
    // The first entry is a local file and has to be passed over; the second is the expected
    // answer; the third shows that the first usable stream wins, not the last.
    pls.write("[playlist]\nFile1=file:///etc/passwd\nFile2=http://radio.example.org:8000/live\n"
              "File3=https://b.example.org/x\n");
    // Closing flushes the text to disk before the playlist is read by its path.
    pls.close();
    const auto local = ResolveOpenArgument("two.pls", dir_.path());
    ASSERT_TRUE(local.Ok()) << local.Error.toStdString();
    const auto empty = ResolveOpenArgument("radio.pls", dir_.path()); // names no stream
    ASSERT_TRUE(empty.Ok());
    const struct {
        QString address;
        QString stored;
    } cases[] = {
        {local.Address, QStringLiteral("http://radio.example.org:8000/live")},
        {empty.Address, QString()},
        {QStringLiteral("https://radio.example.org/list.pls"),
         QStringLiteral("https://radio.example.org/list.pls")},
        {QStringLiteral("http://radio.example.org/live"),
         QStringLiteral("http://radio.example.org/live")},
    };
    // A playlist without streams gives an empty address and not its own file address. Web
    // addresses come back unchanged, even one ending in .pls.
    for (const auto& c : cases)
        EXPECT_EQ(StationAddressFor(c.address), c.stored) << c.address.toStdString();
}

// What the desktop offers to open with the player: every playlist kind it reads, under the
// type the system's MIME database gives the file name.
TEST(DesktopEntry, OffersEveryPlaylistKindThePlayerOpens) {
    QFile entry(QStringLiteral(VYRENTA_DESKTOP_FILE));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    QStringList offered;
    // The 9 characters cut off are "MimeType=" itself. Entries end in semicolons, so "a/b;c/d;"
    // would leave an empty last part if such parts were not skipped.
    for (const QByteArray& line : entry.readAll().split('\n'))
        if (line.startsWith("MimeType="))
            offered = QString::fromUtf8(line.mid(9)).split(u';', Qt::SkipEmptyParts);
    const QMimeDatabase types;
    for (const char* suffix : {"pls", "m3u", "m3u8", "xspf", "asx", "wax"}) {
        // Matching by extension needs only the name, so no such file has to exist.
        const QMimeType type = types.mimeTypeForFile(
            QStringLiteral("radio.") + QLatin1String(suffix), QMimeDatabase::MatchExtension);
        // The entry may list a type under an alias, so one match among the main name and its
        // aliases is enough. Both come from the MIME database of the system running the test.
        const QStringList names = QStringList{type.name()} + type.aliases();
        const bool listed = std::any_of(names.cbegin(), names.cend(),
                                        [&](const QString& n) { return offered.contains(n); });
        // A suffix the database does not know yields application/octet-stream, so the message
        // prints the type that was found.
        EXPECT_TRUE(listed) << suffix << " is " << type.name().toStdString();
    }
}

} // namespace
