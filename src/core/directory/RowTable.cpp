/*
 * Parses a JSON answer into sparse rows and reads them back by column name. Each name gets a fixed
 * index in TDirColumns, and a row stores (index, value) pairs for its own members, sorted by
 * index. Every path that builds or renumbers cells ends in SortAndDropRepeats, because
 * TDirRow::Value finds a cell by binary search. Text, Integer and Bool all go through Value and
 * differ in how they convert what it returns.
 */
#include "core/directory/RowTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace {

QString FoldedName(const QString& name) {
    return name.toCaseFolded();
}

// Sorts cells by column; of cells with the same column (a member sent twice, or under names that
// differ in case only) the last one sent wins.
void SortAndDropRepeats(TDirCells& cells) {
    // The sort must be stable: equal columns keep their order, so the later cell overwrites the
    // earlier one below. For example (2,a), (0,b), (2,c) becomes (0,b), (2,c).
    std::stable_sort(cells.begin(), cells.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    qsizetype kept = 0;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (kept > 0 && cells.at(kept - 1).first == cells.at(i).first)
            cells[kept - 1] = std::move(cells[i]);
        else
            cells[kept++] = std::move(cells[i]);
    }
    cells.resize(kept);
}

// The whole number d stands for, when it has one that fits: casting anything else (1e300, NaN,
// 2.5) to an integer is undefined or lossy.
std::optional<qint64> WholeNumber(double d) {
    constexpr double kTwoPow63 = 9223372036854775808.0;
    // The negated form also catches NaN, which fails both comparisons. The upper bound is
    // exclusive because 2^63 is one more than qint64 can hold.
    if (!(d >= -kTwoPow63 && d < kTwoPow63))
        return std::nullopt;
    const auto whole = static_cast<qint64>(d);
    // A fraction does not survive the round trip: 2.5 becomes 2, and 2.0 differs from 2.5.
    if (static_cast<double>(whole) != d)
        return std::nullopt;
    return whole;
}

QVariant FromJsonValue(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        if (const auto whole = WholeNumber(d))
            return *whole;
        return d;
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    // JSON null gives an invalid value, so it reads like a missing member, although its column
    // still exists.
    return {};
}

} // namespace

int TDirColumns::Find(const QString& name) const {
    return byFoldedName.value(FoldedName(name), -1);
}

int TDirColumns::FindOrAdd(const QString& name) {
    const QString folded = FoldedName(name);
    if (const auto it = byFoldedName.constFind(folded); it != byFoldedName.cend())
        return it.value();
    // The index is the name's place in names, so both containers must grow together. The first
    // spelling is kept: after "URL", a later "url" gets the same index.
    const auto index = static_cast<int>(names.size());
    byFoldedName.insert(folded, index);
    names.append(name);
    return index;
}

QVariant TDirRow::Value(const QString& column) const {
    // A default-constructed row has no columns and reads as empty throughout.
    const int index = FColumns ? FColumns->Find(column) : -1;
    if (index < 0)
        return {};
    const auto it = std::lower_bound(FCells.cbegin(), FCells.cend(), index,
                                     [](const auto& cell, int c) { return cell.first < c; });
    // lower_bound stops at the first cell not below index, which may belong to a later column when
    // this row lacks the member.
    return it != FCells.cend() && it->first == index ? it->second : QVariant();
}

bool TDirRow::Has(const QString& column) const {
    return FColumns && FColumns->Find(column) >= 0;
}

QString TDirRow::Text(const QString& column) const {
    const QVariant v = Value(column);
    if (!v.isValid())
        return {};
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return v.toString();
}

// Text is tried as an integer first, which keeps large values exact, and only then as a double:
// "12.7" gives 12, while "1e300" gives the fallback. Booleans and missing values also give the
// fallback.
qint64 TDirRow::Integer(const QString& column, qint64 fallback) const {
    const QVariant v = Value(column);
    bool ok = false;
    qint64 n = 0;
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        n = text.toLongLong(&ok);
        if (!ok) {
            // "12.0" or "1e3" count; a fraction is cut, a number out of range is no number.
            const double d = std::trunc(text.toDouble(&ok));
            const auto whole = ok ? WholeNumber(d) : std::nullopt;
            ok = whole.has_value();
            n = whole.value_or(0);
        }
    } else if (v.typeId() == QMetaType::Double) {
        if (WholeNumber(std::trunc(v.toDouble())))
            n = v.toLongLong(&ok);
    } else if (v.isValid() && v.typeId() != QMetaType::Bool) {
        n = v.toLongLong(&ok);
    }
    return ok ? n : fallback;
}

bool TDirRow::Bool(const QString& column, bool fallback) const {
    const QVariant v = Value(column);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // Numbers pass through their text form, so 1 is true and 0 is false, while 2 or a missing
    // value gives the fallback.
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}

TRowTable::TRowTable() : FColumns(new TDirColumns) {}

std::optional<TRowTable> TRowTable::FromJson(const QByteArray& json, QString* error) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    QJsonArray items;
    if (doc.isArray()) {
        items = doc.array();
    } else if (doc.isObject()) {
        items.append(doc.object());
    } else {
        if (error)
            *error = parseError.error != QJsonParseError::NoError
                         ? QStringLiteral("No JSON answer: ") + parseError.errorString()
                         : QStringLiteral("No JSON array or object in the answer");
        return std::nullopt;
    }
    TRowTable table;
    table.FRows.reserve(items.size());
    for (const QJsonValue& item : std::as_const(items)) {
        // One element of another kind rejects the whole answer, including the rows already read.
        // An empty array is accepted and gives a table without rows or columns.
        if (!item.isObject()) {
            if (error)
                *error = QStringLiteral("JSON array holds a non-object");
            return std::nullopt;
        }
        const QJsonObject object = item.toObject();
        TDirCells cells;
        cells.reserve(object.size());
        for (auto it = object.begin(); it != object.end(); ++it)
            cells.append({table.FColumns->FindOrAdd(it.key()), FromJsonValue(it.value())});
        SortAndDropRepeats(cells);
        table.FRows.append(std::move(cells));
    }
    return table;
}

// The index must be below RowCount(). The row shares the columns and holds its own cell list, so
// it stays readable after the table is closed or extended.
TDirRow TRowTable::Row(int index) const {
    return TDirRow(QExplicitlySharedDataPointer<const TDirColumns>(FColumns), FRows.at(index));
}

qsizetype TRowTable::CellCount() const {
    qsizetype count = 0;
    for (const TDirCells& cells : FRows)
        count += cells.size();
    return count;
}

void TRowTable::AppendRows(const TRowTable& other) {
    if (FRows.isEmpty() && FColumns->names.isEmpty()) {
        *this = other;
        return;
    }
    // Appending to FRows while looping over the same list would disturb the loop, so a table added
    // to itself is read from a copy.
    if (&other == this) {
        const TRowTable copy = other;
        AppendRows(copy);
        return;
    }
    // The assignment above lets two tables share one column object; without detaching, a name
    // added here would appear in the other table as well.
    FColumns.detach(); // rows handed out keep the columns they were made with
    QList<int> target;
    target.reserve(other.FColumns->names.size());
    // Maps other's column numbers to this table's. With columns url, name here and name, url in
    // other, target is 1, 0.
    for (const QString& name : other.FColumns->names)
        target.append(FColumns->FindOrAdd(name));
    FRows.reserve(FRows.size() + other.FRows.size());
    for (const TDirCells& row : other.FRows) {
        TDirCells cells = row;
        for (auto& cell : cells)
            cell.first = target.at(cell.first);
        // Renumbering can break the order: cells 0, 1 become 1, 0 in that example, and Value needs
        // them sorted.
        SortAndDropRepeats(cells);
        FRows.append(std::move(cells));
    }
}

void TRowTable::Close() {
    // A new object instead of clearing the old one, which rows handed out earlier may still use.
    FColumns = new TDirColumns;
    FRows.clear();
}
