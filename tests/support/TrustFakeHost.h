#pragma once

#include "FakeServerHost.h"
#include "core/util/NetworkTrust.h"

#include <QDir>
#include <QString>

// The fake host's throw-away CA, written into folder and trusted by this process, so its HTTPS
// peers are reached the way the real services are: with the certificate checked.
inline bool TrustFakeHost(const fakes::FakeServerHost& host, const QString& folder) {
    const QString ca = QDir(folder).filePath(QStringLiteral("fake-ca.pem"));
    return host.Ca().WriteCaPem(ca.toStdString()) && VyrUtil::InstallExtraCaFile(ca) >= 1;
}

// Starts `host` with its HTTPS peers trusted as above: what every test of a backend service
// does first.
inline bool StartTrustedHost(fakes::FakeServerHost& host, const QString& folder) {
    return host.Start() && TrustFakeHost(host, folder);
}
