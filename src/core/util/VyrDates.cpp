/*
 * Converts date-times to and from fixed-position text. The writers join the parts with separators,
 * while the reader picks each number by its position and ignores what stands between, so both
 * sides must change together.
 */
#include "core/util/VyrDates.h"

namespace VyrUtil {

namespace {

QString TwoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

// The number at the 1-based position, or nothing when the characters there are not all digits.
std::optional<int> NumberAt(const QString& text, qsizetype position, qsizetype length) {
    // In "2024-03-09 18:05:07" the month is at position 6 and the hour at 12. A part cut short by
    // the end of the text still counts: "2024-03-9" gives day 9.
    const QStringView part = QStringView(text).mid(position - 1, length);
    if (part.isEmpty())
        return std::nullopt;
    for (QChar c : part) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return part.toInt();
}

} // namespace

QDateTime NullDate() {
    static const QDateTime nullDate(QDate(1900, 1, 1), QTime(0, 0, 0));
    return nullDate;
}

QString DateToText(const QDateTime& value) {
    const QDate date = value.date();
    return QString::number(date.year()) + u'-' + TwoDigits(date.month()) + u'-' +
           TwoDigits(date.day());
}

QString TimeToText(const QDateTime& value) {
    const QTime time = value.time();
    return TwoDigits(time.hour()) + u':' + TwoDigits(time.minute()) + u':' +
           TwoDigits(time.second());
}

QString DateTimeToText(const QDateTime& value) {
    return DateToText(value) + u' ' + TimeToText(value);
}

std::optional<QDateTime> TextToDateTime(const QString& text) {
    const auto year = NumberAt(text, 1, 4);
    const auto month = NumberAt(text, 6, 2);
    const auto day = NumberAt(text, 9, 2);
    if (!year || !month || !day)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    const QTime time(NumberAt(text, 12, 2).value_or(0), NumberAt(text, 15, 2).value_or(0),
                     NumberAt(text, 18, 2).value_or(0));
    if (!date.isValid() || !time.isValid())
        return NullDate();
    // Date and time can each be valid and yet name no local time, as in the hour skipped when
    // clocks go forward.
    const QDateTime result(date, time);
    return result.isValid() ? result : NullDate();
}

} // namespace VyrUtil
