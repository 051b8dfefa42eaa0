/*
 * Converts between QDateTime and the text form kept in the database, and renders statements for
 * the log. DateTimeToDb fixes the layout that DateTimeFromDb reads back and that UtcDateDaysBack
 * cuts to its date part, so the three must change together.
 */
#include "core/store/StoreSql.h"

#include <QTimeZone>

namespace Store {

Clock SystemClock() {
    return [] { return QDateTime::currentDateTime(); };
}

QString DateTimeToDb(const QDateTime& value) {
    return value.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

QDateTime DateTimeFromDb(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    QString text = value.toString().trimmed();
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    // A format must fit the whole text, so a value with milliseconds matches only the first and a
    // bare date only the last, giving midnight. Text that fits none gives an invalid date-time.
    for (const char* format :
         {"yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-dd"}) {
        const QDateTime parsed = QDateTime::fromString(text, QLatin1String(format));
        if (parsed.isValid())
            return parsed;
    }
    return {};
}

// The UTC step can shift the day: 01:00 on the 10th at UTC+2 is still the 9th, so 7 days back is
// the 2nd.
QString UtcDateDaysBack(const QDateTime& now, int days) {
    return now.toUTC().date().addDays(-days).toString(Qt::ISODate);
}

static QString LiteralForLog(const QVariant& value) {
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return value.toString();
    default: {
        QString text = value.toString();
        text.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    }
}

QString SqlForLog(const QString& sql, const QVariantList& params) {
    QString out;
    out.reserve(sql.size() + 16 * params.size());
    qsizetype next = 0;
    // Null outside quotes, otherwise the character that closes the text. A doubled quote closes
    // and reopens at once, so it needs no special case.
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?') && next < params.size()) {
            // The value goes straight to the output and is not scanned, so a "?" inside a song
            // title takes no parameter.
            out += LiteralForLog(params.at(next++));
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace Store
