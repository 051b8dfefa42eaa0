#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// One row of a directory answer: the values of the table's columns, found by name without
// regard to case. Members the answer did not have read as empty.
class TDirRow {
public:
    TDirRow() = default;
    TDirRow(QStringList columns, QVariantList values)
        : FColumns(std::move(columns)), FValues(std::move(values)) {}

    QVariant Value(const QString& column) const;
    // Text form: numbers in decimal, booleans as "true"/"false", null and missing as "".
    QString Text(const QString& column) const;
    // A number sent as a number or as its text; fallback when neither.
    qint64 Integer(const QString& column, qint64 fallback = 0) const;
    // true/false sent as a boolean, as "true"/"false" or as 1/0.
    bool Bool(const QString& column, bool fallback = false) const;
    bool Has(const QString& column) const;

private:
    QStringList FColumns;
    QVariantList FValues;
};

// An in-memory table filled from a JSON answer: one column per member name, one row per array
// element. Closing it empties rows and structure.
class TRowTable {
public:
    // An array of objects gives one row per object, a single object one row. Nested values are
    // kept as compact JSON text. Nullopt with an error text for anything else (an HTML page).
    static std::optional<TRowTable> FromJson(const QByteArray& json, QString* error = nullptr);

    const QStringList& Columns() const { return FColumns; }
    int ColumnIndex(const QString& name) const; // -1 when absent; case is ignored
    int RowCount() const { return static_cast<int>(FRows.size()); }
    bool IsEmpty() const { return FRows.isEmpty(); }
    TDirRow Row(int index) const { return TDirRow(FColumns, FRows.at(index)); }
    QString Text(int row, const QString& column) const { return Row(row).Text(column); }

    // Appends the rows of other; an empty table first takes other's structure. Columns are
    // matched by name; new columns are added.
    void AppendRows(const TRowTable& other);
    void Close();

private:
    int AddColumn(const QString& name);

    QStringList FColumns;
    QList<QVariantList> FRows;
};
