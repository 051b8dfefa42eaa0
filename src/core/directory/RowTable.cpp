/*
 * Streams a JSON answer into one byte array of packed rows and reads single values back out of it.
 * TRowTable::FromJson first measures the longest token, then lets nlohmann's SAX parser drive
 * TRowBuilder, which gathers the cells of a row and passes the finished row to AddRow. Cells name
 * their column by its index in a TDirColumns that the table shares with its copies and with the
 * rows it hands out, so an index must keep its meaning while that object lives. Numbers stay text
 * until a TDirRow is asked for a value. PutCount and PutCell define the layout that TakeCount and
 * TakeCell rely on, so the two sides must change together.
 */
#include "core/directory/RowTable.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

// The enumerator itself is the type byte of a packed cell. The first three say everything about
// their value; the others are followed by a length and text.
enum TCellType : char { kNull, kFalse, kTrue, kInteger, kUnsigned, kFloat, kString, kNested };

// The column index and the keep filter both compare names in this form, so "Name" and "NAME" are
// one column to each of them.
QString FoldedName(const QString& name) {
    return name.toCaseFolded();
}

// Seven bits per byte, lowest first, with the high bit set on every byte but the last: 300 becomes
// 0xAC 0x02, and anything below 128 takes one byte.
void PutCount(QByteArray& out, quint64 n) {
    while (n >= 0x80) {
        out.append(static_cast<char>((n & 0x7F) | 0x80));
        n >>= 7;
    }
    out.append(static_cast<char>(n));
}

// Reads what PutCount wrote and leaves p just behind it. No end is passed in, so p must stand at
// the start of a count.
quint64 TakeCount(const char*& p) {
    quint64 n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*p++);
        n |= quint64(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return n;
    }
}

bool HasText(char type) {
    return type != kNull && type != kFalse && type != kTrue;
}

// A string "abc" in column 2 takes six bytes: the column, the type, the length 3 and the letters.
// A null there takes two, since HasText stops it after the type. The column must not be negative,
// as the cast would turn -1 into a huge count.
void PutCell(QByteArray& out, int column, char type, const char* text, qsizetype size) {
    PutCount(out, static_cast<quint64>(column));
    out.append(type);
    if (HasText(type)) {
        PutCount(out, static_cast<quint64>(size));
        out.append(text, size);
    }
}

// One packed cell as read back; `text` points into the row.
struct TCell {
    int column = -1;
    char type = kNull;
    // Stays null for types without text; otherwise it is valid only while the byte array it was
    // read from is unchanged.
    const char* text = nullptr;
    qsizetype size = 0;
};

// Moves p to the next cell, so calling it as often as the row's count says walks the whole row.
// The text is not copied.
TCell TakeCell(const char*& p) {
    TCell cell;
    cell.column = static_cast<int>(TakeCount(p));
    cell.type = *p++;
    if (HasText(cell.type)) {
        cell.size = static_cast<qsizetype>(TakeCount(p));
        cell.text = p;
        p += cell.size;
    }
    return cell;
}

// Past one packed row (its count, then its cells).
const char* SkipRow(const char* p) {
    for (quint64 n = TakeCount(p); n > 0; --n)
        TakeCell(p);
    return p;
}

// The whole number d stands for, when it has one that fits: casting anything else (1e300, NaN,
// 2.5) to an integer is undefined or lossy.
std::optional<qint64> WholeNumber(double d) {
    constexpr double kTwoPow63 = 9223372036854775808.0;
    // Written as a negation so that NaN, which fails both comparisons, is rejected too. The upper
    // bound is exclusive because 2^63 itself no longer fits a qint64.
    if (!(d >= -kTwoPow63 && d < kTwoPow63))
        return std::nullopt;
    const auto whole = static_cast<qint64>(d);
    if (static_cast<double>(whole) != d)
        return std::nullopt;
    return whole;
}

// The value as the table's readers know it: numbers a whole number holds as qint64, other
// numbers as double, texts and nested values as QString.
QVariant ValueOf(const TCell& cell) {
    const QByteArray text = QByteArray::fromRawData(cell.text, cell.size);
    switch (cell.type) {
    case kFalse:
        return false;
    case kTrue:
        return true;
    case kInteger:
    case kUnsigned:
    case kFloat: {
        bool ok = false;
        // Trying the integer first keeps digits a double would lose above 2^53. "12.0" fails here,
        // but WholeNumber turns it into 12; 18446744073709551615 is too large for both and comes
        // back as a double.
        if (const qint64 n = text.toLongLong(&ok); ok)
            return n;
        const double d = text.toDouble(&ok);
        if (const auto whole = WholeNumber(d))
            return *whole;
        return d;
    }
    case kString:
    case kNested:
        return QString::fromUtf8(cell.text, cell.size);
    default:
        return {};
    }
}

// The longest string or bare token of a JSON text. The event parser collects each token whole
// before handing it on, so one giant value would cost its size again (and more while it grows).
qsizetype LongestToken(const QByteArray& json) {
    qsizetype longest = 0, run = 0;
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (inString) {
            // An escape counts as written, two for the backslash and the character after it, so
            // the run is never shorter than the decoded text. Stepping over that character also
            // keeps \" from ending the string.
            if (c == '\\') {
                ++i;
                run += 2;
            } else if (c == '"') {
                inString = false;
                longest = std::max(longest, run);
                run = 0;
            } else {
                ++run;
            }
        } else if (c == '"') {
            longest = std::max(longest, run);
            inString = true;
            run = 0;
        } else if (std::strchr("{}[],: \t\r\n", c)) {
            longest = std::max(longest, run);
            run = 0;
        } else {
            ++run;
        }
    }
    // The last run has not been compared yet when the text ends inside a token, as with a lone
    // number or an unterminated string.
    return std::max(longest, run);
}

// JSON text of a string, for nested values kept as compact JSON.
void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
            // negative there, pass for control characters and be escaped instead of copied
            // through.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace

// Turns the parser's events into packed rows: depth 1 is the answer's array (or the object of
// a one-row answer), members of a row are cells, anything nested inside a member becomes its
// compact JSON text.
class TRowBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    TRowBuilder(TRowTable& table, const QStringList* keep) : FTable(table) {
        if (keep)
            for (const QString& name : *keep)
                FKeep.insert(FoldedName(name));
        // Kept apart from FKeep so that an empty keep list means no columns, while a null one
        // means all of them.
        FFilter = keep != nullptr;
    }

    QString Error() const { return FError; }

    bool null() override { return Scalar(kNull, "null"); }
    bool boolean(bool value) override {
        return Scalar(value ? kTrue : kFalse, value ? "true" : "false");
    }
    bool number_integer(number_integer_t value) override {
        return Scalar(kInteger, std::to_string(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return Scalar(kUnsigned, std::to_string(value));
    }
    // Stores the number's own spelling, not the parsed double, so nothing is lost to reformatting.
    bool number_float(number_float_t, const string_t& raw) override { return Scalar(kFloat, raw); }
    bool string(string_t& value) override {
        // Handled here and not in Scalar because a string inside a nested value needs its quotes
        // and escapes back, while a cell of its own is stored bare.
        if (FNested > 0) {
            NestedSeparator();
            if (FColumn >= 0)
                AppendJsonString(FText, value);
            return true;
        }
        return Scalar(kString, value);
    }
    bool binary(binary_t&) override { return Fail(QStringLiteral("binary value")); }
    bool start_object(std::size_t) override {
        // Inside a row, an object can only be the value of a member, so it becomes nested text. A
        // new row starts only at the top level or directly inside the outer array.
        if (FNested > 0 || (FInRow && FDepth >= 1))
            return OpenNested('{');
        if (FDepth == 0 || (FDepth == 1 && FArray)) {
            FInRow = true;
            FRow.clear();
            FRowCells = 0;
            FColumn = -1;
            FRowHasRepeat = false;
        } else {
            return Fail(QStringLiteral("JSON array holds a non-object"));
        }
        ++FDepth;
        return true;
    }
    bool key(string_t& name) override {
        if (FNested > 0) {
            NestedSeparator();
            if (FColumn >= 0) {
                AppendJsonString(FText, name);
                FText += ':';
            }
            // The value that follows this key must not get a comma; NestedSeparator uses up the
            // flag when that value arrives.
            FAfterKey = true;
            return true;
        }
        FColumn = ColumnFor(QString::fromStdString(name));
        return true;
    }
    bool end_object() override {
        if (FNested > 0)
            return CloseNested('}');
        --FDepth;
        FInRow = false;
        EndRow();
        return true;
    }
    bool start_array(std::size_t) override {
        if (FNested > 0 || FInRow)
            return OpenNested('[');
        if (FDepth != 0)
            return Fail(QStringLiteral("JSON array holds a non-object"));
        FArray = true;
        ++FDepth;
        return true;
    }
    bool end_array() override {
        if (FNested > 0)
            return CloseNested(']');
        --FDepth;
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        return Fail(QStringLiteral("No JSON answer: ") + QString::fromUtf8(e.what()));
    }

private:
    // Returning false makes the parser stop. The first reason is kept, so a later one cannot hide
    // it.
    bool Fail(const QString& why) {
        if (FError.isEmpty())
            FError = why;
        return false;
    }

    // A name that is filtered out gives -1 and is never added to the table's columns. The other
    // handlers take a negative FColumn as the sign to follow the structure but store nothing.
    int ColumnFor(const QString& name) {
        if (FFilter && !FKeep.contains(FoldedName(name)))
            return -1;
        return FTable.FColumns->FindOrAdd(name);
    }

    bool Scalar(char type, const std::string& text) {
        if (FNested > 0) {
            NestedSeparator();
            if (FColumn >= 0)
                FText += text;
            return true;
        }
        if (!FInRow)
            return Fail(FDepth == 0 ? QStringLiteral("No JSON array or object in the answer")
                                    : QStringLiteral("JSON array holds a non-object"));
        if (FColumn >= 0)
            AddCell(type, text);
        FColumn = -1;
        return true;
    }

    // FSeenInRow holds, per column, the last row that had it, so a repeat shows in constant time
    // and nothing is cleared between rows. If row 3 sends "Name" and "name", the first stores 3
    // and the second finds 3, which sets FRowHasRepeat.
    void AddCell(char type, const std::string& text) {
        if (FSeenInRow.size() <= static_cast<std::size_t>(FColumn))
            FSeenInRow.resize(static_cast<std::size_t>(FColumn) + 1, -1);
        int& seen = FSeenInRow[static_cast<std::size_t>(FColumn)];
        FRowHasRepeat |= seen == FRowNumber;
        seen = FRowNumber;
        PutCell(FRow, FColumn, type, text.data(), static_cast<qsizetype>(text.size()));
        ++FRowCells;
    }

    // Inside a nested value: a comma before every element but the first of its level.
    void NestedSeparator() {
        if (FAfterKey) {
            FAfterKey = false;
            return;
        }
        if (FFirst.back())
            FFirst.back() = false;
        else if (FColumn >= 0)
            FText += ',';
    }

    // For {"a":{"b":[1,2]}} the row's object is no nested value; the inner object opens level 1
    // and the array level 2. When level 1 closes, the text {"b":[1,2]} becomes the cell of column
    // a. FFirst gets one entry per level and is kept up for skipped columns too.
    bool OpenNested(char bracket) {
        if (FNested > 0)
            NestedSeparator();
        else
            FText.clear();
        ++FNested;
        FFirst.push_back(true);
        if (FColumn >= 0)
            FText += bracket;
        return true;
    }

    bool CloseNested(char bracket) {
        FFirst.pop_back();
        if (FColumn >= 0)
            FText += bracket;
        if (--FNested == 0) {
            if (FColumn >= 0)
                AddCell(kNested, FText);
            FColumn = -1;
            FText.clear();
        }
        return true;
    }

    // A member sent twice (or under names that differ in case only): the last one counts.
    void EndRow() {
        QByteArray cells = FRow;
        quint64 count = FRowCells;
        // Only rows flagged by AddCell pay for this search. {"a":1,"b":2,"A":3} ends as a=3, b=2:
        // the later value takes the earlier place. The kept cells point into FRow, so it must not
        // change until they are packed again.
        if (FRowHasRepeat) {
            std::vector<TCell> kept;
            const char* p = FRow.constData();
            for (int i = 0; i < FRowCells; ++i) {
                const TCell cell = TakeCell(p);
                auto same = std::find_if(kept.begin(), kept.end(),
                                         [&](const TCell& k) { return k.column == cell.column; });
                if (same != kept.end())
                    *same = cell;
                else
                    kept.push_back(cell);
            }
            QByteArray rebuilt;
            for (const TCell& cell : kept)
                PutCell(rebuilt, cell.column, cell.type, cell.text, cell.size);
            cells = rebuilt;
            count = kept.size();
        }
        QByteArray row;
        // The count goes in front of the cells but is known only now, after repeats are gone,
        // which is why the cells were gathered separately.
        PutCount(row, count);
        row += cells;
        FTable.AddRow(row);
        FTable.FCellCount += static_cast<qsizetype>(count);
        ++FRowNumber;
    }

    TRowTable& FTable;
    QSet<QString> FKeep;
    bool FFilter = false;
    QString FError;
    int FDepth = 0;
    bool FArray = false;
    bool FInRow = false;
    int FColumn = -1;
    QByteArray FRow;
    int FRowCells = 0;
    int FRowNumber = 0;
    bool FRowHasRepeat = false;
    std::vector<int> FSeenInRow;
    int FNested = 0;
    std::vector<bool> FFirst;
    bool FAfterKey = false;
    std::string FText;
};

int TDirColumns::Find(const QString& name) const {
    return byFoldedName.value(FoldedName(name), -1);
}

// The first spelling seen is the one shown in names. New columns go at the end, so indexes already
// packed into rows stay valid.
int TDirColumns::FindOrAdd(const QString& name) {
    const QString folded = FoldedName(name);
    if (const auto it = byFoldedName.constFind(folded); it != byFoldedName.cend())
        return it.value();
    const auto index = static_cast<int>(names.size());
    byFoldedName.insert(folded, index);
    names.append(name);
    return index;
}

// Walks the row's cells on each call, so the cost grows with the members of this row, not with the
// columns of the table. A default-made row has neither columns nor cells and gives an invalid
// value.
QVariant TDirRow::Value(const QString& column) const {
    const int index = FColumns ? FColumns->Find(column) : -1;
    if (index < 0 || FCells.isEmpty())
        return {};
    const char* p = FCells.constData();
    std::optional<TCell> found;
    for (quint64 n = TakeCount(p); n > 0; --n) {
        const TCell cell = TakeCell(p);
        if (cell.column == index)
            found = cell;
    }
    return found ? ValueOf(*found) : QVariant();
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
        // A number outside the qint64 range, such as 1e300, leaves ok false and so gives the
        // fallback. Booleans, nulls and missing members end there as well.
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
    // The number 1 arrives here as the text "1", so numbers and strings share these comparisons.
    // Anything else, such as "yes" or 2, gives the fallback.
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}

TRowTable::TRowTable() : FColumns(new TDirColumns) {}

std::optional<TRowTable> TRowTable::FromJson(const QByteArray& json, QString* error,
                                             const QStringList* keep) {
    // Must come before parsing, because the parser would already have built the long token by the
    // time an event reports it.
    if (LongestToken(json) > kMaxValueBytes) {
        if (error)
            *error = QStringLiteral("A value in the answer is too long");
        return std::nullopt;
    }
    TRowTable table;
    TRowBuilder builder(table, keep);
    // The final true makes the parse strict: text after the first complete value is an error. An
    // empty array is a success with no rows and no columns.
    const bool ok = nlohmann::json::sax_parse(json.cbegin(), json.cend(), &builder,
                                              nlohmann::json::input_format_t::json, true);
    if (!ok) {
        if (error)
            *error = builder.Error().isEmpty() ? QStringLiteral("No JSON answer") : builder.Error();
        return std::nullopt;
    }
    // Gives back the spare room the array gained while growing, since a parsed table is often kept
    // but seldom extended.
    table.FArena.squeeze();
    return table;
}

void TRowTable::AddRow(const TDirCells& cells) {
    // The mark is taken before the row is appended, so it is the row's start. Rows 0, 8, 16 and so
    // on get one.
    if (FRowCount % kRowsPerMark == 0)
        FMarks.append(FArena.size());
    FArena += cells;
    ++FRowCount;
}

// Row 19 starts from mark 2, which is row 16, and skips three rows; no lookup skips more than
// seven.
qsizetype TRowTable::RowOffset(int index) const {
    const char* base = FArena.constData();
    const char* p = base + FMarks.at(index / kRowsPerMark);
    for (int i = 0; i < index % kRowsPerMark; ++i)
        p = SkipRow(p);
    return p - base;
}

// An index out of range ends the program, so callers check RowCount first. The row returned holds
// its own bytes and a reference to the columns, and stays usable after the table is changed or
// closed.
TDirRow TRowTable::Row(int index) const {
    if (index < 0 || index >= FRowCount)
        qFatal("TRowTable::Row: index %d out of range", index);
    const qsizetype begin = RowOffset(index);
    const qsizetype end = SkipRow(FArena.constData() + begin) - FArena.constData();
    return TDirRow(QExplicitlySharedDataPointer<const TDirColumns>(FColumns),
                   FArena.mid(begin, end - begin));
}

qsizetype TRowTable::CellCount() const {
    return FCellCount;
}

void TRowTable::AppendRows(const TRowTable& other) {
    if (FRowCount == 0 && FColumns->names.isEmpty()) {
        *this = other;
        return;
    }
    // Appending to itself would move the bytes being read and raise the row count the loop runs
    // to, so the rows are read from a copy.
    if (&other == this) {
        const TRowTable copy = other;
        AppendRows(copy);
        return;
    }
    FColumns.detach(); // rows handed out keep the columns they were made with
    // Maps a column index of other to one here: with "name", "tags" here and "id", "name" there it
    // becomes 2, 0, and "id" is added as the third column. Cells are packed anew because their
    // column number changes.
    QList<int> target;
    target.reserve(other.FColumns->names.size());
    for (const QString& name : other.FColumns->names)
        target.append(FColumns->FindOrAdd(name));
    const char* p = other.FArena.constData();
    for (int row = 0; row < other.FRowCount; ++row) {
        const quint64 count = TakeCount(p);
        // Columns of other that differ only in case in this table would meet in one column.
        std::vector<TCell> kept;
        for (quint64 n = 0; n < count; ++n) {
            TCell cell = TakeCell(p);
            cell.column = target.at(cell.column);
            auto same = std::find_if(kept.begin(), kept.end(),
                                     [&](const TCell& k) { return k.column == cell.column; });
            if (same != kept.end())
                *same = cell;
            else
                kept.push_back(cell);
        }
        QByteArray cells;
        PutCount(cells, kept.size());
        for (const TCell& cell : kept)
            PutCell(cells, cell.column, cell.type, cell.text, cell.size);
        AddRow(cells);
        FCellCount += static_cast<qsizetype>(kept.size());
    }
}

void TRowTable::Close() {
    // A new object, not a cleared one: rows and table copies may still hold the old columns. With
    // no names and no rows, the next AppendRows takes over the other table whole.
    FColumns = new TDirColumns;
    FArena.clear();
    FArena.squeeze();
    FMarks.clear();
    FMarks.squeeze();
    FRowCount = 0;
    FCellCount = 0;
}
