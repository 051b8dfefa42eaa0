/*
 * Feeds zip archives to the data installer and checks that one is installed whole or not at all.
 * The DataArchive tests call InstallDataFiles on folders below one temporary root and compare a
 * listing of that root from before and after the call. DataArchiveAtStart instead leaves an
 * archive in the user folder and lets the creation of the configuration module find it. An archive
 * that was found ends in the backup folder, whether it was installed or refused, so the next start
 * does not meet it again.
 */
#include "core/util/DataArchive.h"

#include "../config/DMFixture.h"
#include "ZipWriter.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using Kind = ZipEntry::Kind;

// A user folder with its data folder, and a folder beside it that no entry may reach.
class DataArchive : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        Paths.UserPath = Root.filePath("VyrentaFM");
        Paths.DataFolder = "Data";
        Paths.BackupPath = Paths.UserPath + "/Backup";
        Paths.StagingPath = Paths.UserPath + "/Tmp";
        // The data, outside and staging folders exist before the first listing, so anything left
        // in them later shows as a difference. The backup folder is not made here: putting an
        // archive aside has to create it, which is why Tree leaves it out.
        ASSERT_TRUE(QDir().mkpath(Paths.UserPath + "/Data/Files"));
        ASSERT_TRUE(QDir().mkpath(Root.filePath("outside")));
        ASSERT_TRUE(QDir().mkpath(Paths.StagingPath));
    }

    QString Archive() const { return Paths.UserPath + "/app_data.zip"; }
    QString Backup() const { return Paths.BackupPath + "/app_data.zip"; }

    // Every file, folder and link below the root, the archive itself and its backup aside.
    QSet<QString> Tree() const {
        QSet<QString> tree;
        // Hidden and System matter: without System, Qt leaves out links whose target is missing,
        // and a stray link could go unnoticed. Links are listed but not followed.
        QDirIterator it(Root.path(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Only these exact paths are skipped, so any other file written into the backup folder
            // still counts as a change.
            if (path != Archive() && path != Backup() && path != Paths.BackupPath)
                tree << QDir(Root.path()).relativeFilePath(path);
        }
        return tree;
    }

    QTemporaryDir Root;
    Backend::TDataArchivePaths Paths;
};

// One harmless entry first, so a refusal that came late shows as a half installation.
std::vector<ZipEntry> AfterAGoodEntry(std::vector<ZipEntry> hostile) {
    // The case "a name twice" also relies on this entry, as its own one repeats the name
    // Data/Files/first.txt.
    hostile.insert(hostile.begin(), ZipEntry{"Data/Files/first.txt", "first"});
    return hostile;
}

TEST_F(DataArchive, AHostileArchiveInstallsNothingAndIsPutAside) {
    // Names in the archive are bytes, so the path is encoded the way the file system wants it.
    const QByteArray outside = QFile::encodeName(Root.filePath("outside"));
    std::vector<ZipEntry> manyEntries;
    for (int i = 0; i < 100000; ++i)
        manyEntries.push_back({"Data/Files/n" + QByteArray::number(i), "x"});
    // The reason is a piece of the refusal text, so an archive refused for some other cause fails
    // its case. "Data/../../outside/evil.txt" begins with the allowed folder, yet seen from the
    // user folder it climbs to the root and lands in outside. The link case first plants a link
    // and then writes through it. The bomb unpacks to 65536 * 320 = 20,971,520 zero bytes, which
    // shrink to very little.
    struct {
        const char* what;
        std::vector<ZipEntry> entries;
        const char* reason;
    } const cases[] = {
        {"climbs with ..", AfterAGoodEntry({{"Data/../../outside/evil.txt", "evil"}}), "\"..\""},
        {"starts with ..", AfterAGoodEntry({{"../outside/evil.txt", "evil"}}), "\"..\""},
        {"absolute path", AfterAGoodEntry({{outside + "/abs.txt", "evil"}}), "absolute"},
        {"symlink out",
         AfterAGoodEntry(
             {{"Data/Files/link", outside, Kind::Symlink}, {"Data/Files/link/evil.txt", "evil"}}),
         "link"},
        {"symlink inside", AfterAGoodEntry({{"Data/Files/link", "first.txt", Kind::Symlink}}),
         "link"},
        {"outside the data folder", AfterAGoodEntry({{"LocalFiles/app.ini", "[User]"}}),
         "outside the data folder"},
        {"a name twice", AfterAGoodEntry({{"Data/Files/first.txt", "second"}}), "twice"},
        {"100,000 entries", manyEntries, "entries"},
        {"zip bomb",
         AfterAGoodEntry({{"Data/Files/bomb.bin", QByteArray(65536, '\0'), Kind::File, 320}}),
         "compressed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteZip(Archive(), c.entries));
        // Taken after the archive is written and again for each case, so leftovers of one case are
        // not blamed on the next.
        const QSet<QString> before = Tree();
        QString refusal;
        EXPECT_FALSE(Backend::InstallDataFiles(Paths, {}, &refusal));
        EXPECT_TRUE(refusal.contains(QLatin1String(c.reason))) << refusal.toStdString();
        EXPECT_EQ(Tree(), before);
        // From the second case on, the backup of the case before is already there, so putting an
        // archive aside must also work over an existing backup.
        EXPECT_FALSE(QFileInfo::exists(Archive()));
        EXPECT_TRUE(QFileInfo(Backup()).isFile());
    }
}

TEST_F(DataArchive, ANonArchiveIsPutAsideToo) {
    QFile file(Archive());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes of an error page under the archive's name: a file that cannot be read as a zip
    // must leave the folder just like a refused one.
    file.write("<html>not found</html>");
    file.close();
    const QSet<QString> before = Tree();
    EXPECT_FALSE(Backend::InstallDataFiles(Paths));
    EXPECT_EQ(Tree(), before);
    EXPECT_TRUE(QFileInfo(Backup()).isFile());
}

TEST_F(DataArchive, NoArchiveNothingHappens) {
    const QSet<QString> before = Tree();
    // False means that nothing was installed; it does not by itself tell a refusal from a missing
    // archive.
    EXPECT_FALSE(Backend::InstallDataFiles(Paths));
    EXPECT_EQ(Tree(), before);
}

class DataArchiveAtStart : public DMFixture {};

// The configuration module installs a waiting archive when it is created, once.
TEST_F(DataArchiveAtStart, AGoodArchiveInstallsOnceAndMovesToTheBackup) {
    const QString user = FDir.filePath("VyrentaFM");
    ASSERT_TRUE(QDir().mkpath(user));
    // Images has no folder entry of its own, so the installer must create missing parent folders.
    // Its name starts with "./", which has to be accepted as a path inside the data folder.
    ASSERT_TRUE(
        WriteZip(user + "/app_data.zip", {{"Data/Files/Hint/", {}, Kind::Folder},
                                          {"Data/Files/Hint/santa.json", R"({"v":1})"},
                                          {"./Data/Images/cover.png", QByteArray(100000, 'p')}}));
    auto dm = CreateDM();
    auto read = [&](const QString& rel) {
        QFile f(user + "/" + rel);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    EXPECT_EQ(read("Data/Files/Hint/santa.json"), R"({"v":1})");
    EXPECT_EQ(read("Data/Images/cover.png"), QByteArray(100000, 'p'));
    EXPECT_FALSE(QFileInfo::exists(user + "/app_data.zip"));
    EXPECT_TRUE(QFileInfo(dm->BackupPath + "/app_data.zip").isFile());

    // The edit tells the two starts apart: a second installation would bring the archive's text
    // back.
    QFile changed(user + "/Data/Files/Hint/santa.json");
    ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
    changed.write("changed since");
    changed.close();
    // The first module is destroyed before the second is created, as in a real restart, so the two
    // never work on the folder together.
    dm.reset();
    dm = CreateDM();
    EXPECT_EQ(read("Data/Files/Hint/santa.json"), "changed since");
    EXPECT_TRUE(QFileInfo(dm->BackupPath + "/app_data.zip").isFile());
}

} // namespace
