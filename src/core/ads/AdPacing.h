#pragma once

#include "core/config/AppCfg.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// The configured limits the pacing rules read.
struct TAdLimits {
    bool UseAd = false;
    bool UseAdmob = false;
    int MaxInterPerDay = 4;
    int FeatureTrigger = 5;
    int RadioStartTrigger = 5;
    QString Version;
    QDateTime InstDate;
    QDateTime AdFreeUntil;
};

TAdLimits AdLimitsFrom(const TAppCfg& app, const TUserCfg& user);

// What one check did with the counters.
struct TAdOutcome {
    bool Save = false; // the counters are to be stored
    int Shown = 0;     // interstitials due (nothing is ever displayed: a log line marks each)
};

// Whether a full-screen advertisement would be due after plays and feature uses. No advertising
// element exists in this program and nothing is fetched for one: an interstitial that is due is
// a log line ("#AdMobInterShow") and the counting that goes with it, so the counters and the
// debug screen behave as configured.
class TAdPacing {
public:
    explicit TAdPacing(QDate today = QDate::currentDate()) : FLastDay(today) {}

    // totalPlaySecs: seconds played in this run.
    TAdOutcome CheckAd(TAdCounters& counters, const TAdLimits& limits, int totalPlaySecs,
                       const QDateTime& now);
    // The count of the day starts again when the day changes; true when it did.
    bool NewDay(TAdCounters& counters, QDate today);

private:
    bool InterstitialDue(TAdCounters& counters, const TAdLimits& limits, int totalPlaySecs,
                         const QDateTime& now);

    QDate FLastDay;
};
