#include "ui/DMMainConfig.h"

#include "core/config/AppCfg.h"
#include "core/config/DM.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutexLocker>
#include <QThread>

namespace {
// The secret store answers on a worker; the start sequence's login (a worker too) may wait
// for it as long as the keychain itself may take.
constexpr int kPasswordWaitMs = 5000;
} // namespace

TDMMainConfig::TDMMainConfig(std::unique_ptr<TDM> dm) : FDM(std::move(dm)) {}
TDMMainConfig::~TDMMainConfig() = default;

QString TDMMainConfig::Name() const {
    return AppCfg().Name;
}
QString TDMMainConfig::Homepage() const {
    return AppCfg().Homepage;
}
bool TDMMainConfig::CheckForUpdates() const {
    return AppCfg().CheckForUpdates;
}
QDateTime TDMMainConfig::LastUpdateCheck() const {
    return AppCfg().LastUpdateCheck;
}
bool TDMMainConfig::AppUpdateIniExists() const {
    return QFileInfo::exists(FDM->LocalUpdFilename);
}
bool TDMMainConfig::InitialStart() const {
    return AppCfg().InitialStart;
}
void TDMMainConfig::SetInitialStart(bool on) {
    AppCfg().InitialStart = on;
}
bool TDMMainConfig::WizardShown() const {
    return AppCfg().WizardShown;
}
void TDMMainConfig::SetWizardShown(bool on) {
    AppCfg().WizardShown = on;
}
bool TDMMainConfig::UseFrontApi() const {
    return AppCfg().UseFrontApi;
}
int TDMMainConfig::SleepTimer() const {
    return AppCfg().SleepTimer;
}
void TDMMainConfig::SetSleepTimer(int minutes) {
    AppCfg().SleepTimer = minutes;
}
void TDMMainConfig::SetLastStopBySaveState(bool on) {
    AppCfg().LastStopBySaveState = on;
}
int TDMMainConfig::Metric_TotalStarts() const {
    return UserCfg().Metric_TotalStarts;
}
void TDMMainConfig::SetMetric_TotalStarts(int starts) {
    UserCfg().Metric_TotalStarts = starts;
}
bool TDMMainConfig::HintXMAS_Shown() const {
    return UserCfg().HintXMAS_Shown;
}
void TDMMainConfig::SetHintXMAS_Shown(bool on, const QDateTime& when) {
    UserCfg().HintXMAS_Shown = on;
    UserCfg().HintXMAS_ShownDate = when;
}
bool TDMMainConfig::HasAccount() const {
    const bool onUiThread = QCoreApplication::instance() &&
                            QThread::currentThread() == QCoreApplication::instance()->thread();
    if (!onUiThread)
        FDM->WaitForPassword(kPasswordWaitMs);
    QMutexLocker locker(&CfgLock());
    return !UserCfg().Account.isEmpty() && !UserCfg().Password.isEmpty();
}
bool TDMMainConfig::UseWakeLock() const {
    return UserCfg().UseWakeLock;
}
bool TDMMainConfig::UpdCheckWithMsg() const {
    return FDM->FUpdCheckWithMsg;
}
void TDMMainConfig::SetUpdCheckWithMsg(bool on) {
    FDM->FUpdCheckWithMsg = on;
}
bool TDMMainConfig::VeryInitialStart() const {
    return FDM->VeryInitialStart;
}
void TDMMainConfig::SetVeryInitialStart(bool on) {
    FDM->VeryInitialStart = on;
}
void TDMMainConfig::ClearErr() {
    FDM->Err.clear();
}
QString TDMMainConfig::ConfigProblem() const {
    return FDM->CfgProblemText();
}
void TDMMainConfig::SaveCfg() {
    FDM->SaveCfg();
}
