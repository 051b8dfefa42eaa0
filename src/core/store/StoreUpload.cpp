/*
 * Turns database rows into named texts for the upload. Categories and Stations each pass a query
 * and its table definition to ReadRows, which finds the date-time columns once and then formats
 * the rows through RowOf and CellText. Callers can tell a failed read, which gives no value, from
 * an empty table, which gives an empty list.
 */
#include "core/store/StoreUpload.h"

#include "core/store/StoreSchema.h"
#include "core/store/StoreSql.h"
#include "core/store/TDMUser.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Store::Upload {
namespace {

// The columns the schema declares as DATETIME: SQLite hands them over as plain text.
QSet<QString> DateTimeColumns(const TableDef& table) {
    // Relies on the create text having one column per line. For STATIONS the result is LAST_USED
    // alone, for CATEGORIES it is empty.
    static const QRegularExpression column(QStringLiteral(R"(^\s*(\w+)\s+DATETIME\b)"),
                                           QRegularExpression::MultilineOption |
                                               QRegularExpression::CaseInsensitiveOption);
    QSet<QString> names;
    auto it = column.globalMatch(QString::fromLatin1(table.createSql));
    while (it.hasNext())
        names.insert(it.next().captured(1).toUpper());
    return names;
}

QString CellText(const QVariant& value, bool dateTime) {
    if (value.isNull())
        return {};
    if (dateTime) {
        const QDateTime when = DateTimeFromDb(value);
        // A date-time that cannot be parsed is sent as it is stored rather than lost.
        if (when.isValid())
            return QLocale().toString(when, QLocale::ShortFormat);
    }
    return value.toString();
}

TextRow RowOf(const QSqlQuery& q, const QSet<QString>& dateTimes) {
    const QSqlRecord record = q.record();
    TextRow row;
    row.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        // Column names are upper case in the set, so the lookup does not depend on how the file
        // spells them.
        row.append({name, CellText(q.value(i), dateTimes.contains(name.toUpper()))});
    }
    return row;
}

std::optional<QList<TextRow>> ReadRows(TDMUser& db, const QString& title, const QString& sql,
                                       const QVariantList& params, const TableDef& table) {
    const QSet<QString> dateTimes = DateTimeColumns(table);
    QList<TextRow> rows;
    const bool ok =
        db.Read(title, sql, params, [&](const QSqlQuery& q) { rows.append(RowOf(q, dateTimes)); });
    // Rows read before the failure are dropped, so a partial library is not taken for the whole
    // one.
    if (!ok)
        return std::nullopt;
    return rows;
}

} // namespace

std::optional<QList<TextRow>> Categories(TDMUser& db) {
    return ReadRows(db, QStringLiteral("QryUploadCats"),
                    QStringLiteral("select ID_CAT, CATNAME, LIST_POS from CATEGORIES "
                                   "order by LIST_POS"),
                    {}, CategoriesTable());
}

// The columns follow the file's own order: where AddCustomIfMissing added CUSTOM, it comes last.
// Stations whose ID_CATEGORY is NULL match no id.
std::optional<QList<TextRow>> Stations(TDMUser& db, qint64 categoryId) {
    return ReadRows(db, QStringLiteral("QryUploadStations"),
                    QStringLiteral("select * from STATIONS where ID_CATEGORY = ? "
                                   "order by LIST_POS"),
                    {categoryId}, StationsTable());
}

} // namespace Store::Upload
