#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// One station of a search result list in the form the rules compare: the display name, the
// display country and tags, and the addresses as the directory sent them.
struct TResultEntry {
    QString Title; // DoFixStationName of NAME
    QString UUID;
    QString Country; // DoDoubleAmp of COUNTRY
    QString Tags;    // DoDoubleAmp of TAGS, title case
    QString URL;
    QString Favicon;
    QString Homepage;
};

// The listener's ban list (entries already lower-cased by the configuration): "uuid;..." bans
// one station, "text*" every station whose name holds the text, anything else one exact name.
class TBanList {
public:
    TBanList() = default;
    explicit TBanList(const QStringList& entries);
    bool Bans(const QString& displayName, const QString& uuid) const;

private:
    QSet<QString> FUuids;
    QSet<QString> FNames;
    QStringList FParts;
};

// How well a row describes its station: one point each for country and tags, doubled when it
// has a picture. Ties keep the station already listed.
int ResultScore(const TResultEntry& entry, bool withPicture);

// The stations listed so far, in list order, with indexes so that checking a new row costs
// hash look-ups plus one scan that stops at the first item a look-up found.
class TResultIndex {
public:
    struct TDecision {
        bool Valid = true;
        int Hide = -1; // a listed item the new row replaces
    };

    // The duplicate rule: a UUID listed anywhere (hidden items included) drops the row; else
    // the first listed item that matches decides. A name that occurs in the item's title:
    // dropped. The same title in other case, or the same stream address: the better-described
    // row stays.
    TDecision Check(const TResultEntry& row) const;
    void Add(const TResultEntry& row);
    void Clear();
    int Size() const { return int(FItems.size()); }

private:
    // What the rules read of a listed row: its title and its two scores.
    struct TListed {
        QString Title;
        qint8 Score = 0;
        qint8 ScoreWithPicture = 0;
    };

    static int First(const QHash<QString, int>& index, const QString& key);

    QVector<TListed> FItems;
    QHash<QString, int> FByUuid;
    QHash<QString, int> FByLowerTitle;
    QHash<QString, int> FByUrl;
};
