/*
 * Turns an environment variable into a clock with a fixed date and a running time of day.
 */
#include "app/TodayOverride.h"

#include "core/log/VyrDebug.h"

std::function<QDateTime()> ClockFromEnvironment() {
    const QString text = qEnvironmentVariable("VYRENTA_TODAY").trimmed();
    if (text.isEmpty())
        return {};
    const QDate day = QDate::fromString(text, Qt::ISODate);
    // The length test holds the input to the ten characters of a form like 2024-12-05.
    if (!day.isValid() || text.size() != 10) {
        LogValue(LogSender{"main"}, QStringLiteral("!VYRENTA_TODAY is no date (YYYY-MM-DD): "),
                 text);
        return {};
    }
    LogValue(LogSender{"main"}, QStringLiteral("#Running on the day "), day.toString(Qt::ISODate));
    return [day] { return QDateTime(day, QTime::currentTime()); };
}
