/*
 * Reads extra CA certificates from a PEM file and appends them to the process-wide default TLS
 * configuration. Failures are logged and return 0 before that configuration is touched.
 */
#include "core/util/NetworkTrust.h"

#include "core/log/VyrDebug.h"

#include <QFile>
#include <QMutex>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace VyrUtil {
namespace {
const LogSender kSender{"NetworkTrust"};
QMutex gTrustLock;
} // namespace

int InstallExtraCaFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Log(kSender, QStringLiteral("!Extra CA file not readable: ") + path);
        return 0;
    }
    const QList<QSslCertificate> certs = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (certs.isEmpty()) {
        Log(kSender, QStringLiteral("!No certificate in extra CA file: ") + path);
        return 0;
    }
    // Reading, extending and writing back the default must be one step; otherwise two concurrent
    // installs could start from the same list and one would lose its certificates.
    QMutexLocker lock(&gTrustLock);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificates(certs); // adds to the system roots, never replaces them
    QSslConfiguration::setDefaultConfiguration(config);
    Log(kSender,
        QStringLiteral("#Trusting %1 extra CA certificate(s) from ").arg(certs.size()) + path);
    return static_cast<int>(certs.size());
}

int InstallExtraCaFromEnvironment() {
    const QString path = qEnvironmentVariable(kExtraCaVariable);
    return path.isEmpty() ? 0 : InstallExtraCaFile(path);
}

} // namespace VyrUtil
