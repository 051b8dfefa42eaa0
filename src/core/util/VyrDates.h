#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace VyrUtil {

// 1900-01-01 00:00:00 local time: stands for "never" in stored dates.
QDateTime NullDate();

// "YYYY-MM-DD hh:nn:ss" in local time, seconds whole (milliseconds are dropped).
QString DateTimeToText(const QDateTime& value);
QString DateToText(const QDateTime& value);
QString TimeToText(const QDateTime& value);

// Reads the fixed positions of DateTimeToText. Empty when year, month or day is not a decimal
// number (the caller picks its fallback); hour, minute and second that are missing or not
// numbers count as 0; numbers that form no valid date-time give NullDate().
std::optional<QDateTime> TextToDateTime(const QString& text);

} // namespace VyrUtil
