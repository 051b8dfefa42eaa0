#pragma once

#include "core/config/AppCfg.h"
#include "core/config/IniFile.h"
#include "core/config/SecretStore.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// Where TDM puts its folders. FromCommandLine applies the one rule for --data-dir and
// VYRENTA_DATA_DIR; tests fill it with a temporary folder.
struct TDMOptions {
    QString HomePath;
    QString ExePath;
    bool DevelopmentRun = false;          // LocalFiles beside the executable ("Appdata")
    bool HomeOverridden = false;          // an explicit data folder keeps every folder under it
    std::shared_ptr<SecretStore> Secrets; // empty: keychain with encrypted-file fallback
    int KeychainTimeoutMs = 3000;

    static TDMOptions
    FromCommandLine(const QStringList& args,
                    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
};

// What became of app.ini at the last ReadCfg. Only a file that was read, or none at all, lets
// the program take its values for the truth (a new installation, a first start). Replaced: the
// file was damaged and was set aside; a new one with the defaults took its place.
enum class TCfgFileState { Read, Absent, Unreadable, Replaced };

// The configuration module: fixes the folders, ages the caches, reads and writes app.ini and
// app_update.ini into AppCfg() and UserCfg(), and keeps the ad counters of the radio screen.
class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(const TDMOptions& options, QObject* parent = nullptr);
    ~TDM() override;

    // The folders TDM will use, known before it exists: main() points the debug log at LogPath
    // before switching it on, so that --data-dir governs the log file too.
    static QString UserPathFor(const TDMOptions& options);
    static QString LogPathFor(const TDMOptions& options);

    QString ThisPlatform;
    QString ExePath;
    QString HomePath;
    QString UserPath;
    QString LocalFilesPath;
    QString StyleFile;
    QString ImgCachePath;
    QString ImgSearchCachePath;
    QString ImgCoverCachePath;
    QString TempPath;
    QString BackupPath;
    QString LogPath;
    QString DataPath;
    QString DataImagePath;
    QString DataFilesPath;
    QString DataFilesHintPath;
    QString LocalIniFilename;
    QString LocalUpdFilename;
    QString RemoteUpdFilename;
    QString DBFilename;

    QString Err;
    QString RemotePrgVer;
    QString RemotePrgVerMinor;
    QString RemoteDataDate;
    // Set on the UI thread, read by update workers.
    std::atomic<bool> FUpdCheckWithMsg = false;
    std::atomic<bool> VeryInitialStart = false;

    void CheckDir();
    void ReadCfg();
    // Reads app_update.ini alone, after a new one was installed. app.ini is not read again: a
    // setting changed but not yet written (the volume waits for the slider to stop) would go
    // back to its old value.
    void ReadUpdateCfg();
    TCfgFileState CfgFileState() const { return FCfgState.load(); }
    // The secret store is read on a worker after app.ini: UserCfg().Password is filled when it
    // answers. Waits (never call on the UI thread) up to timeoutMs; true when the answer is in.
    bool WaitForPassword(int timeoutMs) const;
    // For the listener when app.ini exists but could not be read; empty otherwise.
    QString CfgProblemText() const;
    // Writes the stored fields of both records to app.ini. False (and Err set) when the file
    // could not be replaced; the old file then stays as it was. Takes the secret store's lock
    // and then CfgLock: never call it holding CfgLock.
    bool SaveCfg();
    // The keys the settings screen changes: CountryCode, Country, CountryFirst, Use_Wakelock.
    bool SaveUserSettings();
    void ReadAdUserCfg();
    bool SaveAdUserCfg();

    TAdCounters AdCounters() const;
    void SetAdCounters(const TAdCounters& counters);

    QString GetFrontApiURL() const;
    QString GetBackApiURL() const;
    QString GetUpdateSoftwareURL() const;

    // Installs a waiting application-data archive (Backend::InstallDataFiles over these
    // folders); runs at the end of the construction.
    std::function<bool()> InstallDataFiles;
    // Test seam: runs between writing app.ini's temporary file and replacing app.ini.
    TIniFile::CommitHook SaveCommitHook;

Q_SIGNALS:
    // After every ReadCfg (the gesture sensitivity and the lists may have changed).
    void CfgRead();
    // After ReadAdUserCfg: the radio screen takes the counters, the main form hides BtnReward.
    void AdCfgRead();

private:
    void ComputeFolders(const TDMOptions& options);
    void ClearTempFolder();
    void AgeCaches();
    void LogFolders();
    // Loads app.ini into ini and records CfgFileState; false when the file is there but unread.
    bool ReadIniState(TIniFile& ini);
    void ReadUserSection(TIniFile& ini, bool* needsSave);
    void ReadHintDates(const TIniFile& ini);
    void ReadMetricSection(TIniFile& ini);
    void ReadCustomSection(const TIniFile& ini);
    // False when a clear password stays in app.ini because the secret store did not take it.
    bool ReadPassword(TIniFile& ini);
    void ReadAdCounters();
    void ReadUpdateIni();
    void ReadUpdateLists(const TIniFile& upd);
    // passwordStored: the secret store holds the password, so a clear one may leave app.ini.
    void WriteCfgKeys(TIniFile& ini, bool passwordStored);
    bool StorePassword();
    void StartPasswordRead();
    void TakePasswordFromStore(quint64 generation);
    bool LoadIni(TIniFile& ini, const QString& what);
    void RemoveUnfinishedSaves();
    // Moves a damaged app.ini into the backup folder; the path it got, or empty.
    QString SetDamagedIniAside();
    // False (logged once) while the app.ini this run could not read must stay as it is.
    bool MayWriteIni(const QString& what);
    bool SaveIni(TIniFile& ini, const QString& what);
    void LogAdCounters();

    std::shared_ptr<SecretStore> FSecrets;
    // The stores are not thread-safe. Taken before CfgLock, never inside it: the store may take
    // seconds, and CfgLock is released while it answers (ReadCfg alone holds both).
    std::mutex FSecretsLock;
    QString FStoredPassword; // what the secret store holds, to skip needless writes
    bool FPasswordKnown = false;
    quint64 FPasswordGeneration = 0; // counts writes: a read that started earlier is stale
    std::unique_ptr<QThread> FPasswordReader;
    TAdCounters FAd;
    std::atomic<TCfgFileState> FCfgState = TCfgFileState::Absent;
    QString FCfgReadError;
    bool FCfgDamaged = false; // read, but holds no settings (rather than not readable at all)
    QString FCfgKeptAs;       // where a damaged app.ini was set aside
    bool FRefusalLogged = false;
};
