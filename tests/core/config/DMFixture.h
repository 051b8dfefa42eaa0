#pragma once

#include "core/config/AppCfg.h"
#include "core/config/DM.h"
#include "core/util/VyrDates.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A TDM over a temporary data folder, with the encrypted-file secret store (no keychain).
class DMFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        AppInit();
        FSecrets = std::make_shared<SodiumFileSecretStore>(FDir.filePath("VyrentaFM"));
    }

    TDMOptions Options() const {
        TDMOptions o;
        o.HomePath = FDir.path();
        o.ExePath = FDir.filePath("bin");
        o.HomeOverridden = true;
        o.Secrets = FSecrets;
        return o;
    }

    // A TDM whose password has come in from the secret store (it is read on a worker).
    std::unique_ptr<TDM> CreateDM() {
        auto dm = std::make_unique<TDM>(Options());
        EXPECT_TRUE(dm->WaitForPassword(30000));
        return dm;
    }

    QString LocalFile(const QString& name) const {
        return FDir.filePath("VyrentaFM/LocalFiles/" + name);
    }

    void WriteLocal(const QString& name, const QByteArray& text) {
        QDir().mkpath(FDir.filePath("VyrentaFM/LocalFiles"));
        QFile f(LocalFile(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QByteArray ReadLocal(const QString& name) const {
        QFile f(LocalFile(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir FDir;
    std::shared_ptr<SodiumFileSecretStore> FSecrets;
};

inline qint64 DaysAgo(const QDateTime& when) {
    return when.daysTo(QDateTime::currentDateTime());
}
