// The pacing rules after plays and feature uses: when an interstitial would be due, and what
// each check does to the stored counters.
#include "core/ads/AdPacing.h"

#include <gtest/gtest.h>

namespace {

// Every check is handed its time, so all cases are worked out from this fixed moment and not from
// the clock.
const QDateTime kNow(QDate(2026, 3, 10), QTime(15, 0));

// A baseline in which no rule holds an ad back: both switches on, a release version, installed 30
// days ago. Each case changes only what it tests.
TAdLimits Limits() {
    TAdLimits l;
    l.UseAd = true;
    l.UseAdmob = true;
    l.MaxInterPerDay = 4;
    l.FeatureTrigger = 5;
    l.RadioStartTrigger = 5;
    l.Version = QStringLiteral("1.0.75");
    l.InstDate = kNow.addDays(-30);
    return l;
}

// By default the last interstitial was a day ago, so the one-hour gap does not interfere unless a
// case sets it.
TAdCounters Counters(int radioStarts, int featureClicks, int inter24 = 0,
                     QDateTime lastInter = kNow.addDays(-1)) {
    TAdCounters c;
    c.cAdRadioStarts = radioStarts;
    c.cAdFeatureClick = featureClicks;
    c.cAdInter24 = inter24;
    c.FDateLastInter = lastInter;
    return c;
}

} // namespace

TEST(AdPacing, EachRuleDecidesWhetherAnInterstitialIsDue) {
    struct Case {
        const char* what;
        TAdLimits limits;
        TAdCounters before;
        int playSecs;
        bool save;
        int shown;
        int radioStartsAfter, featureClicksAfter, inter24After;
    };
    TAdLimits off = Limits();
    off.UseAd = false;
    TAdLimits noAdmob = Limits();
    noAdmob.UseAdmob = false;
    TAdLimits fresh = Limits();
    // One hour short of the 48 hours of grace.
    fresh.InstDate = kNow.addSecs(-47 * 3600);
    TAdLimits freshBeta = fresh;
    freshBeta.Version = QStringLiteral("0.9.1");
    TAdLimits adFree = Limits();
    adFree.AdFreeUntil = kNow.addDays(2);
    // The values sit next to their limits: 5 plays do not exceed the trigger of 5 but 6 do, 179
    // seconds miss three minutes by one, and 3599 seconds miss the hour by one. With Counters(6,
    // 6) the radio rule fires first and sets the last time to now, so the feature rule finds a gap
    // of zero: one ad is shown and the 6 feature clicks stay.
    const Case cases[] = {
        {"advertising off: nothing counted, nothing saved", off, Counters(9, 9), 999, false, 0, 9,
         9, 0},
        {"no ad service: saved, nothing due", noAdmob, Counters(9, 9), 999, true, 0, 9, 9, 0},
        {"first 48 hours after installing", fresh, Counters(9, 0), 999, true, 0, 9, 0, 0},
        {"a pre-release version has no grace time", freshBeta, Counters(9, 0), 999, true, 1, 0, 0,
         1},
        {"ad-free: the counters start over", adFree, Counters(9, 9), 999, true, 0, 0, 0, 0},
        {"the day's limit passed", Limits(), Counters(9, 9, 5), 999, true, 0, 9, 9, 5},
        {"plays over the trigger", Limits(), Counters(6, 0), 999, true, 1, 0, 0, 1},
        {"plays at the trigger are not over it", Limits(), Counters(5, 0), 999, true, 0, 5, 0, 0},
        {"both triggers: the second would follow within the hour", Limits(), Counters(6, 6), 999,
         true, 1, 0, 6, 1},
        {"less than three minutes played in this run", Limits(), Counters(6, 6), 179, true, 0, 6, 6,
         0},
        {"the last one less than an hour ago", Limits(), Counters(6, 0, 1, kNow.addSecs(-3599)),
         999, true, 0, 6, 0, 1},
    };
    for (const Case& c : cases) {
        // A new object for each case, started on the day of kNow, so no change of day touches the
        // counters.
        TAdPacing pacing(kNow.date());
        TAdCounters counters = c.before;
        const TAdOutcome outcome = pacing.CheckAd(counters, c.limits, c.playSecs, kNow);
        EXPECT_EQ(outcome.Save, c.save) << c.what;
        EXPECT_EQ(outcome.Shown, c.shown) << c.what;
        EXPECT_EQ(counters.cAdRadioStarts, c.radioStartsAfter) << c.what;
        EXPECT_EQ(counters.cAdFeatureClick, c.featureClicksAfter) << c.what;
        EXPECT_EQ(counters.cAdInter24, c.inter24After) << c.what;
        if (c.shown > 0) {
            EXPECT_EQ(counters.FDateLastInter, kNow) << c.what;
        }
    }
}

TEST(AdPacing, AFullDayAllowsNoMoreUntilTheDayChanges) {
    // One object serves all the checks here, since it has to notice the change of day between
    // them.
    TAdPacing pacing(kNow.date());
    TAdCounters counters = Counters(0, 0, 0);
    int shown = 0;
    QDateTime at = kNow;
    // Six hours of plays over the trigger, one check an hour: the limit plus one, then none.
    for (int hour = 0; hour < 6; ++hour, at = at.addSecs(3600)) {
        // Refilled each time because an interstitial sets the counter back to 0.
        counters.cAdRadioStarts = 6;
        // The checks run from 15:00 to 20:00, each exactly 3600 seconds after the last, which is
        // enough for the hourly gap. The day's count before them is 0, 1, 2, 3, 4 and 5; only 5 is
        // over the limit of 4, so five are shown and the sixth is held back.
        shown += pacing.CheckAd(counters, Limits(), 999, at).Shown;
    }
    EXPECT_EQ(shown, Limits().MaxInterPerDay + 1);
    // Only 18 hours after the first check: the limit follows the calendar date, not a sliding 24
    // hours.
    const QDateTime nextDay(kNow.date().addDays(1), QTime(9, 0));
    counters.cAdRadioStarts = 6;
    EXPECT_EQ(pacing.CheckAd(counters, Limits(), 999, nextDay).Shown, 1);
    // The count went from 5 back to 0 with the new date, and this interstitial made it 1.
    EXPECT_EQ(counters.cAdInter24, 1);
}
