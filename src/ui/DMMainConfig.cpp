#include "ui/DMMainConfig.h"

#include "core/config/AppCfg.h"
#include "core/config/DM.h"

#include <QFileInfo>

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
void TDMMainConfig::SaveCfg() {
    FDM->SaveCfg();
}
