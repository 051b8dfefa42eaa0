/*
 * Decides whether an interstitial would be due and keeps the caller's counters in step. CheckAd
 * goes through the conditions that rule one out, from the general switches to the daily limit,
 * then tests the two triggers through InterstitialDue, which applies the time rules and records a
 * showing. Only the last seen day is kept here; the counters belong to the caller.
 */
#include "core/ads/AdPacing.h"

#include "core/log/VyrDebug.h"

namespace {

constexpr LogSender kSender{"TFrameRadio"};
constexpr int kFreeHoursAfterInstall = 48;
constexpr int kMinPlaySecs = 180;

qint64 WholeHoursBetween(const QDateTime& a, const QDateTime& b) {
    if (!a.isValid() || !b.isValid())
        return std::numeric_limits<qint32>::max(); // never set: long ago
    // Division drops the started hour: 3599 seconds give 0, 7199 give 1. The absolute value keeps
    // a clock that was set back from giving negative hours.
    return qAbs(a.secsTo(b)) / 3600;
}

} // namespace

TAdLimits AdLimitsFrom(const TAppCfg& app, const TUserCfg& user) {
    TAdLimits l;
    l.UseAd = app.UseAd;
    l.UseAdmob = app.UseAdmob;
    l.MaxInterPerDay = app.Ad_MaxInterPerDay;
    l.FeatureTrigger = app.Ad_FeatureTrigger;
    l.RadioStartTrigger = app.Ad_RadioStartTrigger;
    l.Version = app.Version;
    l.InstDate = app.InstDate;
    l.AdFreeUntil = user.AdFreeUntil;
    return l;
}

bool TAdPacing::NewDay(TAdCounters& counters, QDate today) {
    if (today.day() == FLastDay.day())
        return false;
    FLastDay = today;
    counters.cAdInter24 = 0;
    return true;
}

TAdOutcome TAdPacing::CheckAd(TAdCounters& counters, const TAdLimits& limits, int totalPlaySecs,
                              const QDateTime& now) {
    TAdOutcome outcome;
    if (!limits.UseAd)
        return outcome;
    // Set before the further checks because NewDay or the ad-free branch may change counters
    // although nothing is shown.
    outcome.Save = true;
    NewDay(counters, now.date());
    if (!limits.UseAdmob)
        return outcome;
    // A version starting with 0 or an invalid install date gives no free period. Hours are whole,
    // so 48 h 59 min counts as 48 and is still free.
    if (!limits.Version.isEmpty() && limits.Version.at(0) > u'0' && limits.InstDate.isValid() &&
        WholeHoursBetween(limits.InstDate, now) <= kFreeHoursAfterInstall) {
        Log(kSender, QStringLiteral("#CheckAd: First 48h no interstitials :-)"));
        return outcome;
    }
    if (limits.AdFreeUntil.isValid() && now < limits.AdFreeUntil) {
        counters.cAdRadioStarts = 0;
        counters.cAdFeatureClick = 0;
        return outcome;
    }
    if (counters.cAdInter24 > limits.MaxInterPerDay) {
        Log(kSender, QStringLiteral("#CheckAd: Inter24 Limit %1 reached, no more ads :-)")
                         .arg(limits.MaxInterPerDay));
        return outcome;
    }
    // With a trigger of 5, a count of 6 is the first to pass. InterstitialDue changes the
    // counters, so it must stay behind the comparison.
    if (counters.cAdRadioStarts > limits.RadioStartTrigger &&
        InterstitialDue(counters, limits, totalPlaySecs, now)) {
        counters.cAdRadioStarts = 0;
        ++outcome.Shown;
    }
    // After a showing above, FDateLastInter equals now, the hours are 0 and this test fails;
    // cAdFeatureClick then keeps its value for a later check.
    if (counters.cAdFeatureClick > limits.FeatureTrigger &&
        InterstitialDue(counters, limits, totalPlaySecs, now)) {
        counters.cAdFeatureClick = 0;
        ++outcome.Shown;
    }
    return outcome;
}

bool TAdPacing::InterstitialDue(TAdCounters& counters, const TAdLimits& limits, int totalPlaySecs,
                                const QDateTime& now) {
    const qint64 hours = WholeHoursBetween(counters.FDateLastInter, now);
    const bool free = limits.AdFreeUntil.isValid() && now <= limits.AdFreeUntil;
    if (hours >= 1 && totalPlaySecs >= kMinPlaySecs && !free) {
        Log(kSender, QStringLiteral("#AdMobInterShow"));
        counters.FDateLastInter = now;
        ++counters.cAdInter24;
        return true;
    }
    Log(kSender, QStringLiteral("Not yet the time to show an interstital again ,-)"));
    Log(kSender, QStringLiteral("#CheckAd HoursBetween = %1 cTotalPlaySecs = %2 UserFreeUntil = %3")
                     .arg(hours)
                     .arg(totalPlaySecs)
                     .arg(limits.AdFreeUntil.toString(Qt::ISODate)));
    return false;
}
