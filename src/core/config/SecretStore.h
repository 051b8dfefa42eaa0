#pragma once

#include <QString>
#include <atomic>
#include <memory>

// Where the account password lives instead of app.ini. Implementations never log a secret.
class SecretStore {
public:
    enum class Result { Ok, NotFound, Unavailable, Failed };

    virtual ~SecretStore() = default;
    virtual Result Read(const QString& key, QString* secret) = 0;
    virtual Result Write(const QString& key, const QString& secret) = 0;
    virtual Result Remove(const QString& key) = 0;
    virtual QString StoreName() const = 0;
};

// Secrets encrypted with libsodium's secretbox under a random per-user key. The key file and the
// secrets file are created with owner-only access (0600) in the given folder.
class SodiumFileSecretStore : public SecretStore {
public:
    explicit SodiumFileSecretStore(const QString& folder);
    Result Read(const QString& key, QString* secret) override;
    Result Write(const QString& key, const QString& secret) override;
    Result Remove(const QString& key) override;
    QString StoreName() const override { return QStringLiteral("encrypted file"); }

    QString KeyFileName() const;
    QString SecretsFileName() const;

private:
    bool LoadOrCreateKey(QByteArray* key, bool create);
    QString FFolder;
};

// The desktop's credential store (Secret Service, KWallet, ...) through QtKeychain. Every job
// runs in a local event loop bounded by a timeout, so a missing D-Bus session never hangs.
class KeychainSecretStore : public SecretStore {
public:
    KeychainSecretStore(const QString& service, int timeoutMs);
    Result Read(const QString& key, QString* secret) override;
    Result Write(const QString& key, const QString& secret) override;
    Result Remove(const QString& key) override;
    QString StoreName() const override { return QStringLiteral("system keychain"); }

private:
    QString FService;
    int FTimeoutMs;
};

// Uses the first store while it is reachable and the second one otherwise. Once the first
// store has been unreachable it is not asked again during this run (no repeated time-outs).
class FallbackSecretStore : public SecretStore {
public:
    FallbackSecretStore(std::unique_ptr<SecretStore> preferred,
                        std::unique_ptr<SecretStore> fallback);
    Result Read(const QString& key, QString* secret) override;
    Result Write(const QString& key, const QString& secret) override;
    Result Remove(const QString& key) override;
    QString StoreName() const override;

private:
    bool PreferredUsable(Result result);
    std::unique_ptr<SecretStore> FPreferred;
    std::unique_ptr<SecretStore> FFallback;
    std::atomic<bool> FPreferredUnavailable = false; // read by StoreName from any thread
};

// The store the application uses: the system keychain (service name = the application's name),
// falling back to the encrypted file in userFolder.
std::unique_ptr<SecretStore> CreateDefaultSecretStore(const QString& service,
                                                      const QString& userFolder,
                                                      int keychainTimeoutMs = 3000);
