#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <functional>

namespace Store {

// The store asks this for "now" wherever a rule depends on the date (history pruning,
// compaction, the history window), so tests can set the date.
using Clock = std::function<QDateTime()>;
Clock SystemClock();

// Date-times are stored as ISO 8601 text, date first, local clock, with milliseconds: the form
// older files already hold, so plain text comparison and SQLite's date() order them.
QString DateTimeToDb(const QDateTime& value);
QDateTime DateTimeFromDb(const QVariant& value);
// The bare calendar date that SQLite's date('now', '-N day') gives: N days before the UTC date.
QString UtcDateDaysBack(const QDateTime& now, int days);

// The statement as a reader of the debug log wants it: every "?" outside quotes replaced by its
// bound value, texts quoted with doubled single quotes. For display only, never executed.
QString SqlForLog(const QString& sql, const QVariantList& params);

} // namespace Store
