#pragma once

#include "AwaitAnswer.h"
#include "FakeRadioBrowser.h"
#include "FakeServerHost.h"
#include "core/directory/TDMRadio.h"
#include "core/store/TDMUser.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A TDMRadio whose requests the test waits for, its event loop turning meanwhile (the answers
// come on this thread); a request that never ends reads as failed.
class TWaitedRadio {
public:
    TWaitedRadio(TDirectorySettings settings, TDMUser* user) : FRadio(std::move(settings), user) {}

    bool Init() {
        return Wait([this](auto done) { FRadio.Init(done); });
    }
    bool GetRadioServerStats() {
        return Wait([this](auto done) { FRadio.GetRadioServerStats(done); });
    }
    bool SearchStations(const QString& name, const QString& tag, const QString& country,
                        const QString& language, bool exact, int offset, int limit) {
        return Wait([&](auto done) {
            FRadio.SearchStations(name, tag, country, language, exact, offset, limit, done);
        });
    }
    bool GetPopularTags() {
        return Wait([this](auto done) { FRadio.GetPopularTags(done); });
    }
    bool GetCountries() {
        return Wait([this](auto done) { FRadio.GetCountries(done); });
    }
    bool GetLanguages() {
        return Wait([this](auto done) { FRadio.GetLanguages(done); });
    }
    bool SetRadioClickCount(const QString& uuid) {
        return Wait([&](auto done) { FRadio.SetRadioClickCount(uuid, done); });
    }

    TRowTable MemTblResults() const { return FRadio.MemTblResults(); }
    TRowTable MemTblView() const { return FRadio.MemTblView(); }
    TRowTable MemTblTags() const { return FRadio.MemTblTags(); }
    TRowTable MemTblStats() const { return FRadio.MemTblStats(); }
    std::optional<TDirRow> FindViewStation(const QString& uuid) const {
        return FRadio.FindViewStation(uuid);
    }
    void CloseSearch() { FRadio.CloseSearch(); }
    bool CountriesNeedUpdate() { return FRadio.CountriesNeedUpdate(); }
    bool LanguagesNeedUpdate() { return FRadio.LanguagesNeedUpdate(); }
    QString BaseURL() const { return FRadio.BaseURL(); }
    VyrUtil::THttpTimeouts ClientTimeouts() const { return FRadio.ClientTimeouts(); }

private:
    static bool Wait(const std::function<void(std::function<void(bool)>)>& call) {
        const auto answer = AwaitAnswer<bool>(call, 120000);
        EXPECT_TRUE(answer.has_value()) << "the request never ended";
        return answer.value_or(false);
    }

    TDMRadio FRadio;
};

// One fake directory for the whole test program (its data set takes a moment to build), trusted
// through the test CA, plus a fresh User.sdb per test.
class DirectoryFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static fakes::FakeServerHost& Host() { return *gHost; }
    static fakes::FakeRadioBrowser& Fake() { return *gDirectory; }
    // "127.0.0.1:PORT": a server list entry as the configuration could hold it.
    static QString FakeEntry(const fakes::FakeServerHost& host);
    static QString FakeBase() { return QStringLiteral("https://") + FakeEntry(*gHost) + "/json/"; }
    // A loopback port where nothing listens.
    static QString DeadEntry();

    // Settings with the given servers and default, the test's user agent and a connection.
    static TDirectorySettings Settings(std::optional<QStringList> servers,
                                       const QString& defaultServer);
    // A client whose server list and default both point at the fake, Init already run.
    std::unique_ptr<TWaitedRadio> MakeRadio(std::optional<QStringList> servers,
                                            const QString& defaultServer, bool init = true);
    TDMUser& User();
    // The same database, for owners that share it (the directory service's worker).
    std::shared_ptr<TDMUser> SharedUser();

    QTemporaryDir FDir;
    std::shared_ptr<TDMUser> FUser;

private:
    static fakes::FakeServerHost* gHost;
    static std::shared_ptr<fakes::FakeRadioBrowser> gDirectory;
};
