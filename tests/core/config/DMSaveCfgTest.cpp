/*
 * Takes the configuration module through whole cycles of save and restart on real folders, then
 * checks both the settings that come back and the exact text of app.ini. AppCfg and UserCfg are
 * shared by the whole process, so a restart is played by ending the module's scope, calling
 * AppInit and creating a new module; values left in memory would otherwise hide a failed save.
 * Passwords take their own path through a secret store, which outlives the module so that the next
 * start can read them back. Other tests make a save fail, or move the folders, and check what is
 * left on disk.
 */
#include "DMFixture.h"
#include "core/config/DataDir.h"
#include "core/config/IniFile.h"
#include "core/log/VyrDebug.h"

using VyrUtil::DateTimeToText;

using DMSaveCfg = DMFixture;

TEST_F(DMSaveCfg, SavedValuesReadBackAndOtherLinesStay) {
    // The input mixes keys the program uses with a comment, a key and a section that are strange
    // to it, so one save shows how each kind of line is treated.
    WriteLocal("app.ini", "; hand-written note\n[User]\nInstID=abc\nInstDate=2024-01-01 00:00:00\n"
                          "Mine=keep\n[System]\nBetaCacheCleared2=1\n[Plugin]\nx=1\n");
    {
        const auto dm = CreateDM();
        TAppCfg& a = AppCfg();
        TUserCfg& u = UserCfg();
        a.InitialStart = false;
        a.WizardShown = true;
        a.SleepTimer = 45;
        a.LastStopBySaveState = true;
        a.LastUpdateCheck = QDateTime(QDate(2024, 7, 18), QTime(9, 5, 3));
        u.HintXMAS_Shown = true;
        u.HintXMAS_ShownDate = QDateTime::currentDateTime();
        u.Metric_TotalPlays = 7;
        u.Metric_FirstTags = "rock,pop";
        u.CountryCode = "IT";
        u.SongNotifications = false;
        u.KeepPlayingInTray = true;
        u.CheckStationHealth = false;
        ASSERT_TRUE(dm->SaveCfg());
        // This save works on the file that SaveCfg has just written, so it must also leave the
        // keys of that first save in place.
        ASSERT_TRUE(dm->SaveUserSettings());
    }
    // Without this reset the checks below could pass on the values set above, with nothing read
    // from the file.
    AppInit();
    const auto dm = CreateDM();
    EXPECT_FALSE(AppCfg().InitialStart);
    EXPECT_TRUE(AppCfg().WizardShown);
    EXPECT_EQ(AppCfg().InstID, "abc");
    EXPECT_EQ(AppCfg().SleepTimer, 45);
    EXPECT_TRUE(AppCfg().LastStopBySaveState);
    // Month, hour, minute and second have one digit each, so the text also shows that they are
    // padded with zeros and that seconds are kept.
    EXPECT_EQ(DateTimeToText(AppCfg().LastUpdateCheck), "2024-07-18 09:05:03");
    EXPECT_TRUE(UserCfg().HintXMAS_Shown);
    EXPECT_EQ(UserCfg().Metric_TotalPlays, 7);
    EXPECT_EQ(UserCfg().Metric_FirstTags, "rock,pop");
    EXPECT_EQ(UserCfg().CountryCode, "IT");
    EXPECT_FALSE(UserCfg().SongNotifications);
    EXPECT_TRUE(UserCfg().KeepPlayingInTray);
    EXPECT_FALSE(UserCfg().CheckStationHealth);
    const QByteArray text = ReadLocal("app.ini");
    // The section header must still follow the note directly: new keys may not be put above the
    // section they belong to.
    EXPECT_TRUE(text.startsWith("; hand-written note\n[User]\n"));
    EXPECT_TRUE(text.contains("Mine=keep\n"));
    EXPECT_TRUE(text.contains("[Plugin]\nx=1\n"));
    EXPECT_TRUE(text.contains("HintXmasShown=1\n"));
    // Unlike Mine and [Plugin], this key from the input must be gone after the saves and the
    // restart.
    EXPECT_FALSE(text.contains("BetaCacheCleared2"));
}

// The counters are handed over through SetAdCounters while AdFreeUntil is set in UserCfg; one call
// of SaveAdUserCfg has to store both.
TEST_F(DMSaveCfg, AdCountersRoundTrip) {
    {
        const auto dm = CreateDM();
        TAdCounters ad;
        ad.FDateLastInter = QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6));
        ad.cAdInter24 = 2;
        ad.cAdRadioStarts = 9;
        ad.cAdFeatureClick = 1;
        dm->SetAdCounters(ad);
        UserCfg().AdFreeUntil = QDateTime(QDate(2031, 1, 1), QTime(0, 0));
        ASSERT_TRUE(dm->SaveAdUserCfg());
    }
    AppInit();
    const auto dm = CreateDM();
    const TAdCounters ad = dm->AdCounters();
    EXPECT_EQ(DateTimeToText(ad.FDateLastInter), "2024-02-03 04:05:06");
    EXPECT_EQ(ad.cAdInter24, 2);
    EXPECT_EQ(ad.cAdRadioStarts, 9);
    EXPECT_EQ(ad.cAdFeatureClick, 1);
    EXPECT_EQ(DateTimeToText(UserCfg().AdFreeUntil), "2031-01-01 00:00:00");
    EXPECT_TRUE(TIniFile(LocalFile("app.ini")).ValueExists("Ad", "Date"));
}

TEST_F(DMSaveCfg, FailedSaveKeepsTheOldFile) {
    const auto dm = CreateDM();
    // Creating the module has already written a first app.ini, so there is old content to lose.
    // Were it empty, the comparison below would prove nothing.
    const QByteArray before = ReadLocal("app.ini");
    ASSERT_FALSE(before.isEmpty());
    AppCfg().SleepTimer = 5;
    bool reached = false;
    // The comma expression notes that the hook ran and then returns false, which makes the save
    // fail at its commit step.
    dm->SaveCommitHook = [&] { return reached = true, false; };
    EXPECT_FALSE(dm->SaveCfg());
    EXPECT_TRUE(reached);
    EXPECT_FALSE(dm->Err.isEmpty());
    EXPECT_EQ(ReadLocal("app.ini"), before);
    // The file still holds 60 and not the 5 set in memory. The fallback of 0 shows that 60 was
    // really read and is not a default.
    EXPECT_EQ(TIniFile(LocalFile("app.ini")).ReadInteger("User", "SleepTimer", 0), 60);
    // The failed save must not leave a temporary file beside app.ini.
    EXPECT_EQ(QDir(FDir.filePath("VyrentaFM/LocalFiles")).entryList(QDir::Files),
              QStringList({"app.ini"}));
}

TEST_F(DMSaveCfg, PasswordNeverReachesTheFileOrTheLog) {
    const QString password = "Tr0ub4dor&3-unique";
    // The log is shared by the process: it is reset first, and the list is emptied after logging
    // is on, so that the lines checked below come from this test.
    VyrDebug::ResetForTests();
    VyrDebug::SetLiveListOn(true);
    VyrDebug::EnableDebugSystem();
    VyrDebug::ClearLiveList();
    {
        const auto dm = CreateDM();
        UserCfg().Account = "bob";
        UserCfg().Password = password;
        ASSERT_TRUE(dm->SaveCfg());
        ASSERT_TRUE(dm->SaveAdUserCfg());
        ASSERT_TRUE(dm->SaveUserSettings());
    }
    AppInit();
    const auto dm = CreateDM();
    EXPECT_EQ(UserCfg().Account, "bob");
    // The file has no password, as the next checks show, so this value can only have come from the
    // secret store.
    EXPECT_EQ(UserCfg().Password, password);
    EXPECT_FALSE(ReadLocal("app.ini").contains(password.toUtf8()));
    EXPECT_FALSE(TIniFile(LocalFile("app.ini")).ValueExists("User", "Password"));
    const QStringList live = VyrDebug::LiveListCopy();
    // An empty log would pass the password check without proving anything, so the list must have
    // lines, and one of them must mention SaveCfg.
    EXPECT_FALSE(live.isEmpty());
    EXPECT_FALSE(live.join('\n').contains(password));
    EXPECT_TRUE(live.join('\n').contains("SaveCfg"));
    VyrDebug::ResetForTests();
}

TEST_F(DMSaveCfg, LegacyClearPasswordMovesToTheSecretStore) {
    WriteLocal("app.ini", "[User]\nInstID=abc\nInstDate=2024-01-01 00:00:00\nAccount=bob\n"
                          "Password=legacy-secret\nCountry=Italy\n");
    {
        // No save is called here: creating the module is enough to move the password out of the
        // file and into the store.
        const auto dm = CreateDM();
        EXPECT_EQ(UserCfg().Password, "legacy-secret");
    }
    EXPECT_FALSE(ReadLocal("app.ini").contains("legacy-secret"));
    EXPECT_TRUE(ReadLocal("app.ini").contains("Country=Italy"));
    QString stored;
    EXPECT_EQ(FSecrets->Read("Password", &stored), SecretStore::Result::Ok);
    EXPECT_EQ(stored, "legacy-secret");
    // From here on the clear text is gone from app.ini, so the second start depends on the store
    // alone.
    AppInit();
    const auto dm = CreateDM();
    EXPECT_EQ(UserCfg().Password, "legacy-secret");
}

// An empty password is stored as no entry at all: after p1 is saved and then cleared, the store
// must answer NotFound and not Ok with an empty text.
TEST_F(DMSaveCfg, EmptyPasswordRemovesTheStoredOne) {
    const auto dm = CreateDM();
    UserCfg().Password = "p1";
    ASSERT_TRUE(dm->SaveCfg());
    UserCfg().Password.clear();
    ASSERT_TRUE(dm->SaveCfg());
    QString stored;
    EXPECT_EQ(FSecrets->Read("Password", &stored), SecretStore::Result::NotFound);
}

TEST_F(DMSaveCfg, DataDirMovesEveryFolder) {
    struct Case {
        QStringList args;
        // Name of a folder below FDir that is passed in the environment variable; null means that
        // the variable is not set and the folder comes from the arguments.
        const char* env;
    } const cases[] = {{{"app", "--data-dir", FDir.filePath("opt")}, nullptr}, {{"app"}, "env"}};
    for (const Case& c : cases) {
        QProcessEnvironment env;
        if (c.env)
            env.insert("VYRENTA_DATA_DIR", FDir.filePath(c.env));
        TDMOptions options = TDMOptions::FromCommandLine(c.args, env);
        options.Secrets = FSecrets;
        const QString root = FDir.filePath(c.env ? c.env : "opt");
        ASSERT_EQ(options.HomePath, root);
        options.DevelopmentRun = true; // an explicit data folder wins over "Appdata"
        AppInit();
        const TDM dm(options);
        // The log folder can be asked for without a module, and that answer must agree with the
        // one the module works out for itself.
        EXPECT_EQ(TDM::LogPathFor(options), dm.LogPath);
        for (const QString& path :
             {dm.HomePath, dm.UserPath, dm.LocalFilesPath, dm.StyleFile, dm.ImgCachePath,
              dm.ImgSearchCachePath, dm.ImgCoverCachePath, dm.TempPath, dm.BackupPath, dm.LogPath,
              dm.DataPath, dm.DataImagePath, dm.DataFilesPath, dm.DataFilesHintPath,
              dm.LocalIniFilename, dm.LocalUpdFilename, dm.RemoteUpdFilename, dm.DBFilename})
            EXPECT_TRUE(path.startsWith(root)) << path.toStdString();
        // The paths above need only lie below the root, but these folders must also exist on disk
        // once the module is created.
        for (const QString& folder : {dm.LocalFilesPath, dm.LogPath, dm.ImgCoverCachePath,
                                      dm.TempPath, dm.BackupPath, dm.DataFilesPath})
            EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
        EXPECT_TRUE(QFile::exists(root + "/VyrentaFM/LocalFiles/app.ini"));
    }
}

TEST_F(DMSaveCfg, DevelopmentRunKeepsLocalFilesBesideTheExecutable) {
    TDMOptions options = Options();
    // This must be off, because an explicitly chosen data folder takes precedence over the
    // development layout. Only the local files then move to bin/Appdata, while the log stays under
    // VyrentaFM.
    options.HomeOverridden = false;
    options.DevelopmentRun = true;
    const TDM dm(options);
    EXPECT_EQ(dm.LocalFilesPath, FDir.filePath("bin/Appdata"));
    EXPECT_EQ(dm.LogPath, FDir.filePath("VyrentaFM/Log"));
    EXPECT_EQ(dm.ThisPlatform, "Linux");
}

TEST_F(DMSaveCfg, StartEmptiesTheTemporaryFolder) {
    // The left-over file lies one level down, so deleting only the files directly in Tmp would not
    // be enough.
    QDir().mkpath(FDir.filePath("VyrentaFM/Tmp/sub"));
    QFile f(FDir.filePath("VyrentaFM/Tmp/sub/left-over.part"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const auto dm = CreateDM();
    EXPECT_TRUE(QDir(dm->TempPath).exists());
    EXPECT_TRUE(QDir(dm->TempPath).isEmpty());
}

TEST_F(DMSaveCfg, WithoutAKeychainThePasswordGoesToTheEncryptedFile) {
    // Points D-Bus at a socket that does not exist, so no keychain service can be reached. It has
    // to be set before the module is created and chooses its store.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vyrenta-test-bus");
    TDMOptions options = Options();
    options.Secrets.reset(); // the application's own choice of store
    // Bounds the wait for a keychain that does not answer to 1.5 seconds.
    options.KeychainTimeoutMs = 1500;
    {
        TDM dm(options);
        UserCfg().Password = "headless-secret";
        ASSERT_TRUE(dm.SaveCfg());
    }
    EXPECT_FALSE(ReadLocal("app.ini").contains("headless-secret"));
    QString stored;
    // A second store object opened on the same folder, after the module is gone, can find the
    // password only if it was written to disk.
    EXPECT_EQ(SodiumFileSecretStore(FDir.filePath("VyrentaFM")).Read("Password", &stored),
              SecretStore::Result::Ok);
    EXPECT_EQ(stored, "headless-secret");
}

TEST_F(DMSaveCfg, UnreadableFileIsNeverOverwritten) {
    // A folder where app.ini should be stands for a file that exists but cannot be read.
    ASSERT_TRUE(QDir().mkpath(LocalFile("app.ini")));
    // The inner folder is a marker: if a save cleared or replaced app.ini, the last check would
    // find it missing.
    ASSERT_TRUE(QDir().mkpath(LocalFile("app.ini/keep")));
    const auto dm = CreateDM();
    EXPECT_EQ(AppCfg().InstID.size(), 36); // runs on with defaults
    // The error is already set by the start itself, before any save is tried.
    EXPECT_FALSE(dm->Err.isEmpty());
    EXPECT_FALSE(dm->SaveCfg());
    EXPECT_FALSE(dm->SaveAdUserCfg());
    EXPECT_TRUE(QDir(LocalFile("app.ini/keep")).exists());
}
