#pragma once

#include "FakeRadioBrowser.h"
#include "FakeServerHost.h"
#include "core/util/NetworkTrust.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// The fake station directory over HTTPS, trusted through its test CA and named as the only
// directory server, for applications built after Start.
class FakeDirectoryServer {
public:
    explicit FakeDirectoryServer(fakes::RadioBrowserData data)
        : Directory(std::make_shared<fakes::FakeRadioBrowser>(std::move(data))) {
        Host.AddPeer(Directory);
    }

    bool Start() {
        if (!Host.Start())
            return false;
        const QString caFile = CaDir.filePath(QStringLiteral("ca.pem"));
        if (!Host.Ca().WriteCaPem(caFile.toStdString()))
            return false;
        qputenv(VyrUtil::kExtraCaVariable, caFile.toLocal8Bit());
        VyrUtil::InstallExtraCaFromEnvironment();
        qputenv("VYRENTA_RADIO_SERVER",
                QStringLiteral("127.0.0.1:%1").arg(Host.HttpsPort()).toLocal8Bit());
        return true;
    }

    QTemporaryDir CaDir;
    std::shared_ptr<fakes::FakeRadioBrowser> Directory;
    fakes::FakeServerHost Host;
};
