/*
 * Checks the secret stores: the encrypted file store on a temporary directory, the keychain store
 * with its bus made unreachable, and the fallback store that puts a keychain in front of the file.
 * The fallback tests use a scripted keychain with a preset result, so they need no real one. Where
 * persistence matters, a second file store is built on the same directory, so that what it reads
 * must come from disk.
 */
#include "core/config/SecretStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using Result = SecretStore::Result;

namespace {

// A store that answers every call with one result, recording what it was asked.
class ScriptedStore : public SecretStore {
public:
    explicit ScriptedStore(Result answer) : FAnswer(answer) {}
    Result Read(const QString&, QString* secret) override {
        ++calls;
        *secret = FAnswer == Result::Ok ? QStringLiteral("from-keychain") : QString();
        return FAnswer;
    }
    // The comma operator counts the call first, then yields the scripted result.
    Result Write(const QString&, const QString&) override { return ++calls, FAnswer; }
    Result Remove(const QString&) override { return ++calls, FAnswer; }
    QString StoreName() const override { return QStringLiteral("scripted"); }
    // Read, Write and Remove share this count; StoreName leaves it alone.
    int calls = 0;

private:
    Result FAnswer;
};

} // namespace

TEST(SodiumFileSecretStore, StoresEncryptedWithOwnerOnlyFiles) {
    QTemporaryDir dir;
    SodiumFileSecretStore store(dir.path());
    QString secret;
    EXPECT_EQ(store.Read("Password", &secret), Result::NotFound);
    ASSERT_EQ(store.Write("Password", "s3cr3t-pässword"), Result::Ok);

    // A new object on the same directory has to load both the key and the encrypted entry from the
    // files.
    EXPECT_EQ(SodiumFileSecretStore(dir.path()).Read("Password", &secret), Result::Ok);
    EXPECT_EQ(secret, "s3cr3t-pässword");
    for (const QString& file : {store.KeyFileName(), store.SecretsFileName()}) {
        const QFileDevice::Permissions perms = QFile::permissions(file);
        const QFileDevice::Permissions groupOrOther(0x00FF); // 0600: nothing for group or others
        EXPECT_FALSE(perms & groupOrOther) << file.toStdString();
        EXPECT_TRUE(perms.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("s3cr3t")) << file.toStdString();
    }
    EXPECT_EQ(store.Remove("Password"), Result::Ok);
    EXPECT_EQ(store.Read("Password", &secret), Result::NotFound);
}

TEST(SodiumFileSecretStore, WrongOrMissingKeyFailsWithoutSecret) {
    QTemporaryDir dir;
    SodiumFileSecretStore store(dir.path());
    ASSERT_EQ(store.Write("Password", "one"), Result::Ok);
    QFile::remove(store.KeyFileName());
    // Starts non-empty, so the isEmpty check below proves that a failed Read clears the caller's
    // string.
    QString secret = "x";
    EXPECT_EQ(store.Read("Password", &secret), Result::Failed);
    EXPECT_TRUE(secret.isEmpty());
    // A new key cannot open the old box either.
    ASSERT_EQ(store.Write("Other", "two"), Result::Ok);
    // The entry is still in the file but was sealed with the removed key, hence Failed and not
    // NotFound. "Other" was sealed with the new key and opens.
    EXPECT_EQ(store.Read("Password", &secret), Result::Failed);
    EXPECT_EQ(store.Read("Other", &secret), Result::Ok);
}

TEST(KeychainSecretStore, UnreachableKeychainEndsQuickly) {
    // No session bus at all: the job must fail or time out, never hang.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vyrenta-test-bus");
    KeychainSecretStore store("Vyrenta FM test", 1500);
    QElapsedTimer timer;
    timer.start();
    QString secret;
    const Result r = store.Read("Password", &secret);
    EXPECT_TRUE(r == Result::Unavailable || r == Result::Failed || r == Result::NotFound);
    EXPECT_TRUE(secret.isEmpty());
    EXPECT_LT(timer.elapsed(), 10000); // bounded by the time-out, not a hang
}

TEST(FallbackSecretStore, UsesTheFileWhileTheKeychainIsUnavailable) {
    QTemporaryDir dir;
    auto keychain = std::make_unique<ScriptedStore>(Result::Unavailable);
    // Taken before the move, which leaves the unique_ptr null.
    ScriptedStore* keychainPtr = keychain.get();
    FallbackSecretStore store(std::move(keychain),
                              std::make_unique<SodiumFileSecretStore>(dir.path()));
    ASSERT_EQ(store.Write("Password", "pw"), Result::Ok);
    QString secret;
    EXPECT_EQ(store.Read("Password", &secret), Result::Ok);
    EXPECT_EQ(secret, "pw");
    // The Write got Unavailable and went to the file; the Read after it no longer asked the
    // keychain, so the count stays at 1.
    EXPECT_EQ(keychainPtr->calls, 1); // asked once, then left alone for the run
    EXPECT_EQ(store.StoreName(), "encrypted file");
}

TEST(FallbackSecretStore, KeychainWriteRemovesTheFileCopy) {
    QTemporaryDir dir;
    SodiumFileSecretStore(dir.path()).Write("Password", "old");
    FallbackSecretStore store(std::make_unique<ScriptedStore>(Result::Ok),
                              std::make_unique<SodiumFileSecretStore>(dir.path()));
    ASSERT_EQ(store.Write("Password", "new"), Result::Ok);
    QString secret;
    // A leftover "old" in the file would be a stale password for any later run that falls back to
    // it.
    EXPECT_EQ(SodiumFileSecretStore(dir.path()).Read("Password", &secret), Result::NotFound);
}
