/*
 * Checks the conversion between date values and their fixed text form, in both directions,
 * including the null date of 1900-01-01 and malformed input.
 */
#include "core/util/VyrDates.h"

#include <gtest/gtest.h>

namespace {

using VyrUtil::NullDate;

QDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

TEST(VyrDates, TextFormsUseTwoDigitsAndDropMilliseconds) {
    const QDateTime value(QDate(2024, 7, 18), QTime(9, 5, 3, 789));
    EXPECT_EQ(VyrUtil::DateTimeToText(value), "2024-07-18 09:05:03");
    EXPECT_EQ(VyrUtil::DateToText(value), "2024-07-18");
    EXPECT_EQ(VyrUtil::TimeToText(value), "09:05:03");
    EXPECT_EQ(VyrUtil::DateTimeToText(NullDate()), "1900-01-01 00:00:00");
}

TEST(VyrDates, TextRoundTripsEveryWholeSecond) {
    const QDateTime values[] = {NullDate(), At(2024, 7, 18, 9, 5, 3), At(1999, 12, 31, 23, 59, 59),
                                At(2024, 2, 29, 12, 0, 0), At(9999, 1, 1)};
    // The values cover the null date, a year's last second, a leap day and a far year. None has
    // milliseconds, since the text form drops them.
    for (const QDateTime& value : values) {
        const auto back = VyrUtil::TextToDateTime(VyrUtil::DateTimeToText(value));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, value) << VyrUtil::DateTimeToText(value).toStdString();
    }
}

TEST(VyrDates, TextToDateTimeReadsFixedPositions) {
    // Three outcomes are kept apart. An unreadable date part gives no value, while a well-formed
    // but impossible date or hour gives the null date. A short time such as 9:5 falls back to
    // midnight, and unreadable minutes alone count as 0.
    struct {
        const char* text;
        std::optional<QDateTime> expected;
    } const cases[] = {
        {"2024-07-18 09:05:03", At(2024, 7, 18, 9, 5, 3)},
        {"2024-07-18", At(2024, 7, 18)},
        {"2024-07-18 9:5", At(2024, 7, 18)},
        {"2024-07-18 10:3x:07", At(2024, 7, 18, 10, 0, 7)},
        {"2024-02-30 10:00:00", NullDate()},
        {"2024-13-01 10:00:00", NullDate()},
        {"2024-07-18 25:00:00", NullDate()},
        {"abcd-07-18", std::nullopt},
        {"2024-7-18", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VyrUtil::TextToDateTime(QString::fromLatin1(c.text)), c.expected) << c.text;
}

} // namespace
