#include "core/config/Settings.h"

#include "core/config/DM.h"
#include "core/log/VyrDebug.h"

#include <QMutexLocker>
#include <QThread>

TSettings::TSettings(TDM* dm, QObject* parent) : QObject(parent), FDM(dm) {
    setObjectName(QStringLiteral("Settings"));
}

TAppCfg TSettings::App() const {
    return CurrentApp();
}

TAppCfg TSettings::CurrentApp() {
    QMutexLocker lock(&CfgLock());
    return AppCfg();
}

TUserCfg TSettings::User() const {
    QMutexLocker lock(&CfgLock());
    return UserCfg();
}

bool TSettings::Update(const TChange& change, bool save) {
    // The listener's preferences live in keys of their own: a change through the settings
    // object is stored whatever it touched.
    const bool saved = Apply(change, save ? TSaveWhat::MainAndListenerKeys : TSaveWhat::Nothing);
    AnnounceChange();
    return saved;
}

// The change runs under the lock; the save takes it again itself. It is not held in between:
// saving may wait for the secret store, whose lock is never taken inside this one. A change
// that comes in meanwhile is in the file all the same, since every save writes the records as
// they stand.
bool TSettings::Apply(const TChange& change, TSaveWhat save) {
    {
        QMutexLocker lock(&CfgLock());
        change(AppCfg(), UserCfg());
    }
    if (save == TSaveWhat::Nothing || !FDM)
        return true;
    bool saved = FDM->SaveCfg();
    if (saved && save == TSaveWhat::MainAndListenerKeys)
        saved = FDM->SaveUserSettings();
    if (!saved)
        LogPair(this, QStringLiteral("!SaveCfg failed"), FDM->Err);
    return saved;
}

QStringList TSettings::RadioServers() const {
    return Read([](const TAppCfg& a, const TUserCfg&) { return a.RadioServerList(); });
}

QString TSettings::AppName() const {
    return Read([](const TAppCfg& a, const TUserCfg&) { return a.Name; });
}

bool TSettings::CountPlay() {
    return Apply([](TAppCfg&, TUserCfg& u) { ++u.Metric_TotalPlays; }, TSaveWhat::MainKeys);
}

QDateTime TSettings::LastVacuum() const {
    return Read([](const TAppCfg&, const TUserCfg& u) { return u.LastVacuum; });
}

bool TSettings::SetLastVacuum(const QDateTime& when) {
    return Apply([when](TAppCfg&, TUserCfg& u) { u.LastVacuum = when; }, TSaveWhat::MainKeys);
}

bool TSettings::Save() {
    // The empty change reuses Update's locking and error handling, and Changed is announced here
    // too.
    return Update([](TAppCfg&, TUserCfg&) {}, true);
}

void TSettings::ReloadUpdateInfo() {
    if (FDM)
        FDM->ReadUpdateCfg();
    AnnounceChange();
}

// A call from another thread queues the signal, so Changed is emitted in this object's own thread,
// possibly after Update has returned.
void TSettings::AnnounceChange() {
    if (QThread::currentThread() == thread())
        Q_EMIT Changed();
    else
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT Changed(); }, Qt::QueuedConnection);
}
