#pragma once

#include "FakeRadioBrowser.h"
#include "FakeServerHost.h"
#include "core/config/Settings.h"
#include "core/directory/DirectoryService.h"
#include "core/session/TRadioSession.h"
#include "core/store/TDMUser.h"
#include "core/util/NetworkTrust.h"
#include "ui/Desktop.h"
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
        FService = std::make_shared<TDirectoryService>(settings, nullptr);
        FDirectory.Set(FService);
        FService->Start();
        while (!FService->ServerChosen())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    bool Started() const { return FService != nullptr; }

    // A results screen that searches it, without the listener's country first.
    std::unique_ptr<TFrameSearchResults> NewResults() {
        FSettings.Update([](TAppCfg&, TUserCfg& u) { u.CountryFirst = false; });
        return std::make_unique<TFrameSearchResults>(FSettings, FDirectory, FUserDb, FSession,
                                                     FDesktop);
    }

private:
    // Nothing the benches do opens a page or tells the listener anything.
    class TQuietDesktop final : public IDesktop {
    public:
        bool OpenURL(const QString&) override { return false; }
        void ShowMessage(const QString&) override {}
        void CopyToClipboard(const QString&) override {}
        bool InternetPresent() override { return true; }
    };

    fakes::FakeServerHost FHost;
    QTemporaryDir FDir;
    std::shared_ptr<TDirectoryService> FService;
    TServiceSlot<TDirectoryService> FDirectory;
    TServiceSlot<TDMUser> FUserDb;
    TSettings FSettings{nullptr}; // built-in values, nothing saved
    TRadioSession FSession{TRadioSessionParts{}};
    TQuietDesktop FDesktop;
};
