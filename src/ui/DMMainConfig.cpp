/*
 * Answers the main window's configuration questions from the settings object and the configuration
 * module. Values pass through FSettings in short lambdas: Read hands out one value, and Update
 * changes fields in memory with saving turned off, so a series of changes waits for a later save
 * such as SaveCfg. The start flags, the error text and the password wait go to FDM directly.
 */
#include "ui/DMMainConfig.h"

#include "core/config/DM.h"
#include "core/config/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutexLocker>
#include <QThread>

namespace {
// The secret store answers on a worker; the start sequence's login (a worker too) may wait
// for it as long as the keychain itself may take.
constexpr int kPasswordWaitMs = 5000;
} // namespace

namespace {
// Flags change in memory; the start sequence saves them when their moment has come.
constexpr bool kNoSave = false;
} // namespace

// The lambda returns by value, so the caller gets its own copy of the string and holds no
// reference into the shared record.
QString TDMMainConfig::Name() const {
    return FSettings.Read([](const TAppCfg& a, const TUserCfg&) { return a.Name; });
}
QString TDMMainConfig::Homepage() const {
    return FSettings.Read([](const TAppCfg& a, const TUserCfg&) { return a.Homepage; });
}
bool TDMMainConfig::CheckForUpdates() const {
    return FSettings.Read([](const TAppCfg& a, const TUserCfg&) { return a.CheckForUpdates; });
}
QDateTime TDMMainConfig::LastUpdateCheck() const {
    return FSettings.Read([](const TAppCfg& a, const TUserCfg&) { return a.LastUpdateCheck; });
}
// Looks at the disk on each call, so the answer follows the file as it comes and goes.
bool TDMMainConfig::AppUpdateIniExists() const {
    return QFileInfo::exists(FDM.LocalUpdFilename);
}
bool TDMMainConfig::InitialStart() const {
    return FSettings.Read([](const TAppCfg& a, const TUserCfg&) { return a.InitialStart; });
}
void TDMMainConfig::SetInitialStart(bool on) {
    FSettings.Update([on](TAppCfg& a, TUserCfg&) { a.InitialStart = on; }, kNoSave);
}
bool TDMMainConfig::WizardShown() const {
    return FSettings.Read([](const TAppCfg& a, const TUserCfg&) { return a.WizardShown; });
}
void TDMMainConfig::SetWizardShown(bool on) {
    FSettings.Update([on](TAppCfg& a, TUserCfg&) { a.WizardShown = on; }, kNoSave);
}
bool TDMMainConfig::UseFrontApi() const {
    return FSettings.Read([](const TAppCfg& a, const TUserCfg&) { return a.UseFrontApi; });
}
int TDMMainConfig::SleepTimer() const {
    return FSettings.Read([](const TAppCfg& a, const TUserCfg&) { return a.SleepTimer; });
}
void TDMMainConfig::SetSleepTimer(int minutes) {
    FSettings.Update([minutes](TAppCfg& a, TUserCfg&) { a.SleepTimer = minutes; }, kNoSave);
}
void TDMMainConfig::SetLastStopBySaveState(bool on) {
    FSettings.Update([on](TAppCfg& a, TUserCfg&) { a.LastStopBySaveState = on; }, kNoSave);
}
int TDMMainConfig::Metric_TotalStarts() const {
    return FSettings.Read([](const TAppCfg&, const TUserCfg& u) { return u.Metric_TotalStarts; });
}
void TDMMainConfig::SetMetric_TotalStarts(int starts) {
    FSettings.Update([starts](TAppCfg&, TUserCfg& u) { u.Metric_TotalStarts = starts; }, kNoSave);
}
bool TDMMainConfig::HintXMAS_Shown() const {
    return FSettings.Read([](const TAppCfg&, const TUserCfg& u) { return u.HintXMAS_Shown; });
}
// Flag and date change in one Update, so a reader under the configuration lock cannot see one
// without the other.
void TDMMainConfig::SetHintXMAS_Shown(bool on, const QDateTime& when) {
    FSettings.Update(
        [on, when](TAppCfg&, TUserCfg& u) {
            u.HintXMAS_Shown = on;
            u.HintXMAS_ShownDate = when;
        },
        kNoSave);
}
bool TDMMainConfig::HasAccount() const {
    // Waiting on the UI thread would freeze the window, so there the answer comes from what is
    // loaded now, and a password still on its way reads as no account. Other threads wait up to
    // 5000 ms first; the read below decides either way, even after a timeout.
    const bool onUiThread = QCoreApplication::instance() &&
                            QThread::currentThread() == QCoreApplication::instance()->thread();
    if (!onUiThread)
        FDM.WaitForPassword(kPasswordWaitMs);
    return FSettings.Read([](const TAppCfg&, const TUserCfg& u) {
        return !u.Account.isEmpty() && !u.Password.isEmpty();
    });
}
bool TDMMainConfig::UseWakeLock() const {
    return FSettings.Read([](const TAppCfg&, const TUserCfg& u) { return u.UseWakeLock; });
}
bool TDMMainConfig::UpdCheckWithMsg() const {
    return FDM.FUpdCheckWithMsg;
}
void TDMMainConfig::SetUpdCheckWithMsg(bool on) {
    FDM.FUpdCheckWithMsg = on;
}
bool TDMMainConfig::VeryInitialStart() const {
    return FDM.VeryInitialStart;
}
void TDMMainConfig::SetVeryInitialStart(bool on) {
    FDM.VeryInitialStart = on;
}
// The error text does not go through FSettings, which would take the lock itself, so the lock is
// taken by hand here and held until the text is cleared.
void TDMMainConfig::ClearErr() {
    QMutexLocker lock(&CfgLock());
    FDM.Err.clear();
}
QString TDMMainConfig::ConfigProblem() const {
    return FDM.CfgProblemText();
}
// Hands on for saving what the setters above left in memory.
void TDMMainConfig::SaveCfg() {
    FSettings.Save();
}
