// The settings lock is held only for reading and writing the records and app.ini: a secret
// store that takes its time never holds up a reader, and writers on several threads all land.
#include "DMFixture.h"
#include "core/config/Settings.h"

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace {

// A keychain that takes a write only when the test releases it (or after a long wait, so a
// module that waits for it is caught rather than hanging the test).
class SlowWritingSecretStore : public SecretStore {
public:
    Result Read(const QString&, QString* secret) override {
        secret->clear();
        return Result::NotFound;
    }
    Result Write(const QString&, const QString&) override {
        std::unique_lock<std::mutex> lock(FMutex);
        FWriting = true;
        FChanged.notify_all();
        FChanged.wait_for(lock, std::chrono::seconds(20), [this] { return FReleased; });
        return Result::Ok;
    }
    Result Remove(const QString&) override { return Result::Ok; }
    QString StoreName() const override { return QStringLiteral("slow store"); }

    bool WaitUntilWriting() {
        std::unique_lock<std::mutex> lock(FMutex);
        return FChanged.wait_for(lock, std::chrono::seconds(20), [this] { return FWriting; });
    }
    void Release() {
        std::lock_guard<std::mutex> lock(FMutex);
        FReleased = true;
        FChanged.notify_all();
    }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FWriting = false;
    bool FReleased = false;
};

} // namespace

class SettingsLock : public DMFixture {};

TEST_F(SettingsLock, SettingsStayReadableWhileTheSecretStoreStoresAPassword) {
    auto store = std::make_shared<SlowWritingSecretStore>();
    TDMOptions options = Options();
    options.Secrets = store;
    TDM dm(options);
    TSettings settings(&dm);
    std::thread login([&] {
        settings.Update([](TAppCfg&, TUserCfg& u) {
            u.Account = QStringLiteral("bob");
            u.Password = QStringLiteral("new-secret");
        });
    });
    ASSERT_TRUE(store->WaitUntilWriting());
    auto read = std::async(std::launch::async, [&] { return settings.User().Account; });
    const bool answered = read.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    store->Release();
    login.join();
    EXPECT_TRUE(answered) << "a reader waited for the secret store";
    EXPECT_EQ(read.get(), QStringLiteral("bob"));
    EXPECT_TRUE(ReadLocal("app.ini").contains("Account=bob"));
    EXPECT_FALSE(ReadLocal("app.ini").contains("new-secret"));
}

// Each thread stores what it changed; none loses the other's value, in memory or in app.ini.
TEST_F(SettingsLock, WritersOnSeveralThreadsAllLandInAppIni) {
    const auto dm = CreateDM();
    TSettings settings(dm.get());
    const QDateTime vacuum = QDateTime::currentDateTime().addDays(-3);
    constexpr int kPlays = 40;
    std::thread player([&] {
        for (int i = 0; i < kPlays; ++i)
            EXPECT_TRUE(settings.CountPlay());
    });
    std::thread compactor([&] {
        for (int i = 0; i < kPlays; ++i)
            EXPECT_TRUE(settings.SetLastVacuum(vacuum.addSecs(i)));
    });
    for (int i = 0; i < kPlays; ++i)
        EXPECT_TRUE(settings.Update([i](TAppCfg& a, TUserCfg&) { a.Volume = i; }));
    player.join();
    compactor.join();
    EXPECT_EQ(settings.User().Metric_TotalPlays, kPlays);
    AppInit();
    const auto reread = CreateDM();
    const TSettings stored(reread.get());
    EXPECT_EQ(stored.User().Metric_TotalPlays, kPlays);
    EXPECT_EQ(stored.LastVacuum().toSecsSinceEpoch(),
              vacuum.addSecs(kPlays - 1).toSecsSinceEpoch());
    EXPECT_EQ(stored.App().Volume, kPlays - 1);
}
