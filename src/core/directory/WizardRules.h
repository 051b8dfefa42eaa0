#pragma once

#include "core/directory/DirectoryService.h"
#include "core/directory/SearchResultRules.h"
#include "core/store/StoreRows.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// One genre the wizard offers. Flag 0: searched by name and tag, at home and worldwide; 1: by
// name and tag at home and by name worldwide, with more home stations (spoken genres); 2: by tag
// worldwide only.
struct TWizardGenre {
    QString Name;
    int Flag = 0;
};

// The genres in list order: the configured list when it has entries, else the built-in one.
// "Folk" becomes the listener's country's own folk genre; its flag stays.
QList<TWizardGenre> WizardGenres(const QStringList& configured, const QString& countryCode);
QStringList BuiltInWizardList();

// One directory search that fills a starter category, and how many stations it may add.
struct TWizardStep {
    QString Label; // "Local (by Name)", ...; the log says which step found what
    TStationQuery Query;
    int MaxAdded = 0; // by this step
    int MaxTotal = 0; // in the category after this step
};

constexpr int kWizardStepCount = 4;

// Step index (0..3) of a genre whose category holds stationsSoFar: nullopt when that step does
// not run. Local steps search the listener's country, global ones everywhere.
std::optional<TWizardStep> WizardStep(int index, const TWizardGenre& genre,
                                      const QString& countryCode, int stationsSoFar);

// The stations one starter category collects over its steps: each station once (by UUID and by
// name without regard to case), nothing banned, no stream on a bare IPv4 host.
class TWizardCategory {
public:
    TWizardCategory(QString genre, TBanList bans);

    // Takes stations from a page in its order; returns how many this step added.
    int Take(const TRowTable& page, int maxAdded, int maxTotal);
    const QString& Genre() const { return FGenre; }
    const QList<Store::StationRow>& Stations() const { return FStations; }
    int Count() const { return int(FStations.size()); }

private:
    bool Passes(const TDirRow& row) const;

    QString FGenre;
    TBanList FBans;
    QSet<QString> FUuids;
    QSet<QString> FLowerNames;
    QList<Store::StationRow> FStations;
};

// The host of a stream address is a bare IPv4 address (no name, no port).
bool StreamHostIsBareIPv4(const QString& url);
