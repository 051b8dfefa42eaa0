#pragma once

#include "FakeRadioBrowser.h"
#include "FakeServerHost.h"
#include "core/directory/TDMRadio.h"
#include "core/store/TDMUser.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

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
    std::unique_ptr<TDMRadio> MakeRadio(std::optional<QStringList> servers,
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
