#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSharedData>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

// The column names of a directory answer with an index that finds a name without regard to
// case in constant time. Tables and the rows they hand out share one copy.
struct TDirColumns : QSharedData {
    QStringList names;
    QHash<QString, int> byFoldedName;

    int Find(const QString& name) const; // -1 when absent
    int FindOrAdd(const QString& name);
};

// The members one row has, packed: the member count, then per member its column, its JSON
// type and its value as UTF-8 text (numbers in the form they were sent, nested values as
// compact JSON), each count and length as a variable-length number. A row holds only its own
// members, and a member costs fewer bytes than it took in the answer.
using TDirCells = QByteArray;

// One row of a directory answer: the values of the table's columns, found by name without
// regard to case. Members the answer did not have read as empty.
class TDirRow {
public:
    TDirRow() = default;
    TDirRow(QExplicitlySharedDataPointer<const TDirColumns> columns, TDirCells cells)
        : FColumns(std::move(columns)), FCells(std::move(cells)) {}

    QVariant Value(const QString& column) const;
    // Text form: numbers in decimal, booleans as "true"/"false", null and missing as "".
    QString Text(const QString& column) const;
    // A number sent as a number or as its text; fallback when neither.
    qint64 Integer(const QString& column, qint64 fallback = 0) const;
    // true/false sent as a boolean, as "true"/"false" or as 1/0.
    bool Bool(const QString& column, bool fallback = false) const;
    // The table has the column (this row may still lack the member).
    bool Has(const QString& column) const;

private:
    QExplicitlySharedDataPointer<const TDirColumns> FColumns;
    TDirCells FCells;
};

// An in-memory table filled from a JSON answer: one column per member name, one row per array
// element. Parsing and appending take time and memory in proportion to the members sent,
// however many distinct names they use. Closing it empties rows and structure.
class TRowTable {
public:
    TRowTable();

    // An array of objects gives one row per object, a single object one row. Nested values are
    // kept as compact JSON text. Nullopt with an error text for anything else (an HTML page,
    // a single value longer than kMaxValueBytes). With `keep`, only those columns (any case)
    // are kept; the others are read past and cost nothing. The answer is parsed as a stream of
    // events straight into the packed rows, never into a document first.
    static std::optional<TRowTable> FromJson(const QByteArray& json, QString* error = nullptr,
                                             const QStringList* keep = nullptr);
    static constexpr qsizetype kMaxValueBytes = 1 << 20;

    const QStringList& Columns() const { return FColumns->names; }
    int ColumnIndex(const QString& name) const { return FColumns->Find(name); } // case ignored
    int RowCount() const { return FRowCount; }
    bool IsEmpty() const { return FRowCount == 0; }
    TDirRow Row(int index) const;
    QString Text(int row, const QString& column) const { return Row(row).Text(column); }
    // Values held over all rows: the memory the table costs grows with this, never with
    // rows times columns.
    qsizetype CellCount() const;

    // Appends the rows of other; an empty table first takes other's structure. Columns are
    // matched by name; new columns are added.
    void AppendRows(const TRowTable& other);
    void Close();

private:
    friend class TRowBuilder;
    void AddRow(const TDirCells& cells);
    qsizetype RowOffset(int index) const;

    // Every row's packed cells back to back; the offset of every kRowsPerMark-th row is kept,
    // the others are found by skipping rows from there. One index entry per row would cost
    // more than a hostile answer of empty objects took to send.
    static constexpr int kRowsPerMark = 8;
    QExplicitlySharedDataPointer<TDirColumns> FColumns;
    QByteArray FArena;
    QList<qsizetype> FMarks;
    int FRowCount = 0;
    qsizetype FCellCount = 0;
};
