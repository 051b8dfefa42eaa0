/*
 * Moves station lists between the user database and files. On the way out, a category and its
 * stations are loaded and turned into a document by Write, which SaveFile then puts on disk. On
 * the way in, a result already checked by Read is logged and inserted as a new category. The
 * functions share no state; the caller passes the database and joins the steps.
 */
#include "core/stationlist/StationListStore.h"

#include "core/log/VyrDebug.h"
#include "core/store/StoreLibrary.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

namespace StationList {

std::optional<QByteArray> ExportCategory(TDMUser& db, qint64 id, const THeader& header,
                                         QString* name) {
    const std::optional<Store::CategoryRow> category = Store::Categories::ById(db, id);
    // An unknown id leaves name untouched.
    if (!category)
        return std::nullopt;
    const auto stations = Store::Stations::ByCategory(db, id, Store::Stations::Which::All);
    if (name)
        *name = category->name;
    return Write(category->name, stations, header);
}

// Expects a result that is Ok(); the error field is not consulted here.
std::optional<qint64> Import(TDMUser& db, const TReadResult& list) {
    LogValue(LogSender{"ImportStationList"}, QStringLiteral("Importing "), list.categoryName);
    LogValue(LogSender{"ImportStationList"}, QStringLiteral("Filetype "), list.fileType);
    Log(LogSender{"ImportStationList"}, QStringLiteral("%1 Stations detected, %2 skipped")
                                            .arg(list.stations.size() + list.skipped)
                                            .arg(list.skipped));
    for (const QString& reason : list.skipReasons)
        LogValue(LogSender{"ImportStationList"}, QStringLiteral("!Skipped "), reason);
    return Store::Categories::InsertWithStations(db, list.categoryName, 1, list.stations);
}

QString SaveFile(const QString& path, const QByteArray& document) {
    QSaveFile file(path);
    // The order matters: commit replaces the target, so it runs only after a full write. Otherwise
    // the temporary file is dropped and the old file stays.
    if (file.open(QIODevice::WriteOnly) && file.write(document) == document.size() && file.commit())
        return {};
    return QCoreApplication::translate("StationList", "Cannot write %1: %2")
        .arg(QFileInfo(path).fileName(), file.errorString());
}

THeader HeaderFor(const QString& programName, const QString& homepage) {
    return {programName + QStringLiteral(" StationList"), homepage, QDateTime::currentDateTime()};
}

} // namespace StationList
