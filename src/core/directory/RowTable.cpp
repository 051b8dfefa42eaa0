#include "core/directory/RowTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

int IndexOf(const QStringList& columns, const QString& name) {
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The whole number d stands for, when it has one that fits: casting anything else (1e300, NaN,
// 2.5) to an integer is undefined or lossy.
std::optional<qint64> WholeNumber(double d) {
    constexpr double kTwoPow63 = 9223372036854775808.0;
    if (!(d >= -kTwoPow63 && d < kTwoPow63))
        return std::nullopt;
    const auto whole = static_cast<qint64>(d);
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
    return {};
}

} // namespace

QVariant TDirRow::Value(const QString& column) const {
    const int i = IndexOf(FColumns, column);
    return i < 0 || i >= FValues.size() ? QVariant() : FValues.at(i);
}

bool TDirRow::Has(const QString& column) const {
    return IndexOf(FColumns, column) >= 0;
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
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}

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
    for (const QJsonValue& item : std::as_const(items)) {
        if (!item.isObject()) {
            if (error)
                *error = QStringLiteral("JSON array holds a non-object");
            return std::nullopt;
        }
        const QJsonObject object = item.toObject();
        QVariantList values(table.FColumns.size());
        for (auto it = object.begin(); it != object.end(); ++it) {
            int column = table.ColumnIndex(it.key());
            if (column < 0) {
                column = table.AddColumn(it.key());
                values.append(QVariant());
            }
            values[column] = FromJsonValue(it.value());
        }
        table.FRows.append(values);
    }
    return table;
}

int TRowTable::ColumnIndex(const QString& name) const {
    return IndexOf(FColumns, name);
}

int TRowTable::AddColumn(const QString& name) {
    FColumns.append(name);
    for (QVariantList& row : FRows)
        row.append(QVariant());
    return static_cast<int>(FColumns.size() - 1);
}

void TRowTable::AppendRows(const TRowTable& other) {
    if (FRows.isEmpty() && FColumns.isEmpty()) {
        *this = other;
        return;
    }
    QList<int> target;
    for (const QString& name : other.FColumns) {
        int column = ColumnIndex(name);
        target.append(column >= 0 ? column : AddColumn(name));
    }
    for (const QVariantList& row : other.FRows) {
        QVariantList values(FColumns.size());
        for (int i = 0; i < row.size() && i < target.size(); ++i)
            values[target.at(i)] = row.at(i);
        FRows.append(values);
    }
}

void TRowTable::Close() {
    FColumns.clear();
    FRows.clear();
}
