// What the configuration module does when app.ini, the secret store or the listener's own
// edits are not what it expects: nothing the listener has is lost.
#include "DMFixture.h"
#include "core/config/IniFile.h"
#include "core/log/VyrDebug.h"

#include <QFileInfo>
#include <condition_variable>
#include <mutex>
#include <sys/stat.h>

namespace {

// A secret store that takes nothing: a locked or broken keychain with no file to fall back on.
class RefusingSecretStore : public SecretStore {
public:
    Result Read(const QString&, QString* secret) override {
        secret->clear();
        return Result::NotFound;
    }
    Result Write(const QString&, const QString&) override {
        ++Writes;
        return Result::Failed;
    }
    Result Remove(const QString&) override { return Result::Failed; }
    QString StoreName() const override { return QStringLiteral("refusing store"); }
    int Writes = 0;
};

// A keychain that answers a read only when the test releases it (or after a long wait, so a
// module that waits for it is caught rather than hanging the test).
class BlockingSecretStore : public SecretStore {
public:
    Result Read(const QString&, QString* secret) override {
        std::unique_lock<std::mutex> lock(FMutex);
        FReleasedCv.wait_for(lock, std::chrono::seconds(20), [this] { return FReleased; });
        FAnswered = true;
        *secret = QStringLiteral("from-the-keychain");
        return Result::Ok;
    }
    Result Write(const QString&, const QString&) override { return Result::Ok; }
    Result Remove(const QString&) override { return Result::Ok; }
    QString StoreName() const override { return QStringLiteral("blocking store"); }

    void Release() {
        std::lock_guard<std::mutex> lock(FMutex);
        FReleased = true;
        FReleasedCv.notify_all();
    }
    bool Answered() {
        std::lock_guard<std::mutex> lock(FMutex);
        return FAnswered;
    }

private:
    std::mutex FMutex;
    std::condition_variable FReleasedCv;
    bool FReleased = false;
    bool FAnswered = false;
};

} // namespace

class DMSafety : public DMFixture {};

TEST_F(DMSafety, RecordsWhetherAppIniWasReadAbsentOrUnreadable) {
    {
        const auto dm = CreateDM();
        EXPECT_EQ(dm->CfgFileState(), TCfgFileState::Absent);
        EXPECT_TRUE(dm->CfgProblemText().isEmpty());
    }
    AppInit();
    {
        const auto dm = CreateDM(); // the first start wrote app.ini
        EXPECT_EQ(dm->CfgFileState(), TCfgFileState::Read);
        EXPECT_TRUE(dm->CfgProblemText().isEmpty());
    }
    ASSERT_TRUE(QFile::remove(LocalFile("app.ini")));
    ASSERT_TRUE(QDir().mkpath(LocalFile("app.ini")));
    AppInit();
    const auto dm = CreateDM();
    EXPECT_EQ(dm->CfgFileState(), TCfgFileState::Unreadable);
    EXPECT_TRUE(AppCfg().InitialStart) << "defaults for this run";
    EXPECT_TRUE(dm->CfgProblemText().contains(QDir::toNativeSeparators(LocalFile("app.ini"))));
}

TEST_F(DMSafety, UnreadableAppIniRefusesEveryWriteAndLogsItOnce) {
    ASSERT_TRUE(QDir().mkpath(LocalFile("app.ini/keep")));
    VyrDebug::ResetForTests();
    VyrDebug::SetLiveListOn(true);
    VyrDebug::EnableDebugSystem();
    VyrDebug::ClearLiveList();
    {
        const auto dm = CreateDM();
        EXPECT_FALSE(dm->SaveCfg());
        EXPECT_FALSE(dm->SaveCfg());
        EXPECT_FALSE(dm->SaveUserSettings());
        EXPECT_FALSE(dm->SaveAdUserCfg());
    }
    const QStringList live = VyrDebug::LiveListCopy();
    EXPECT_EQ(live.filter("not writing").size(), 1) << live.join('\n').toStdString();
    VyrDebug::ResetForTests();
    EXPECT_TRUE(QDir(LocalFile("app.ini/keep")).exists());
}

TEST_F(DMSafety, RefusingKeychainKeepsTheClearPasswordInAppIni) {
    const QByteArray old("[User]\nInstID=abc\nInstDate=2024-01-01 00:00:00\nAccount=bob\n"
                         "Password=legacy-secret\n");
    WriteLocal("app.ini", old);
    auto refusing = std::make_shared<RefusingSecretStore>();
    TDMOptions options = Options();
    options.Secrets = refusing;
    {
        TDM dm(options);
        EXPECT_EQ(UserCfg().Password, "legacy-secret");
        EXPECT_TRUE(dm.SaveCfg()); // the other keys are saved; the password stays
        EXPECT_GE(refusing->Writes, 2);
    }
    EXPECT_TRUE(ReadLocal("app.ini").contains("Password=legacy-secret"));
    AppInit();
    {
        TDM dm(options);
        EXPECT_EQ(UserCfg().Password, "legacy-secret") << "still there at the next start";
    }
    AppInit();
    const auto dm = CreateDM(); // a store that takes it: now it leaves the file
    EXPECT_EQ(UserCfg().Password, "legacy-secret");
    EXPECT_FALSE(ReadLocal("app.ini").contains("legacy-secret"));
    QString stored;
    EXPECT_EQ(FSecrets->Read("Password", &stored), SecretStore::Result::Ok);
    EXPECT_EQ(stored, "legacy-secret");
}

TEST_F(DMSafety, Latin1LinesTheProgramDoesNotChangeSurviveASave) {
    const QByteArray comment("; Caf\xE9 Cr\xE8me \x96 hand-written\n");
    const QByteArray unknown("Favourite=Caf\xE9 del Mar\n");
    const QByteArray custom("[Custom]\nNote=\xC0 bient\xF4t\n");
    WriteLocal("app.ini",
               comment + "[User]\nInstID=abc\nInstDate=2024-01-01 00:00:00\n" + unknown + custom);
    const auto dm = CreateDM();
    UserCfg().Metric_TotalStarts = 5;
    ASSERT_TRUE(dm->SaveCfg());
    ASSERT_TRUE(dm->SaveAdUserCfg());
    const QByteArray saved = ReadLocal("app.ini");
    EXPECT_TRUE(saved.startsWith(comment));
    EXPECT_TRUE(saved.contains(unknown));
    EXPECT_TRUE(saved.contains(custom));
    EXPECT_TRUE(saved.contains("TotalStarts=5"));
}

TEST_F(DMSafety, CreatingTheModuleDoesNotWaitForTheKeychain) {
    WriteLocal("app.ini", "[User]\nInstID=abc\nInstDate=2024-01-01 00:00:00\nAccount=bob\n");
    auto blocking = std::make_shared<BlockingSecretStore>();
    TDMOptions options = Options();
    options.Secrets = blocking;
    TDM dm(options);
    EXPECT_FALSE(blocking->Answered()) << "the module was created before the keychain answered";
    EXPECT_EQ(UserCfg().Account, "bob");
    blocking->Release();
    ASSERT_TRUE(dm.WaitForPassword(30000));
    QMutexLocker locker(&CfgLock());
    EXPECT_EQ(UserCfg().Password, "from-the-keychain");
}

// Without an account there is no password to use: the start never asks the keychain, which
// on a desktop would load its libraries and may even prompt the listener.
TEST_F(DMSafety, WithoutAnAccountTheKeychainIsNeverAsked) {
    WriteLocal("app.ini", "[User]\nInstID=abc\nInstDate=2024-01-01 00:00:00\n");
    auto store = std::make_shared<BlockingSecretStore>();
    store->Release();
    TDMOptions options = Options();
    options.Secrets = store;
    TDM dm(options);
    ASSERT_TRUE(dm.WaitForPassword(30000));
    EXPECT_FALSE(store->Answered());
    QMutexLocker locker(&CfgLock());
    EXPECT_TRUE(UserCfg().Password.isEmpty());
}

// A pipe named app.ini would block the start on its read, and a huge file is no settings file:
// both are unreadable settings, reported, and never written over.
TEST_F(DMSafety, APipeOrAHugeFileAsAppIniIsUnreadableWithoutBlocking) {
    struct Case {
        const char* name;
        std::function<bool(const QString&)> make;
    } cases[] = {
        {"pipe", [](const QString& path) { return ::mkfifo(QFile::encodeName(path), 0600) == 0; }},
        {"huge",
         [](const QString& path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.resize(TIniFile::cMaxFileBytes + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(LocalFile("app.ini"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(LocalFile("app.ini")).path()));
        ASSERT_TRUE(c.make(LocalFile("app.ini")));
        AppInit();
        const auto dm = CreateDM();
        EXPECT_EQ(dm->CfgFileState(), TCfgFileState::Unreadable);
        EXPECT_FALSE(dm->CfgProblemText().isEmpty());
        EXPECT_FALSE(dm->SaveCfg());
    }
    EXPECT_EQ(QFileInfo(LocalFile("app.ini")).size(), TIniFile::cMaxFileBytes + 1);
}
