// Feeds arbitrary bytes to the station list reader. Whatever it accepts must be safe to store
// and show (http or https addresses, GUID-form UUIDs, one-line bounded names), and writing it
// out and reading it back must give the same category and stations.
#include "core/stationlist/StationListFile.h"

#include <QUrl>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool OneLine(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0x2028)
            return false;
    return true;
}

void Check(bool ok) {
    if (!ok)
        std::abort();
}

void CheckStation(const Store::StationRow& row) {
    const QString scheme = QUrl(row.urlStream).scheme().toLower();
    Check(scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    Check(row.uuid.size() == 36 && !row.uuid.contains(QLatin1Char('/')) &&
          !row.uuid.contains(QLatin1Char('.')));
    Check(row.name.size() <= 2 * 48 && OneLine(row.name));
    Check(OneLine(row.country) && OneLine(row.state) && OneLine(row.tags));
    Check(row.tags.size() <= StationList::kMaxTagsLength);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const StationList::TReadResult read = StationList::Read(bytes);
    if (!read.Ok()) {
        Check(read.stations.isEmpty());
        return 0;
    }
    Check(!read.categoryName.isEmpty() &&
          read.categoryName.size() <= StationList::kCategoryNameWidth);
    Check(OneLine(read.categoryName));
    for (const Store::StationRow& row : read.stations)
        CheckStation(row);

    const QByteArray written = StationList::Write(read.categoryName, read.stations, {});
    const StationList::TReadResult again = StationList::Read(written);
    Check(again.Ok());
    Check(again.categoryName == read.categoryName);
    Check(again.stations.size() == read.stations.size() && again.skipped == 0);
    for (qsizetype i = 0; i < read.stations.size(); ++i)
        Check(again.stations[i].urlStream == read.stations[i].urlStream);
    return 0;
}
