#include "MainWindowFixture.h"
#include "core/config/AppCfg.h"
#include "core/config/DM.h"
#include "core/config/SecretStore.h"
#include "core/config/Settings.h"
#include "core/store/StoreLibrary.h"
#include "core/store/TDMUser.h"
#include "ui/DMMainConfig.h"
#include "ui/ModuleAdapters.h"
#include "ui/frames/FrameHome.h"

#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>

namespace {
TDMOptions OptionsIn(const QString& home) {
    TDMOptions o;
    o.HomePath = home;
    o.HomeOverridden = true;
    o.Secrets = std::make_shared<SodiumFileSecretStore>(home);
    return o;
}

struct StartSeen {
    int UpdateChecks = 0;
    int ProblemBoxes = 0; // "settings cannot be read" boxes
};

// One start the way the program wires it: the real configuration module over home and, with
// withLibrary, the real User.sdb opened by the start sequence.
StartSeen RunOneStart(const QString& home, bool withLibrary = false) {
    AppInit();
    auto checker = std::make_shared<FakeUpdateChecker>();
    TDM dm(OptionsIn(home));
    TSettings settings(&dm);
    TMainServices s;
    s.Config = std::make_shared<TDMMainConfig>(dm, settings);
    if (withLibrary)
        s.CreateUserDb = [&settings]() -> std::unique_ptr<IUserDatabase> {
            return std::make_unique<TUserDbModule>(CreateUserDatabase(settings));
        };
    s.UpdateChecker = checker;
    s.ScreenHeightOverride = 1024;
    TfrmMain w(s);
    bool finished = false;
    QObject::connect(&w, &TfrmMain::StartFinished, [&] { finished = true; });
    w.show();
    EXPECT_TRUE(WaitFor([&] { return finished; }));
    StartSeen seen;
    seen.UpdateChecks = checker->Calls;
    WaitFor([&] { return w.findChild<QMessageBox*>("ConfigProblemBox") != nullptr; }, 1000);
    seen.ProblemBoxes = static_cast<int>(w.findChildren<QMessageBox*>("ConfigProblemBox").size());
    return seen;
}

QString LocalFiles(const QString& home) {
    return QDir(home).filePath("VyrentaFM/LocalFiles");
}

// A listener's library in User.sdb: two categories, three stations.
void FillLibrary(const QString& home) {
    TDMUserOptions o;
    o.localFilesPath = LocalFiles(home);
    ASSERT_TRUE(QDir().mkpath(o.localFilesPath));
    TDMUser db(o);
    db.DataModuleCreate();
    ASSERT_TRUE(db.Connected());
    const auto rock = Store::Categories::Insert(db, "Rock", 10, false);
    ASSERT_TRUE(rock && Store::Categories::Insert(db, "Jazz", 20, false));
    QList<Store::StationRow> rows;
    for (const char* name : {"A", "B", "C"}) {
        Store::StationRow r;
        r.name = name;
        r.uuid = QString("uuid-") + name;
        r.categoryId = *rock;
        r.active = true;
        rows << r;
    }
    ASSERT_TRUE(Store::Stations::InsertMany(db, rows));
}

// Categories plus stations in a User.sdb file.
qint64 LibraryRows(const QString& localFiles) {
    TDMUserOptions o;
    o.localFilesPath = localFiles;
    TDMUser db(o);
    db.DataModuleCreate();
    const auto rows = db.ReadValue("count", "SELECT (SELECT count(*) FROM CATEGORIES) + "
                                            "(SELECT count(*) FROM STATIONS)");
    return rows ? rows->toLongLong() : -1;
}

} // namespace

// The library is emptied only at the first start of a new installation, and copied into the
// backup folder first. An app.ini that is there but cannot be read is no new installation:
// the library stays, the listener is told once per start, the file is left alone.
TEST(RealConfig, OnlyANewInstallationEmptiesTheLibraryAndOnlyAfterABackup) {
    struct Case {
        const char* name;
        bool appIniIsAFolder;
        qint64 rowsAfter;
        int backups;
        int problemBoxes;
    } const cases[] = {
        {"app.ini replaced by a folder", true, 5, 0, 1},
        {"no app.ini: a new installation", false, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        FillLibrary(home.path());
        const QString appIni = QDir(LocalFiles(home.path())).filePath("app.ini");
        if (c.appIniIsAFolder) {
            ASSERT_TRUE(QDir().mkpath(appIni + "/keep"));
        }
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            EXPECT_EQ(RunOneStart(home.path(), true).ProblemBoxes, c.problemBoxes);
            EXPECT_EQ(LibraryRows(LocalFiles(home.path())), c.rowsAfter);
        }
        const QDir backup(QDir(home.path()).filePath("VyrentaFM/Backup"));
        const QStringList copies = backup.entryList({"User-*.sdb"}, QDir::Files);
        ASSERT_EQ(copies.size(), c.backups);
        for (const QString& copy : copies) {
            const QString folder = backup.filePath("open-" + copy);
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_TRUE(QFile::copy(backup.filePath(copy), folder + "/User.sdb"));
            EXPECT_EQ(LibraryRows(folder), 5) << "the backup holds the whole library";
        }
        EXPECT_EQ(QFileInfo(appIni).isDir(), c.appIniIsAFolder);
        if (c.appIniIsAFolder) {
            EXPECT_TRUE(QDir(appIni + "/keep").exists());
        }
    }
}

// A new installation has no app.ini: the last check counts as ten days old, so the first start
// checks for updates first and consumes InitialStart. Without a wizard screen the next start
// goes on to the radio and keeps WizardShown unused, so the wizard still comes once it exists.
TEST(RealConfig, FreshInstallationThenSecondStart) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    EXPECT_EQ(RunOneStart(home.path()).UpdateChecks, 1);
    EXPECT_FALSE(AppCfg().InitialStart);
    EXPECT_FALSE(AppCfg().WizardShown);
    EXPECT_EQ(UserCfg().Metric_TotalStarts, 1);

    RunOneStart(home.path());
    EXPECT_FALSE(AppCfg().InitialStart) << "read back from app.ini";
    EXPECT_FALSE(AppCfg().WizardShown);
}
