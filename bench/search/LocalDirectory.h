#pragma once

#include "FakeRadioBrowser.h"
#include "FakeServerHost.h"
#include "core/directory/DirectoryService.h"
#include "core/util/NetworkTrust.h"
#include "ui/frames/search/TFrameSearchResults.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

// The directory the search benches ask: a fake Radio Browser on loopback over HTTPS with a CA
// the process trusts, and a directory service that has chosen it as its server.
class TLocalDirectory {
public:
    explicit TLocalDirectory(fakes::RadioBrowserData data) {
        FHost.AddPeer(std::make_shared<fakes::FakeRadioBrowser>(std::move(data)));
        if (!FHost.Start())
            return;
        const QString ca = FDir.filePath(QStringLiteral("ca.pem"));
        FHost.Ca().WriteCaPem(ca.toStdString());
        qputenv(VyrUtil::kExtraCaVariable, ca.toLocal8Bit());
        VyrUtil::InstallExtraCaFromEnvironment();
        TDirectorySettings settings;
        const QString base = QStringLiteral("https://127.0.0.1:%1/json/").arg(FHost.HttpsPort());
        settings.RadioServerList = QStringList{base};
        settings.DefaultRadioServer = base;
        settings.InternetPresent = [] { return true; };
        FService = std::make_unique<TDirectoryService>(settings, nullptr);
        FService->Start();
        while (!FService->ServerChosen())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    bool Started() const { return FService != nullptr; }

    // What the results screen needs to search it, without the listener's country first.
    TSearchResultsServices ResultServices() {
        TSearchResultsServices services;
        services.Directory = [service = FService.get()] { return service; };
        services.Settings = [] {
            TResultSettings s;
            s.CountryFirst = false;
            return s;
        };
        return services;
    }

private:
    fakes::FakeServerHost FHost;
    QTemporaryDir FDir;
    std::unique_ptr<TDirectoryService> FService;
};
