#pragma once

#include "core/stationlist/StationListFile.h"

#include <optional>

class TDMUser;

// Station lists and the user database: a category written out, a read list stored.
namespace StationList {

// The category with all its stations (active or not) in list order; nothing when there is no
// such category. name receives the category's name (the file name proposed to the listener).
std::optional<QByteArray> ExportCategory(TDMUser& db, qint64 id, const THeader& header,
                                         QString* name = nullptr);

// Stores a read list as a new category with LIST_POS 1, so it sorts first until the next
// renumbering. All or nothing: nothing when the store failed.
std::optional<qint64> Import(TDMUser& db, const TReadResult& list);

// Replaces the file at path with the document only once it is completely written; the error
// for the listener, or empty.
QString SaveFile(const QString& path, const QByteArray& document);

// "<name> StationList" and the program's address, dated now.
THeader HeaderFor(const QString& programName, const QString& homepage);

} // namespace StationList
