#pragma once

// A data folder for the real program as a listener who has started it before would have it:
// the first start done, no update check due, and a library whose first category holds the
// given number of stations. The directory server is a refused loopback port (GuiBenchEnv).
#include "core/config/AppCfg.h"
#include "core/config/DM.h"
#include "core/config/Settings.h"
#include "core/store/StoreLibrary.h"
#include "core/store/TDMUser.h"
#include "ui/ModuleAdapters.h"

#include <QDateTime>
#include <QFile>
#include <QUuid>
#include <string>
#include <vector>

inline bool PrepareGuiBenchData(const QString& home, int stations, bool showSpectrum,
                                const QString& streamUrl = QStringLiteral("http://127.0.0.1:9/")) {
    AppInit();
    TDMOptions options;
    options.HomePath = home;
    options.HomeOverridden = true;
    TDM dm(options);
    AppCfg().InitialStart = false;
    AppCfg().WizardShown = true;
    AppCfg().LastUpdateCheck = QDateTime::currentDateTime();
    if (!dm.SaveCfg())
        return false;
    // The meter's switch is a [Custom] key the program reads but never writes.
    QFile ini(dm.LocalIniFilename);
    if (!ini.open(QIODevice::Append))
        return false;
    ini.write(showSpectrum ? "[Custom]\r\nShowSpectrum=1\r\n" : "[Custom]\r\nShowSpectrum=0\r\n");
    ini.close();
    TSettings settings(&dm);
    auto db = CreateUserDatabase(settings);
    if (!db)
        return false;
    const auto cat = Store::Categories::Insert(*db, QStringLiteral("Favourites"), 10, true);
    if (!cat)
        return false;
    QList<Store::StationRow> rows;
    for (int i = 0; i < stations; ++i) {
        Store::StationRow r;
        r.categoryId = *cat;
        r.listPos = 10 * (i + 1);
        r.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        r.name = QStringLiteral("Station %1 & Friends").arg(i);
        r.urlStream = streamUrl;
        r.urlHomepage = QStringLiteral("http://127.0.0.1/home%1").arg(i);
        r.country = QStringLiteral("Germany");
        r.tags = QStringLiteral("rock,pop,classic rock,80s");
        rows.append(r);
    }
    for (const QString& name : {QStringLiteral("Jazz"), QStringLiteral("News")})
        Store::Categories::Insert(*db, name, 20, true);
    return Store::Stations::InsertMany(*db, rows);
}

// What every run of the real program gets: its log on stderr and no directory server.
inline std::vector<std::string> GuiBenchEnv() {
    return {"VYRENTA_LOG_STDERR=1", "VYRENTA_RADIO_SERVER=127.0.0.1:9"};
}
