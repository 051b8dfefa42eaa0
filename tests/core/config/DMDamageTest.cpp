// What a crash or a power loss can leave of app.ini, and what the files of the data folder
// show to other users of the machine.
#include "DMFixture.h"
#include "core/config/IniFile.h"
#include "core/log/VyrDebug.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <sys/stat.h>

namespace {

// Hands the parent's data folder to the child process. In a normal run it is unset, and the save
// loop skips itself.
constexpr const char* kSaveLoopHome = "VYRENTA_TEST_SAVE_LOOP_HOME";

// The mask drops the file type and keeps the permission bits. A path that cannot be read gives 0,
// which matches none of the modes expected here, so a missing file fails the check.
mode_t ModeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Sets the umask for one test: files are born the way a usual desktop session makes them.
class UmaskScope {
public:
    // umask() returns the previous mask as it sets the new one, and that value is kept for the
    // destructor.
    explicit UmaskScope(mode_t mask) : FOld(::umask(mask)) {}
    // The mask belongs to the whole process. Left in place, it would change the modes of files
    // made by later tests.
    ~UmaskScope() { ::umask(FOld); }

private:
    mode_t FOld;
};

} // namespace

// A class of its own, not an alias, gives the suite the name DMDamage, which the kill test repeats
// in its --gtest_filter.
class DMDamage : public DMFixture {};

TEST_F(DMDamage, ADamagedAppIniIsNoNewInstallationAndStaysAsItIs) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"empty", QByteArray(), "it is empty"},
        {"blank lines", QByteArray("\r\n  \n\n"), "it is empty"},
        {"zero-filled", QByteArray(4096, '\0'), "it holds binary data"},
        {"cut off in zeros", QByteArray("[User]\nInitialStart=0\n") + QByteArray(512, '\0'),
         "it holds binary data"},
        {"garbage", QByteArray("\x8f\x13\xfe{ not a settings file }\x01\x02"),
         "it has no [User] section"},
        {"no [User]", QByteArray("[Ad]\nCountInter=3\n[Metric]\nTotalStarts=9\n"),
         "it has no [User] section"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are global and outlive each TDM, so they are set up afresh before each
        // case. Otherwise values from one case could pass for the next one's.
        AppInit();
        WriteLocal("app.ini", c.bytes);
        const auto dm = CreateDM();
        EXPECT_EQ(dm->CfgFileState(), TCfgFileState::Unreadable);
        const QString problem = dm->CfgProblemText();
        EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(LocalFile("app.ini"))));
        EXPECT_TRUE(problem.contains(QString("is damaged (%1)").arg(c.reason)))
            << problem.toStdString();
        // The last case makes this count: its file is readable text with TotalStarts=9, yet the 9
        // must not be taken over.
        EXPECT_EQ(UserCfg().Metric_TotalStarts, 0) << "nothing of the file is taken";
        // Both ways of saving must refuse. A save would put defaults over bytes from which the
        // listener might still recover something.
        EXPECT_FALSE(dm->SaveCfg());
        EXPECT_FALSE(dm->SaveAdUserCfg());
        EXPECT_EQ(ReadLocal("app.ini"), c.bytes);
    }
}

TEST_F(DMDamage, OnlyAMissingAppIniIsANewInstallation) {
    {
        const auto dm = CreateDM();
        EXPECT_TRUE(AppCfg().InitialStart);
    }
    // A file that lost the key (cut short after [User]) belongs to an installation.
    WriteLocal("app.ini", "[User]\nInstID=abc\nWizardShown=1\n");
    // Clears the InitialStart that the first TDM left true in the global settings, so the false
    // below comes from this file.
    AppInit();
    const auto dm = CreateDM();
    EXPECT_EQ(dm->CfgFileState(), TCfgFileState::Read);
    EXPECT_FALSE(AppCfg().InitialStart);
    EXPECT_EQ(AppCfg().InstID, "abc");
}

// Not a test of its own: the save loop that SavesSurviveAKillAtAnyMoment runs in a child.
TEST_F(DMDamage, SaveLoopForTheKillTest) {
    const QString home = qEnvironmentVariable(kSaveLoopHome);
    if (home.isEmpty())
        GTEST_SKIP() << "runs only as the child of the kill test";
    // The child has a temporary folder of its own from the fixture. Both the home path and the
    // secret store are pointed at the parent's folder instead, so that its saves land where the
    // parent looks.
    TDMOptions options = Options();
    options.HomePath = home;
    options.Secrets = std::make_shared<SodiumFileSecretStore>(home + "/VyrentaFM");
    TDM dm(options);
    std::fputs("saving\n", stdout);
    // Output to a pipe is buffered, and the loop below never ends, so without the flush the line
    // would not leave the process.
    std::fflush(stdout);
    for (;;) {
        ++UserCfg().Metric_TotalStarts;
        // The value grows with the counter and falls back: 499 letters at a count of 499, none at
        // 500. The saved file thus keeps changing its length.
        UserCfg().Metric_FirstTags = QString(UserCfg().Metric_TotalStarts % 500, u'x');
        dm.SaveCfg();
    }
}

TEST_F(DMDamage, SavesSurviveAKillAtAnyMoment) {
    WriteLocal("app.ini", "[User]\nInitialStart=0\nWizardShown=1\nInstID=kept-id\n");
    // A fixed seed gives the same series of delays in each run, though where in a save the kill
    // lands still depends on the machine.
    QRandomGenerator random(20240718);
    // The rounds share one folder, so each child starts from what the previous kill left behind,
    // and InstID has to last through all twelve.
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kSaveLoopHome, FDir.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=DMDamage.SaveLoopForTheKillTest"});
        ASSERT_TRUE(child.waitForStarted(10000));
        ASSERT_TRUE(child.waitForReadyRead(60000)) << "the child never began saving";
        // The upper bound is excluded: the pause is 2 to 119 ms.
        QThread::msleep(random.bounded(2, 120));
        child.kill(); // SIGKILL: no handler, no flush, no clean-up
        // The file is read only once the child is gone, so nothing can write to it during the
        // checks.
        ASSERT_TRUE(child.waitForFinished(10000));

        const QByteArray bytes = ReadLocal("app.ini");
        TIniFile ini;
        // The raw bytes are checked before CreateDM, because a TDM may write app.ini while
        // starting and so hide what the kill left.
        ini.LoadFromBytes(bytes);
        EXPECT_TRUE(bytes.endsWith('\n')) << "cut off: " << bytes.right(40).toStdString();
        EXPECT_EQ(ini.ReadString("User", "InstID", {}), "kept-id");
        EXPECT_TRUE(ini.ValueExists("Metric", "TotalPlays")) << "the last key of a save";
        AppInit();
        const auto dm = CreateDM();
        EXPECT_EQ(dm->CfgFileState(), TCfgFileState::Read);
        EXPECT_FALSE(AppCfg().InitialStart);
    }
}

TEST_F(DMDamage, TheDataFolderAndItsSecretBearingFilesAreTheListenersAlone) {
    // With this mask new files come out as 0644 and new folders as 0755, the open state the test
    // starts from.
    const UmaskScope umask(022);
    // What an older version left: everything readable by every user of the machine.
    const QString user = FDir.filePath("VyrentaFM");
    for (const char* name :
         {"LocalFiles/app.ini", "LocalFiles/app_update.ini", "LocalFiles/User.sdb",
          "Log/VyrentaFM_old.log", "Backup/User-20240101-000000.sdb"}) {
        const QString path = user + "/" + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Only app.ini needs real content: with a damaged one SaveCfg would refuse. app_update.ini
        // does not end in "app.ini" and gets the filler.
        file.write(path.endsWith("app.ini") ? "[User]\nInitialStart=0\n" : "x");
    }
    // Confirms the open modes first. If the files were private already, the 0600 and 0700 below
    // would prove nothing.
    ASSERT_EQ(ModeOf(user + "/LocalFiles/app.ini"), 0644u);
    ASSERT_EQ(ModeOf(user), 0755u);

    const auto dm = CreateDM();
    ASSERT_TRUE(dm->SaveCfg());
    // The empty entry is the data folder itself.
    for (const char* folder : {"", "/LocalFiles", "/Log", "/Backup"})
        EXPECT_EQ(ModeOf(user + folder), 0700u) << folder;
    for (const char* name :
         {"/LocalFiles/app.ini", "/LocalFiles/app_update.ini", "/LocalFiles/User.sdb",
          "/Log/VyrentaFM_old.log", "/Backup/User-20240101-000000.sdb"})
        EXPECT_EQ(ModeOf(user + name), 0600u) << name;
}

TEST_F(DMDamage, ANewDataFolderAndItsFilesAreBornPrivate) {
    const UmaskScope umask(022);
    // The log settings are static, so they are reset before and after, and logging is on before
    // the TDM creates the data folder. The file name is fetched ahead of the second reset.
    VyrDebug::ResetForTests();
    VyrDebug::SetFileOutput(true);
    VyrDebug::SetLogFolder(FDir.filePath("VyrentaFM/Log"));
    VyrDebug::EnableDebugSystem();
    const auto dm = CreateDM(); // writes app.ini at once (a new identity)
    const QString log = VyrDebug::LogFileName();
    VyrDebug::ResetForTests();
    EXPECT_EQ(ModeOf(FDir.filePath("VyrentaFM")), 0700u);
    EXPECT_EQ(ModeOf(LocalFile("app.ini")), 0600u);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(ModeOf(log), 0600u);
}
