/*
 * Holds the rules for filling a starter category: which genres there are, which searches each one
 * runs and which stations are accepted. WizardGenres turns list entries into names and flags,
 * WizardStep turns a genre and its current station count into the next query with its limits, and
 * TWizardCategory::Take applies those limits to the page that comes back. The steps depend on each
 * other through the count, so they have to be asked for in index order, with the count taken after
 * the previous page.
 */
#include "core/directory/WizardRules.h"

#include "core/directory/DirStation.h"
#include "core/log/VyrDebug.h"
#include "core/util/VyrText.h"

namespace {

constexpr LogSender kSender{"Wizard"};
constexpr int kCategoryMax = 25;
constexpr int kLocalFew = 3;

// The code is trimmed and upper-cased first, so " at " gives Schlager. An empty or unlisted code
// keeps Folk.
QString CountryFolk(const QString& countryCode) {
    const QString code = countryCode.trimmed().toUpper();
    if (code == u"DE" || code == u"CH" || code == u"AT")
        return QStringLiteral("Schlager");
    if (code == u"MX" || code == u"CO" || code == u"HN" || code == u"GT" || code == u"CL")
        return QStringLiteral("Ranchera");
    if (code == u"FR")
        return QStringLiteral("Chanson");
    if (code == u"IT")
        return QStringLiteral("Italo");
    if (code == u"RU")
        return QStringLiteral("Shanson");
    return QStringLiteral("Folk");
}

TStationQuery Query(const QString& name, const QString& tag, const QString& country) {
    TStationQuery q;
    q.Name = name;
    q.Tag = tag;
    q.Country = country;
    q.Exact = false; // the directory's click-count order
    q.Offset = 0;
    // Twice kCategoryMax, which leaves room for the rows that Passes turns down.
    q.Limit = 50;
    return q;
}

} // namespace

QStringList BuiltInWizardList() {
    return {
        QStringLiteral("Pop"),      QStringLiteral("Indie"),        QStringLiteral("Chillout"),
        QStringLiteral("HipHop"),   QStringLiteral("90s"),          QStringLiteral("80s"),
        QStringLiteral("70s"),      QStringLiteral("60s"),          QStringLiteral("RnB"),
        QStringLiteral("Soul"),     QStringLiteral("Swing"),        QStringLiteral("Reggae"),
        QStringLiteral("Jazz"),     QStringLiteral("Dance"),        QStringLiteral("Techno"),
        QStringLiteral("KPop"),     QStringLiteral("Rock"),         QStringLiteral("Hardrock"),
        QStringLiteral("Metal"),    QStringLiteral("Industrial"),   QStringLiteral("Country"),
        QStringLiteral("Opera"),    QStringLiteral("Instrumental"), QStringLiteral("Meditation"),
        QStringLiteral("Acoustic"), QStringLiteral("Blues"),        QStringLiteral("Folk"),
        QStringLiteral("Party"),    QStringLiteral("News;1"),       QStringLiteral("Talk;1"),
        QStringLiteral("Sport;1"),  QStringLiteral("Children;1")};
}

QList<TWizardGenre> WizardGenres(const QStringList& configured, const QString& countryCode) {
    const QStringList entries = configured.isEmpty() ? BuiltInWizardList() : configured;
    QList<TWizardGenre> genres;
    for (const QString& entry : entries) {
        // "News;1" splits at index 4 into the name "News" and flag 1. Without a semicolon, or with
        // text after it that is no number, the flag is 0; "A;1;2" also gives 0, because "1;2" does
        // not convert.
        const qsizetype split = entry.indexOf(u';');
        TWizardGenre genre;
        genre.Name = split < 0 ? entry : entry.left(split);
        genre.Flag = split < 0 ? 0 : entry.mid(split + 1).trimmed().toInt();
        // The match is exact in case and spacing, and the name is not trimmed before it.
        if (genre.Name == u"Folk")
            genre.Name = CountryFolk(countryCode);
        genres.append(genre);
    }
    return genres;
}

// The limits build on each other. A genre with flag 0 takes up to 3 local stations by name, tops
// them up to 3 by tag, adds up to 20 global ones by name (23 so far) and fills the last 2 by
// global tag. With flag 1, 20 local stations by name rule out the local tag step, and the global
// name step adds at most 5 to reach 25.
std::optional<TWizardStep> WizardStep(int index, const TWizardGenre& genre,
                                      const QString& countryCode, int stationsSoFar) {
    const bool spoken = genre.Flag == 1;
    const bool tagOnly = genre.Flag == 2;
    const QString& g = genre.Name;
    switch (index) {
    case 0:
        if (tagOnly)
            return std::nullopt;
        return TWizardStep{QStringLiteral("Local (by Name)"), Query(g, {}, countryCode),
                           spoken ? 20 : kLocalFew, kCategoryMax};
    case 1:
        // Take tests its limits only after adding a station, so a category already at its total
        // must be stopped here; otherwise it would grow by one.
        if (tagOnly || stationsSoFar >= kLocalFew)
            return std::nullopt;
        return TWizardStep{QStringLiteral("Local (by Tag)"), Query({}, g, countryCode),
                           spoken ? kCategoryMax : kLocalFew, spoken ? kCategoryMax : kLocalFew};
    case 2:
        if (tagOnly || stationsSoFar >= kCategoryMax)
            return std::nullopt;
        return TWizardStep{QStringLiteral("Global (by Name)"), Query(g, {}, {}), 20, kCategoryMax};
    case 3:
        if (spoken || stationsSoFar >= kCategoryMax)
            return std::nullopt;
        return TWizardStep{QStringLiteral("Global (by Tag)"), Query({}, g, {}), kCategoryMax,
                           kCategoryMax};
    default:
        return std::nullopt;
    }
}

bool StreamHostIsBareIPv4(const QString& url) {
    const qsizetype scheme = url.indexOf(QStringLiteral("://"));
    const QString rest = scheme < 0 ? url : url.mid(scheme + 3);
    // Cutting at the first slash keeps a port attached to the host, so an IPv4 host with a port
    // does not count as bare.
    const QString host = rest.section(u'/', 0, 0);
    return VyrUtil::IsIPv4Address(host);
}

TWizardCategory::TWizardCategory(QString genre, TBanList bans)
    : FGenre(std::move(genre)), FBans(std::move(bans)) {}

bool TWizardCategory::Passes(const TDirRow& row) const {
    const QString name = row.Text(QStringLiteral("NAME"));
    const QString uuid = row.Text(QStringLiteral("STATIONUUID"));
    if (FBans.Bans(name, uuid)) {
        LogValue(kSender, name, QStringLiteral(" banned"));
        return false;
    }
    // A match on either value is enough to reject. An empty UUID is compared like any other, so
    // only one row with an empty UUID gets in.
    if (FUuids.contains(uuid) || FLowerNames.contains(name.toLower()))
        return false;
    return !StreamHostIsBareIPv4(row.Text(QStringLiteral("URL")));
}

int TWizardCategory::Take(const TRowTable& page, int maxAdded, int maxTotal) {
    int added = 0;
    for (int i = 0; i < page.RowCount(); ++i) {
        const TDirRow row = page.Row(i);
        if (!Passes(row))
            continue;
        Store::StationRow station = StationFromDirRow(row, 0);
        // Count() is read before the append, giving 10, 20, 30 and so on across all steps of the
        // category.
        station.listPos = 10 * (Count() + 1);
        // The sets hold the texts of the row, not of the converted station, because Passes
        // compares row texts.
        FUuids.insert(row.Text(QStringLiteral("STATIONUUID")));
        FLowerNames.insert(row.Text(QStringLiteral("NAME")).toLower());
        FStations.append(station);
        LogValue(kSender, QStringLiteral("Station added: "), station.name);
        ++added;
        // Rejected rows do not use up the limit. With 10 stations present, maxAdded 20 and
        // maxTotal 25, the loop ends after 15 additions, and the log then reads "15 of 20".
        if (added >= maxAdded || Count() >= maxTotal) {
            LogValue(kSender, QStringLiteral("max exceeded: "),
                     QString::number(added) + QStringLiteral(" of ") + QString::number(maxAdded));
            break;
        }
    }
    return added;
}
