/*
 * Converts between Qt values and the text forms used in the database and in log lines.
 * DateTimeToDb and DateTimeFromDb are a pair: the first writes local time in one fixed layout, and
 * the second tries a quick reader for that layout before it falls back to slower parsing.
 * UtcDateDaysBack makes the date limits for the history queries. SqlForLog puts parameter values
 * into a statement's text, using LiteralForLog for each of them.
 */
#include "core/store/StoreSql.h"

#include <QTimeZone>
#include <optional>
#include <utility>

namespace Store {

Clock SystemClock() {
    return [] { return QDateTime::currentDateTime(); };
}

// The fixed width lets the database sort the text by time. No UTC offset is stored, so readers
// have to take the text as local time.
QString DateTimeToDb(const QDateTime& value) {
    return value.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

namespace {

// The layout DateTimeToDb writes ("yyyy-MM-dd hh:mm:ss", optionally ".zzz"), read digit by digit:
// the general parser costs more than the whole query of a history screen. Anything else, or a
// date that does not exist, is left to the general parser.
std::optional<QDateTime> FromStoredLayout(QStringView text) {
    if (text.size() != 19 && text.size() != 23)
        return std::nullopt;
    const auto number = [&](int at, int length) {
        int value = 0;
        for (int i = at; i < at + length; ++i) {
            if (!text[i].isDigit())
                return -1;
            value = value * 10 + text[i].digitValue();
        }
        return value;
    };
    // Offsets of the separators in "yyyy-MM-dd hh:mm:ss". The length check above guarantees that
    // each of them lies inside the text.
    const std::pair<int, char> separators[] = {{4, '-'}, {7, '-'}, {10, ' '}, {13, ':'}, {16, ':'}};
    for (const auto& [at, separator] : separators)
        if (text[at] != QLatin1Char(separator))
            return std::nullopt;
    if (text.size() == 23 && text[19] != QLatin1Char('.'))
        return std::nullopt;
    // QDate and QTime check the ranges: a 31st of February or an hour of 25 is invalid and goes to
    // the general parser.
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2),
                     text.size() == 23 ? number(20, 3) : 0);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    QDateTime parsed(date, time);
    if (!parsed.isValid() || parsed.time() != time)
        return std::nullopt; // a local time a clock change skipped
    return parsed;
}

} // namespace

QDateTime DateTimeFromDb(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    QString text = value.toString().trimmed();
    if (const std::optional<QDateTime> stored = FromStoredLayout(text))
        return *stored;
    // An ISO text with a T fails the quick reader at offset 10, where a space is expected. With
    // the T replaced it fits the formats below. fromString needs the whole text to match, and a
    // bare date gives midnight.
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    for (const char* format :
         {"yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-dd"}) {
        const QDateTime parsed = QDateTime::fromString(text, QLatin1String(format));
        if (parsed.isValid())
            return parsed;
    }
    return {};
}

// The change to UTC comes before the date is taken: 00:30 on 10 May at UTC+2 is still 9 May in
// UTC, so 7 days back gives 2 May.
QString UtcDateDaysBack(const QDateTime& now, int days) {
    return now.toUTC().date().addDays(-days).toString(Qt::ISODate);
}

static QString LiteralForLog(const QVariant& value) {
    // Has to come before the type switch, or a null of type QString would be shown as an empty
    // quoted text.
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
        // Doubling the quotes keeps the literal valid SQL: Don't becomes 'Don''t'.
        text.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    }
}

// Replaces each ? outside quotes with the next value: "ID = ? and NAME = '?'" with {5} becomes "ID
// = 5 and NAME = '?'". When the values run out, further question marks stay as they are.
QString SqlForLog(const QString& sql, const QVariantList& params) {
    QString out;
    out.reserve(sql.size() + 16 * params.size());
    qsizetype next = 0;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            // A doubled quote inside a literal closes it here and reopens it with the next
            // character, so the state is right again afterwards.
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?') && next < params.size()) {
            out += LiteralForLog(params.at(next++));
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace Store
