/*
 * Stores secrets in the system keychain, or in an encrypted file when the keychain cannot be
 * reached. FallbackSecretStore asks the preferred store first; a result of Unavailable sets a flag
 * that stops further calls to it. RunJob therefore decides, by choosing between Unavailable and
 * Failed, whether the switch happens. A keychain call keeps its caller waiting in a local event
 * loop, where other events are still handled. The file store holds only its folder between calls
 * and reads key and secrets from disk each time.
 */
#include "core/config/SecretStore.h"

#include "core/config/IniFile.h"
#include "core/log/VyrDebug.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSaveFile>
#include <QTimer>
#include <qt6keychain/keychain.h>
#include <sodium.h>

namespace {

const LogSender kSender{"SecretStore"};
const QString kSection = QStringLiteral("Secrets");
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// sodium_init() returns 1 when the library was already initialised, hence the test for >= 0. The
// static keeps the first outcome, a failure included, for the rest of the run.
bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool WriteOwnerOnly(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Access is narrowed while the temporary file is still empty. A return before commit()
    // discards that file and leaves the old one in place.
    file.setPermissions(kOwnerOnly);
    if (file.write(bytes) != bytes.size())
        return false;
    if (!file.commit())
        return false;
    // Sets the mode again on the final name. If this step fails the result is false although the
    // new content is already in place.
    return QFile::setPermissions(fileName, kOwnerOnly);
}

// Runs a started QtKeychain job to its end or to the time-out.
SecretStore::Result RunJob(QKeychain::Job* job, int timeoutMs) {
    QEventLoop loop;
    bool finished = false;
    // The loop is the context object, so the connection ends with this frame. A job that finishes
    // after the time-out then no longer reaches these locals.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // The job deletes itself after finishing, even when that is after a time-out; callers must not
    // use the pointer once this function has returned.
    job->setAutoDelete(true);
    job->setInsecureFallback(false); // never a clear-text copy in QSettings
    job->start();
    // A job may finish inside start(). The quit() would then have come before exec() and had no
    // effect, leaving the loop to wait for the timer.
    if (!finished)
        loop.exec();
    // The job is not cancelled here. Unavailable makes FallbackSecretStore turn to the file, which
    // spares later calls the same wait.
    if (!finished) {
        Log(kSender, QStringLiteral("!keychain timed out after %1 ms").arg(timeoutMs));
        return SecretStore::Result::Unavailable;
    }
    switch (job->error()) {
    case QKeychain::NoError:
        return SecretStore::Result::Ok;
    case QKeychain::EntryNotFound:
        return SecretStore::Result::NotFound;
    // A refused access counts as Unavailable as well, so a user who declines the keychain's prompt
    // gets the file store for the rest of the run.
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::OtherError:
        Log(kSender, "!keychain unavailable: " + job->errorString());
        return SecretStore::Result::Unavailable;
    // The keychain did answer here, so the result is Failed and causes no switch to the file.
    case QKeychain::CouldNotDeleteEntry:
        break;
    }
    Log(kSender, "!keychain failed: " + job->errorString());
    return SecretStore::Result::Failed;
}

} // namespace

// ---- SodiumFileSecretStore ----

SodiumFileSecretStore::SodiumFileSecretStore(const QString& folder) : FFolder(folder) {}

QString SodiumFileSecretStore::KeyFileName() const {
    return QDir(FFolder).filePath(QStringLiteral("secret.key"));
}

QString SodiumFileSecretStore::SecretsFileName() const {
    return QDir(FFolder).filePath(QStringLiteral("secrets.ini"));
}

bool SodiumFileSecretStore::LoadOrCreateKey(QByteArray* key, bool create) {
    QFile file(KeyFileName());
    if (file.open(QIODevice::ReadOnly)) {
        *key = file.readAll();
        // A key of the wrong size is reported, not replaced, even when create is set: a new key
        // could not open the secrets already stored.
        if (key->size() == crypto_secretbox_KEYBYTES)
            return true;
        Log(kSender, "$key file has a wrong size: " + KeyFileName());
        return false;
    }
    if (!create)
        return false;
    key->resize(crypto_secretbox_KEYBYTES);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key->data()));
    // The key must be on disk before it is used. If that fails, Write stops before encrypting
    // anything under a key that would be lost.
    if (!QDir().mkpath(FFolder) || !WriteOwnerOnly(KeyFileName(), *key)) {
        Log(kSender, "$cannot write key file " + KeyFileName());
        return false;
    }
    return true;
}

SecretStore::Result SodiumFileSecretStore::Read(const QString& key, QString* secret) {
    secret->clear();
    const TIniFile ini(SecretsFileName());
    const QByteArray box = QByteArray::fromBase64(ini.ReadString(kSection, key, {}).toLatin1());
    // A missing entry and one that decodes to no bytes both count as NotFound.
    if (box.isEmpty())
        return Result::NotFound;
    QByteArray secretKey;
    // Reading never creates a key, since a fresh one could not decrypt an existing entry.
    if (!SodiumReady() || !LoadOrCreateKey(&secretKey, false))
        return Result::Failed;
    // A box is the nonce (24 bytes), the authentication tag (16) and the encrypted text, which is
    // as long as the plain text: 48 bytes hold an 8-byte secret. The size check keeps the length
    // of plain from going negative; exactly 40 bytes is a valid empty secret.
    constexpr qsizetype kHeader = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (box.size() < kHeader)
        return Result::Failed;
    QByteArray plain(box.size() - kHeader, '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    const auto* cipher = nonce + crypto_secretbox_NONCEBYTES;
    // The length passed covers tag and encrypted text, so only the nonce is subtracted. The call
    // verifies the tag and returns non-zero for a wrong key or altered bytes.
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char*>(plain.data()), cipher,
            static_cast<unsigned long long>(box.size()) - crypto_secretbox_NONCEBYTES, nonce,
            reinterpret_cast<const unsigned char*>(secretKey.constData())) != 0) {
        Log(kSender, "$secret cannot be decrypted (key file changed?)");
        return Result::Failed;
    }
    *secret = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    return Result::Ok;
}

SecretStore::Result SodiumFileSecretStore::Write(const QString& key, const QString& secret) {
    QByteArray secretKey;
    if (!SodiumReady() || !LoadOrCreateKey(&secretKey, true))
        return Result::Failed;
    QByteArray plain = secret.toUtf8();
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // Each write needs a fresh nonce, because reusing one with the same key breaks the encryption.
    // It need not be secret and is stored in front for Read.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), nonce,
                          reinterpret_cast<const unsigned char*>(secretKey.constData()));
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    // Loading the file first keeps the other secrets. The '=' padding of Base64 survives because
    // the INI parser splits at the first '=' only.
    TIniFile ini(SecretsFileName());
    ini.WriteString(kSection, key, QString::fromLatin1(box.toBase64()));
    // Goes through WriteOwnerOnly instead of TIniFile::Save, so that the file gets its owner-only
    // mode.
    if (!WriteOwnerOnly(SecretsFileName(), ini.ToBytes())) {
        Log(kSender, "$cannot write " + SecretsFileName());
        return Result::Failed;
    }
    return Result::Ok;
}

// The key file stays, as the remaining entries depend on it.
SecretStore::Result SodiumFileSecretStore::Remove(const QString& key) {
    TIniFile ini(SecretsFileName());
    if (!ini.ValueExists(kSection, key))
        return Result::NotFound;
    ini.DeleteKey(kSection, key);
    return WriteOwnerOnly(SecretsFileName(), ini.ToBytes()) ? Result::Ok : Result::Failed;
}

// ---- KeychainSecretStore ----

KeychainSecretStore::KeychainSecretStore(const QString& service, int timeoutMs)
    : FService(service), FTimeoutMs(timeoutMs) {}

SecretStore::Result KeychainSecretStore::Read(const QString& key, QString* secret) {
    secret->clear();
    auto* job = new QKeychain::ReadPasswordJob(FService);
    job->setKey(key);
    // The job may finish after a time-out, when this frame is gone: it writes into shared
    // storage, never into our stack.
    auto result = std::make_shared<QString>();
    // Connected before RunJob adds its own handler, so the text is stored before the loop is told
    // to quit.
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [result, job] { *result = job->textData(); });
    const Result r = RunJob(job, FTimeoutMs);
    if (r == Result::Ok)
        *secret = *result;
    return r;
}

SecretStore::Result KeychainSecretStore::Write(const QString& key, const QString& secret) {
    auto* job = new QKeychain::WritePasswordJob(FService);
    job->setKey(key);
    job->setTextData(secret);
    return RunJob(job, FTimeoutMs);
}

SecretStore::Result KeychainSecretStore::Remove(const QString& key) {
    auto* job = new QKeychain::DeletePasswordJob(FService);
    job->setKey(key);
    return RunJob(job, FTimeoutMs);
}

// ---- FallbackSecretStore ----

FallbackSecretStore::FallbackSecretStore(std::unique_ptr<SecretStore> preferred,
                                         std::unique_ptr<SecretStore> fallback)
    : FPreferred(std::move(preferred)), FFallback(std::move(fallback)) {}

// More than a test: Unavailable also sets the flag that retires the preferred store for this run.
// Failed and NotFound count as usable, since the store did answer.
bool FallbackSecretStore::PreferredUsable(Result result) {
    if (result == Result::Unavailable) {
        FPreferredUnavailable = true;
        Log(LogSender{"SecretStore"}, "#using the " + FFallback->StoreName() + " instead");
    }
    return result != Result::Unavailable;
}

QString FallbackSecretStore::StoreName() const {
    return FPreferredUnavailable ? FFallback->StoreName() : FPreferred->StoreName();
}

SecretStore::Result FallbackSecretStore::Read(const QString& key, QString* secret) {
    if (!FPreferredUnavailable) {
        const Result r = FPreferred->Read(key, secret);
        // Ok and Failed return here. NotFound goes on to look in the file, and Unavailable, with
        // the flag now set, drops to the last line.
        if (r == Result::Ok || (PreferredUsable(r) && r != Result::NotFound))
            return r;
        if (r == Result::NotFound) {
            // Written by a run that had no keychain: still readable from the file.
            const Result fromFile = FFallback->Read(key, secret);
            return fromFile == Result::Ok ? Result::Ok : Result::NotFound;
        }
    }
    return FFallback->Read(key, secret);
}

SecretStore::Result FallbackSecretStore::Write(const QString& key, const QString& secret) {
    if (!FPreferredUnavailable) {
        const Result r = FPreferred->Write(key, secret);
        if (r == Result::Ok) {
            FFallback->Remove(key); // no stale copy in the file
            return r;
        }
        // A reachable keychain that failed is reported as such; the secret is not put into the
        // file behind the caller's back.
        if (PreferredUsable(r))
            return r;
    }
    return FFallback->Write(key, secret);
}

SecretStore::Result FallbackSecretStore::Remove(const QString& key) {
    // The file is cleared whatever the keychain's state, since a copy may sit in either store.
    const Result fromFile = FFallback->Remove(key);
    if (FPreferredUnavailable)
        return fromFile;
    const Result r = FPreferred->Remove(key);
    // Called for its side effect of setting the flag; the result is not needed.
    PreferredUsable(r);
    if (r == Result::Ok || fromFile == Result::Ok)
        return Result::Ok;
    // With the keychain unreachable, the file's result is the only one that tells anything.
    return r == Result::Unavailable ? fromFile : r;
}

std::unique_ptr<SecretStore>
CreateDefaultSecretStore(const QString& service, const QString& userFolder, int keychainTimeoutMs) {
    return std::make_unique<FallbackSecretStore>(
        std::make_unique<KeychainSecretStore>(service, keychainTimeoutMs),
        std::make_unique<SodiumFileSecretStore>(userFolder));
}
