/*
 * Checks how the store behaves when its database cannot be opened or has no room left. The
 * parameterised test puts something unusable at the database path, runs a module against it, and
 * then compares the disk with what was put there. The other test fills a real database while the
 * module is closed, reopens it, and reads the outcome twice: through the WriteFault argument and
 * through the test's own raw connection. The fault variable is preset before the checked calls, so
 * the expected value has to come from the call.
 */
#include "FullDisk.h"
#include "StoreFixture.h"
#include "core/store/StoreLibrary.h"
#include "core/store/StoreSongs.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <unistd.h>

using namespace Store;

// A User.sdb that cannot be used: DoConnect says so, logs it, and never changes the file.
struct BadFile {
    // Ends up in the test's name through the generator at the bottom, so it may hold only letters,
    // digits and underscores and must be unique.
    const char* label;
    // Chooses both the set-up and the check afterwards. Bytes and Unreadable share both and differ
    // only in the permissions taken away.
    enum Kind { Bytes, Folder, MissingFolder, Unreadable } kind;
    QByteArray content;
};

// The fixed seed gives the same bytes on each run, which lets the later comparison with the file
// work from the parameter and makes a failure repeatable.
QByteArray RandomBytes(int size) {
    QByteArray bytes(size, '\0');
    QRandomGenerator gen(42);
    for (char& b : bytes)
        b = static_cast<char>(gen.bounded(256));
    return bytes;
}

// The length of 16 takes in the terminating zero, which is part of SQLite's file signature: 15
// characters and one zero byte. With 8176 bytes of noise the file is 8192 bytes, two whole pages
// of 4096.
QByteArray BrokenSqliteFile() {
    // A real header followed by pages of noise.
    QByteArray bytes = QByteArray("SQLite format 3", 16) + RandomBytes(8192 - 16);
    // SQLite stores the page size big-endian at offset 16, so 0x10 0x00 reads as 0x1000, which is
    // 4096. Without this the noise would give a random size.
    bytes[16] = 0x10; // page size 4096
    bytes[17] = 0x00;
    return bytes;
}

class StoreBadFile : public StoreFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(StoreBadFile, ConnectFailsAndLeavesTheFileAlone) {
    const BadFile& c = GetParam();
    QString folder = FDir.path();
    switch (c.kind) {
    case BadFile::Bytes:
    case BadFile::Unreadable: {
        QFile file(DbPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        if (c.kind == BadFile::Unreadable) {
            if (geteuid() == 0)
                GTEST_SKIP() << "file permissions do not stop root";
            // Clearing the permissions has to wait until the content is written and the file
            // closed.
            ASSERT_TRUE(file.setPermissions(QFileDevice::Permissions()));
        }
        break;
    }
    case BadFile::Folder:
        ASSERT_TRUE(QDir(FDir.path()).mkdir("User.sdb"));
        break;
    case BadFile::MissingFolder:
        // Two levels are missing, so the check at the end also shows that connecting does not
        // create folders.
        folder = FDir.filePath("not/there");
        break;
    }

    // Must exist before the module connects, or the failure line would be logged unseen.
    LogCapture log;
    TDMUserOptions options;
    options.localFilesPath = folder;
    TDMUser user(options);
    user.DataModuleCreate();
    EXPECT_FALSE(user.Connected());
    EXPECT_TRUE(log.Contains("Open DB failed"));
    EXPECT_FALSE(user.DoConnect()); // a second try fails the same way

    // The program goes on without a database: every use fails where it is made.
    EXPECT_FALSE(user.SaveCustomStation("A", "http://a", "u", 1));
    WriteFault fault = WriteFault::None;
    EXPECT_FALSE(History::Append(user, "t", "", "u", "s", &fault));
    EXPECT_EQ(fault, WriteFault::NotWritable);
    EXPECT_TRUE(Stations::ByCategory(user, 1).isEmpty());
    EXPECT_FALSE(user.OpenQuery("QryX", "SELECT 1").isActive());
    EXPECT_EQ(user.GetCountryNameByCode("AT"), QString());

    switch (c.kind) {
    case BadFile::Bytes:
    case BadFile::Unreadable: {
        // The owner needs read access again before the content can be compared; for the Bytes case
        // this changes nothing that matters.
        QFile::setPermissions(DbPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile file(DbPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.content);
        break;
    }
    case BadFile::Folder:
        EXPECT_TRUE(QFileInfo(DbPath()).isDir());
        EXPECT_TRUE(QDir(DbPath()).isEmpty());
        break;
    case BadFile::MissingFolder:
        EXPECT_FALSE(QFileInfo::exists(folder));
        break;
    }
    // Also catches side files such as a journal. The list is empty in the two folder cases,
    // because the filter leaves directories out.
    const QStringList leftovers = QDir(FDir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    EXPECT_TRUE(leftovers.isEmpty() || leftovers == QStringList{"User.sdb"})
        << leftovers.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreBadFile,
    ::testing::Values(BadFile{"RandomBytes", BadFile::Bytes, RandomBytes(4096)},
                      BadFile{"PlainText", BadFile::Bytes, "not a database\n"},
                      BadFile{"HeaderThenNoise", BadFile::Bytes, BrokenSqliteFile()},
                      BadFile{"FolderAtThePath", BadFile::Folder, {}},
                      BadFile{"FolderMissing", BadFile::MissingFolder, {}},
                      BadFile{"NoPermission", BadFile::Unreadable, RandomBytes(512)}),
    [](const auto& p) { return std::string(p.param.label); });

// A file with no room left: the songs that do not fit say the disk is full, and every row the
// file held stays as it was.
using StoreDiskFull = StoreFixture;

TEST_F(StoreDiskFull, SongsThatFindNoRoomSayTheDiskIsFullAndTheFileKeepsItsRows) {
    Open();
    ASSERT_TRUE(History::Append(*FUser, "Earlier - One", "1999", "u", "Station"));
    FavSongRow favourite;
    favourite.songTitle = "Kept - Favourite";
    ASSERT_TRUE(Favourites::Insert(*FUser, favourite));
    FUser.reset();
    const TFullDisk full;
    // The rows carry the fixture's clock time, so the pruning done on reopening keeps them. The
    // returned number is used below as the count of rows added.
    const int history = TFullDisk::FillUp(
        DbPath(),
        "INSERT INTO RADIO_HISTORY (DATEPLAY, SONGTITLE) VALUES ('2026-06-15 12:00:00.000', '')");
    // Each table is filled separately, because a table's last page can still take rows when the
    // file itself cannot grow.
    const int favourites = TFullDisk::FillUp(
        DbPath(),
        "INSERT INTO FAV_SONGS (DATEPLAY, SONGTITLE) VALUES ('2026-06-15 12:00:00.000', '')");
    Open();

    WriteFault fault = WriteFault::None;
    EXPECT_FALSE(History::Append(*FUser, "Later - Two", "", "u", "Station", &fault));
    EXPECT_EQ(fault, WriteFault::DiskFull);
    fault = WriteFault::None;
    FavSongRow later;
    later.songTitle = "Later - Favourite";
    EXPECT_FALSE(Favourites::Insert(*FUser, later, &fault));
    EXPECT_EQ(fault, WriteFault::DiskFull);

    // One row was written before the filling; a row left by the refused write would make this one
    // too many.
    EXPECT_EQ(RawValue("SELECT count(*) FROM RADIO_HISTORY").toInt(), 1 + history);
    EXPECT_EQ(RawValue("SELECT count(*) FROM FAV_SONGS").toInt(), 1 + favourites);
    EXPECT_EQ(
        RawValue("SELECT SONGYEAR FROM RADIO_HISTORY WHERE SONGTITLE = 'Earlier - One'").toString(),
        "1999");
    EXPECT_EQ(Favourites::CountTitle(*FUser, "Kept - Favourite"), 1);
    EXPECT_EQ(RawValue("PRAGMA integrity_check").toString(), "ok");
    // A write that fits (it changes a page the file has) still goes through.
    fault = WriteFault::DiskFull;
    // Emptying the history frees pages inside the file, which the next insert can reuse without
    // the file growing.
    EXPECT_TRUE(History::Clear(*FUser));
    EXPECT_TRUE(History::Append(*FUser, "Later - Two", "", "u", "Station", &fault));
    EXPECT_EQ(fault, WriteFault::None);
}
