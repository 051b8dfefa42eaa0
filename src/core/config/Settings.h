#pragma once

#include "core/config/AppCfg.h"

#include <QMutexLocker>
#include <QObject>
#include <functional>
#include <utility>

class TDM;

// The one settings object of the running application. The records behind it are shared by
// every thread, so nothing outside reads or writes them directly: readers take a snapshot,
// writers hand in a change that runs under the configuration lock, and every screen that shows
// a setting listens to Changed instead of reading it once at start.
class TSettings : public QObject {
    Q_OBJECT
public:
    using TChange = std::function<void(TAppCfg& app, TUserCfg& user)>;

    // dm may be null (the configuration module failed): the records keep their built-in
    // values and nothing is saved.
    explicit TSettings(TDM* dm, QObject* parent = nullptr);

    TAppCfg App() const;
    TUserCfg User() const;
    TDM* DM() const { return FDM; }

    // Reads one value under the lock without copying both records.
    template <class TRead> auto Read(TRead read) const {
        QMutexLocker lock(&CfgLock());
        return read(std::as_const(AppCfg()), std::as_const(UserCfg()));
    }

    // Applies change under the lock, then saves app.ini when save is set. Returns false when
    // the file could not be written (the values stay changed in memory). Changed follows on
    // this object's thread, whichever thread called.
    bool Update(const TChange& change, bool save = true);
    // Writes app.ini as the records stand; false when the file could not be written.
    bool Save();
    // Reads app_update.ini again (new update information arrived) and tells every listener. The
    // listener's own settings stay as they are in memory, written to app.ini or not yet.
    void ReloadUpdateInfo();

    // The directory servers to ask (empty: the directory's own list) and the name the program
    // gives them.
    QStringList RadioServers() const;
    QString AppName() const;
    // One more play for the metrics, stored in app.ini at once. No screen shows the counter, so
    // nobody is told.
    bool CountPlay();
    // When User.sdb was last compacted; the new date is stored in app.ini at once.
    QDateTime LastVacuum() const;
    bool SetLastVacuum(const QDateTime& when);

    // The application record as it stands, for work that may outlive every settings object (a
    // lookup still running at exit) or come before the first (the single-instance guard). The
    // same process-wide record App() reads.
    static TAppCfg CurrentApp();

Q_SIGNALS:
    void Changed();

private:
    enum class TSaveWhat { Nothing, MainKeys, MainAndListenerKeys };
    bool Apply(const TChange& change, TSaveWhat save);
    void AnnounceChange();

    TDM* FDM;
};
