#pragma once

#include "core/config/AppCfg.h"
#include "core/config/DM.h"
#include "core/config/SecretStore.h"
#include "core/config/Settings.h"

#include <QTemporaryDir>
#include <memory>

// The configuration module over a test's own data folder, with the settings path the screens
// are given: what a change writes lands in that folder's app.ini.
class TTestSettings {
public:
    TTestSettings() {
        AppInit();
        TDMOptions options;
        options.HomePath = FDir.path();
        options.HomeOverridden = true;
        options.Secrets = std::make_shared<SodiumFileSecretStore>(FDir.path());
        FDM = std::make_unique<TDM>(options);
        FSettings = std::make_unique<TSettings>(FDM.get());
    }

    TSettings& Settings() { return *FSettings; }
    TDM& DM() { return *FDM; }
    QString Folder() const { return FDir.path(); }

private:
    QTemporaryDir FDir;
    std::unique_ptr<TDM> FDM;
    std::unique_ptr<TSettings> FSettings;
};
