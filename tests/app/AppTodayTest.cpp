// The day the program runs on, as the demo and testers set it through VYRENTA_TODAY.
#include "app/TodayOverride.h"

#include <gtest/gtest.h>

TEST(TodayOverride, OnlyAnIsoDateReplacesTheDay) {
    const struct {
        const char* value;
        QDate expected; // invalid: the local clock stays
    } cases[] = {
        {"2026-12-01", {2026, 12, 1}},
        {" 2026-11-26 ", {2026, 11, 26}},
        {"", {}},
        {"2026-13-01", {}},
        {"01.12.2026", {}},
        {"2026-12-01T10:00", {}},
        {"tomorrow", {}},
    };
    for (const auto& c : cases) {
        qputenv("VYRENTA_TODAY", c.value);
        const auto clock = ClockFromEnvironment();
        EXPECT_EQ(bool(clock), c.expected.isValid()) << c.value;
        if (clock) {
            EXPECT_EQ(clock().date(), c.expected) << c.value;
        }
    }
    qunsetenv("VYRENTA_TODAY");
}
