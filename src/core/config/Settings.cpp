/*
 * Guards the shared configuration records with CfgLock: readers get copies, and changes run
 * through Update, which can save them and then announces Changed. The lock is released before the
 * announcement, so slots do not run under it.
 */
#include "core/config/Settings.h"

#include "core/config/DM.h"
#include "core/log/VyrDebug.h"

#include <QMutexLocker>
#include <QThread>

TSettings::TSettings(TDM* dm, QObject* parent) : QObject(parent), FDM(dm) {
    setObjectName(QStringLiteral("Settings"));
}

TAppCfg TSettings::App() const {
    QMutexLocker lock(&CfgLock());
    return AppCfg();
}

TUserCfg TSettings::User() const {
    QMutexLocker lock(&CfgLock());
    return UserCfg();
}

bool TSettings::Update(const TChange& change, bool save) {
    bool saved = true;
    {
        QMutexLocker lock(&CfgLock());
        change(AppCfg(), UserCfg());
        // Without a TDM nothing is stored and the result stays true.
        if (save && FDM) {
            // The listener's preferences live in keys of their own: a change through the
            // settings object is stored whatever it touched.
            saved = FDM->SaveCfg() && FDM->SaveUserSettings();
            if (!saved)
                LogPair(this, QStringLiteral("!SaveCfg failed"), FDM->Err);
        }
    }
    // Announced even when saving failed, because the values in memory have changed already.
    AnnounceChange();
    return saved;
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
