// Start decisions and the one-second timer of the main window.
#include "core/log/VyrDebug.h"
#include "ui/frames/FrameHome.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frmMain.h"

#include <QLabel>
#include <QTimer>

bool TfrmMain::ChristmasTime(const QDate& today) {
    return (today.month() == 11 && today.day() > 25) || (today.month() == 12 && today.day() < 27);
}

bool TfrmMain::ChristmasTime() const {
    return ChristmasTime(FServices.Now().date());
}

namespace {
// Whole days / minutes between two moments, truncated like a calendar difference.
qint64 WholeDays(const QDateTime& from, const QDateTime& to) {
    return from.secsTo(to) / 86400;
}
qint64 WholeMinutes(const QDateTime& from, const QDateTime& to) {
    return from.secsTo(to) / 60;
}
} // namespace

void TfrmMain::StartTimerTimer() {
    StartTimer->stop();
    FHasCheckedUpdates = false;
    const QDateTime now = FServices.Now();
    const QDateTime last = Cfg().LastUpdateCheck();
    const qint64 days = WholeDays(last, now);
    LogPair(this, "CheckForUpdates", Cfg().CheckForUpdates() ? "1" : "0");
    LogPair(this, "LastUpdateCheck", last.toString("yyyy-MM-dd hh:mm:ss"));
    LogPair(this, "DaysBetween", QString::number(days));
    LogPair(this, "app_update.ini exists", Cfg().AppUpdateIniExists() ? "1" : "0");
    TFrameHome* home = GetFS_Home();
    if (Cfg().CheckForUpdates() && days > 1) {
        LogPair(this, "StartTimer", "UpdateCheck");
        Cfg().SetUpdCheckWithMsg(true);
        home->DoStartUpdateCheck();
        return;
    }
    FHasCheckedUpdates = WholeMinutes(last, now) <= 59;
    LogPair(this, "StartTimer", "No UpdateReq required, direct start");
    home->DoStart();
}

void TfrmMain::MainTimerTimer() {
    ++cMainSecs;
    if (!FHasCheckedUpdates && cMainSecs > 3) {
        Log(this, "FHasCheckedUpdates = 0, doing update");
        FHasCheckedUpdates = true;
        Cfg().SetUpdCheckWithMsg(false);
        auto checker = FServices.UpdateChecker;
        auto result = std::make_shared<TUpdateCheckResult>(TUpdateCheckResult::Failed);
        RunWorker(
            [this, checker, result] {
                Log(this, "Updatecheck by Timer");
                *result = checker->DownloadUpdateInfo(false);
            },
            [this, result] {
                if (*result == TUpdateCheckResult::Done)
                    Log(this, "Delayed Updatecheck successful");
                else if (*result == TUpdateCheckResult::NoInformation)
                    Log(this, "#Delayed Updatecheck: no update information");
                else
                    Log(this, "!Delayed Updatecheck failed");
                Q_EMIT DelayedUpdateCheckDone(*result);
            });
    }
    CheckXmasHint();
}

void TfrmMain::CheckXmasHint() {
    // Without a hint screen the offer is never made, and its once-a-year flag stays unused.
    if (!FServices.ShowXmasHint)
        return;
    if (FHintShowing || FXmasHintDone || Cfg().HintXMAS_Shown())
        return;
    if (FFrameStand->Frame(TFrameSlot::Hint))
        return;
    auto* radio = qobject_cast<TFrameRadio*>(FFrameStand->Frame(TFrameSlot::Radio));
    if (!radio || radio->cCurPlaySecs() < 10 || Cfg().Metric_TotalStarts() < 3 || !ChristmasTime())
        return;
    Log(this, "XMAS by Timer");
    FXmasHintDone = true;
    Cfg().SetHintXMAS_Shown(true, FServices.Now());
    Cfg().SaveCfg();
    radio->LayoutAd->hide();
    FServices.ShowXmasHint();
    Q_EMIT XmasHintShown();
}

void TfrmMain::HandleExceptionReport(const QString& exceptionText) {
    // Reports may be published on any thread; the connection is queued to this one.
    LogPair(this, "!Exception", exceptionText);
}
