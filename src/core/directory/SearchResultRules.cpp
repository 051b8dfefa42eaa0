#include "core/directory/SearchResultRules.h"

#include <algorithm>
#include <climits>

namespace {
constexpr int kUuidLength = 36;
} // namespace

TBanList::TBanList(const QStringList& entries) {
    for (const QString& raw : entries) {
        const QString entry = raw.trimmed().toLower();
        if (entry.isEmpty())
            continue;
        if (entry.contains(QLatin1Char(';')))
            FUuids.insert(entry.left(kUuidLength));
        else if (entry.contains(QLatin1Char('*'))) {
            const QString part = entry.left(entry.indexOf(QLatin1Char('*')));
            if (!part.isEmpty()) // an entry that begins with "*" bans nothing
                FParts.append(part);
        } else
            FNames.insert(entry);
    }
}

bool TBanList::Bans(const QString& displayName, const QString& uuid) const {
    if (!uuid.isEmpty() && FUuids.contains(uuid.toLower()))
        return true;
    const QString name = displayName.toLower();
    if (FNames.contains(name))
        return true;
    for (const QString& part : FParts)
        if (name.contains(part))
            return true;
    return false;
}

int ResultScore(const TResultEntry& entry, bool withPicture) {
    int score = (entry.Country.isEmpty() ? 0 : 1) + (entry.Tags.isEmpty() ? 0 : 1);
    if (withPicture && !entry.Favicon.isEmpty())
        score *= 2;
    return score;
}

int TResultIndex::First(const QHash<QString, int>& index, const QString& key) {
    if (key.isEmpty())
        return INT_MAX; // a row without that field matches nothing by it
    const auto it = index.constFind(key);
    return it == index.constEnd() ? INT_MAX : it.value();
}

TResultIndex::TDecision TResultIndex::Check(const TResultEntry& row) const {
    // A station already listed anywhere, hidden or not, is never listed again: otherwise an
    // earlier item it once replaced by a better description would let it in a second time.
    if (First(FByUuid, row.UUID) != INT_MAX)
        return {false, -1};
    const int byLower = First(FByLowerTitle, row.Title.toLower());
    const int byUrl = First(FByUrl, row.URL);
    const int stop = std::min({byLower, byUrl, Size() - 1});
    // The name inside an earlier title: only items before the first look-up hit can decide
    // before it, so the scan ends there.
    int byName = INT_MAX;
    if (!row.Title.isEmpty())
        for (int i = 0; i <= stop; ++i)
            if (FItems.at(i).Title.contains(row.Title)) {
                byName = i;
                break;
            }
    const int first = std::min({byName, byLower, byUrl});
    if (first == INT_MAX)
        return {};
    if (first == byName)
        return {false, -1};
    const TListed& listed = FItems.at(first);
    // Same title: the listed row's picture does not count for it, so a better-described newcomer
    // wins; same address: both count their pictures.
    const bool sameTitle = first == byLower;
    const int listedScore = sameTitle ? listed.Score : listed.ScoreWithPicture;
    if (ResultScore(row, true) > listedScore)
        return {true, first};
    return {false, -1};
}

void TResultIndex::Add(const TResultEntry& row) {
    const int index = Size();
    FItems.append({row.Title, qint8(ResultScore(row, false)), qint8(ResultScore(row, true))});
    if (!row.UUID.isEmpty() && !FByUuid.contains(row.UUID))
        FByUuid.insert(row.UUID, index);
    const QString lower = row.Title.toLower();
    if (!FByLowerTitle.contains(lower))
        FByLowerTitle.insert(lower, index);
    if (!row.URL.isEmpty() && !FByUrl.contains(row.URL))
        FByUrl.insert(row.URL, index);
}

void TResultIndex::Clear() {
    FItems.clear();
    FByUuid.clear();
    FByLowerTitle.clear();
    FByUrl.clear();
}
