// The data folder as a crash, a power loss or the listener's own hands leave it, met by the
// application as main builds it.
#include "../core/backend/ZipWriter.h"
#include "AppFixture.h"
#include "core/config/IniFile.h"
#include "core/log/VyrDebug.h"
#include "core/store/StoreLibrary.h"
#include "ui/frames/firstrun/TFrameWelcome.h"
#include "ui/frames/radio/TFrameRadio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>

namespace {

// Gives the tests the files in the data folder to damage, remove or inspect between starts.
// Resetting App ends one run, and Start begins the next on the same folder.
class AppDataFolder : public AppFixture {
protected:
    QString UserFile(const QString& name) const { return Home.filePath("VyrentaFM/" + name); }

    // Replaces the whole file, so an empty array leaves it present but zero bytes long. The
    // LocalFiles folder must already exist, as opening a file does not create it.
    void WriteSettings(const QByteArray& bytes) {
        QFile file(UserFile("LocalFiles/app.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QByteArray ReadSettings() const {
        QFile file(UserFile("LocalFiles/app.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Read from the database in list order, not from the screen, so a library that is shown
    // wrongly and one that is really lost can be told apart.
    QStringList StoredCategories() const {
        QStringList names;
        for (const auto& c : Store::Categories::ByListPos(*Db()))
            names << c.name;
        return names;
    }

    // Waits up to five seconds for the box to exist and gives null if it does not, so callers
    // assert on the result before reading its text.
    QMessageBox* ShownBox(const char* name) const {
        QMessageBox* box = nullptr;
        return QTest::qWaitFor([&] { return (box = Find<QMessageBox>(name)) != nullptr; }, 5000)
                   ? box
                   : nullptr;
    }

    bool WelcomeShown() const {
        auto* welcome = Find<TFrameWelcome>("FrameWelcome");
        return welcome && welcome->isVisible();
    }
};

} // namespace

TEST_F(AppDataFolder, ADamagedSettingsFileKeepsTheLibraryAndIsNamedOnceAndSetAside) {
    // Three kinds of damage: no content, bytes that are no settings at all, and a readable file
    // lacking the section named in the label.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("\x8f\x13\xfe{ not a settings file }\x01\x02\n")},
        {"no [User]", QByteArray("[Ad]\nCountInter=3\n")},
    };
    // Stored once for all cases: each round must leave the library intact for the next.
    StoreLibrary("Mine", "http://127.0.0.1:9/none", 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(c.bytes);
        Start();
        EXPECT_FALSE(WelcomeShown());
        EXPECT_TRUE(Radio()->isVisible());
        QMessageBox* box = ShownBox("ConfigProblemBox");
        ASSERT_TRUE(box);
        EXPECT_EQ(App->Window().findChildren<QMessageBox*>("ConfigProblemBox").size(), 1);
        EXPECT_TRUE(box->text().contains(QDir::toNativeSeparators(UserFile("LocalFiles/app.ini"))))
            << box->text().toStdString();
        EXPECT_EQ(StoredCategories(), QStringList({"Mine"}));
        EXPECT_EQ(LibraryUi().lbCat->count(), 1);
        const QDir backup(UserFile("Backup"));
        const QStringList kept = backup.entryList({"app.ini.damaged-*"});
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(box->text().contains(QDir::toNativeSeparators(backup.filePath(kept.first()))))
            << box->text().toStdString();
        QFile keptFile(backup.filePath(kept.first()));
        ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
        // The copy set aside must hold the damaged file byte for byte, even when it is empty.
        EXPECT_EQ(keptFile.readAll(), c.bytes);
        // Removed so that the next case again finds exactly one copy.
        ASSERT_TRUE(QFile::remove(keptFile.fileName()));
        App.reset();
        // Damaged settings alone must not be taken for a new installation, which would leave a
        // library copy here as the test below expects.
        EXPECT_TRUE(backup.entryList({"User-*.sdb"}).isEmpty());

        // The next start finds whole settings: no message, the library as it was.
        Start();
        EXPECT_FALSE(WelcomeShown());
        EXPECT_TRUE(Radio()->isVisible());
        // The absence of a message cannot be waited for, so it is given a moment to appear before
        // the check.
        QTest::qWait(200);
        EXPECT_EQ(Find<QMessageBox>("ConfigProblemBox"), nullptr);
        EXPECT_EQ(StoredCategories(), QStringList({"Mine"}));
        App.reset();
    }
}

TEST_F(AppDataFolder, ANewInstallationThatFindsALibraryNamesTheCopyItKept) {
    StoreLibrary("Mine", "http://127.0.0.1:9/none", 0);
    // With the settings gone and the library still there, the start counts as a new installation:
    // the welcome screen appears and one copy of the library is kept.
    ASSERT_TRUE(QFile::remove(UserFile("LocalFiles/app.ini")));
    Start();
    EXPECT_TRUE(WelcomeShown());
    const QStringList backups = QDir(UserFile("Backup")).entryList({"User-*.sdb"});
    ASSERT_EQ(backups.size(), 1);
    QMessageBox* box = ShownBox("LibraryBackupBox");
    ASSERT_TRUE(box);
    EXPECT_TRUE(
        box->text().contains(QDir::toNativeSeparators(UserFile("Backup/" + backups.first()))))
        << box->text().toStdString();
}

TEST_F(AppDataFolder, EveryStartIsCountedInTheSettingsFile) {
    StoreLibrary("Mine", "http://127.0.0.1:9/none", 0);
    for (int start = 1; start <= 3; ++start) {
        Start();
        // Ended before the file is read, so the count must have been written by shutdown even on a
        // run that changed nothing. A missing entry reads as 0 and fails.
        App.reset(); // no setting changed, no station played
        EXPECT_EQ(TIniFile(UserFile("LocalFiles/app.ini")).ReadInteger("Metric", "TotalStarts", 0),
                  start);
    }
}

TEST_F(AppDataFolder, WhatTheConfigurationMeetsWhileItIsBuiltReachesTheLogFile) {
    // The entry's path climbs out of the target: "Data" goes one level down, the first ".." back
    // up and the second one above the folder it is unpacked into.
    ASSERT_TRUE(WriteZip(UserFile("app_data.zip"), {{"Data/../../outside/evil.txt", "evil"}}));
    // Clears the log's shared state so that the single refusal counted below can only come from
    // this start; the reset at the end does the same for later tests.
    VyrDebug::ResetForTests();
    qputenv("VYRENTA_LOG_FILE", "1");
    Start();
    qunsetenv("VYRENTA_LOG_FILE");
    const QString refusal = QStringLiteral("archive refused");
    const QStringList live = VyrDebug::LiveListCopy();
    // Exactly one: the message must be neither lost nor repeated in the list, and the file must
    // hold it as well.
    EXPECT_EQ(live.filter(refusal).size(), 1) << live.join('\n').toStdString();
    QFile log(VyrDebug::LogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    EXPECT_TRUE(QDir(UserFile("Log")).exists(QFileInfo(log.fileName()).fileName()));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(refusal)) << text.left(2000).toStdString();
    EXPECT_TRUE(text.contains("TDM - Create"));
    App.reset();
    VyrDebug::ResetForTests();
}
