/*
 * Sets up the folders of a run and saves the settings to app.ini and the password to the secret
 * store. The constructor works out the paths, creates and closes the folders, then reads the
 * settings and installs the data files. Each save loads app.ini afresh, changes its own keys and
 * replaces the file under one hold of CfgLock, so keys of other saves survive. SaveCfg also takes
 * FSecretsLock, before CfgLock, to keep password writes in order. While app.ini counts as
 * unreadable, no save writes it.
 */
#include "core/config/DM.h"

#include "core/config/BackendUrls.h"
#include "core/config/DataDir.h"
#include "core/log/VyrDebug.h"
#include "core/util/DataArchive.h"
#include "core/util/VyrDates.h"
#include "core/util/VyrFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>

using VyrUtil::DateTimeToText;

namespace {
// Names both the entry in the secret store and the clear-text key in [User] that WriteCfgKeys
// deletes.
const QString kPasswordKey = QStringLiteral("Password");

// Adds a separator without looking for one, so folder must not end in one; the callers clean their
// base paths first.
QString Join(const QString& folder, const QString& name) {
    return folder + QDir::separator() + name;
}
} // namespace

TDMOptions TDMOptions::FromCommandLine(const QStringList& args, const QProcessEnvironment& env) {
    TDMOptions options;
    const TDataDirChoice home = ResolveHomePath(args, env);
    options.HomePath = home.HomePath;
    options.HomeOverridden = home.Overridden;
    // applicationDirPath() needs an application object; before one exists the current folder
    // stands in.
    options.ExePath =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    options.DevelopmentRun = StartedUnderDebugger();
    return options;
}

// The order matters: ComputeFolders supplies the paths that all later steps use, and the folders
// must exist before settings are read or data files installed.
TDM::TDM(const TDMOptions& options, QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("DM"));
    Log(this, QStringLiteral("Create"));
    VeryInitialStart = false;
    ThisPlatform = PlatformName();
    RemoteDataDate = QStringLiteral("-2");
    ComputeFolders(options);
    // The literal covers a TDM built before AppInit has filled the name. The store is opened under
    // this service name, so changing it would hide passwords saved earlier.
    const QString service = AppCfg().Name.isEmpty() ? QStringLiteral("Vyrenta FM") : AppCfg().Name;
    // A store given in the options wins; the default one is created only without it, and needs
    // UserPath from ComputeFolders.
    FSecrets = options.Secrets ? options.Secrets
                               : std::shared_ptr<SecretStore>(CreateDefaultSecretStore(
                                     service, UserPath, options.KeychainTimeoutMs));
    // Captures this and reads the paths when called, not now, so the callable must not outlive the
    // module.
    InstallDataFiles = [this] {
        return Backend::InstallDataFiles({UserPath, QStringLiteral("Data"), BackupPath, TempPath});
    };
    // Comes before CheckDir, because it removes the folder itself and CheckDir creates it again.
    ClearTempFolder();
    LogFolders();
    VyrDebug::SetLogFolder(LogPath);
    CheckDir();
    // Windows' "*.*" means every file; on Linux that is "*".
    VyrUtil::DeleteOldFiles(LogPath, QStringLiteral("*"), 3);
    ReadCfg();
    AgeCaches();
    InstallDataFiles();
}

TDM::~TDM() {
    // The reader writes into this module: let it finish (the keychain answers or times out).
    if (FPasswordReader)
        FPasswordReader->wait();
}

// True when no reader was started or it has finished, false on a timeout. A timeout of 0 only
// asks; -1 waits without limit.
bool TDM::WaitForPassword(int timeoutMs) const {
    return !FPasswordReader || FPasswordReader->wait(QDeadlineTimer(timeoutMs));
}

QString TDM::UserPathFor(const TDMOptions& options) {
    const QString instName =
        AppCfg().InstName.isEmpty() ? QStringLiteral("VyrentaFM") : AppCfg().InstName;
    // cleanPath drops a trailing slash, so a home of "/home/a/" gives "/home/a/VyrentaFM" and not
    // a doubled separator.
    return Join(QDir::cleanPath(options.HomePath), instName);
}

QString TDM::LogPathFor(const TDMOptions& options) {
    return Join(UserPathFor(options), QStringLiteral("Log"));
}

void TDM::ComputeFolders(const TDMOptions& options) {
    ExePath = QDir::cleanPath(options.ExePath);
    HomePath = QDir::cleanPath(options.HomePath);
    UserPath = UserPathFor(options);
    // A development run keeps its settings and image caches beside the program, unless a home was
    // given explicitly. Data, logs, backups and temporary files stay below UserPath in both cases.
    if (options.DevelopmentRun && !options.HomeOverridden)
        LocalFilesPath = Join(ExePath, QStringLiteral("Appdata"));
    else
        LocalFilesPath = Join(UserPath, QStringLiteral("LocalFiles"));
    StyleFile = Join(LocalFilesPath, QStringLiteral("Default.Style"));
    ImgCachePath = Join(LocalFilesPath, QStringLiteral("ImgCache"));
    ImgSearchCachePath = Join(ImgCachePath, QStringLiteral("Search"));
    ImgCoverCachePath = Join(ImgCachePath, QStringLiteral("Cover"));
    TempPath = Join(UserPath, QStringLiteral("Tmp"));
    BackupPath = Join(UserPath, QStringLiteral("Backup"));
    LogPath = LogPathFor(options);
    DataPath = Join(UserPath, QStringLiteral("Data"));
    DataImagePath = Join(DataPath, QStringLiteral("Images"));
    DataFilesPath = Join(DataPath, QStringLiteral("Files"));
    DataFilesHintPath = Join(DataFilesPath, QStringLiteral("Hint"));
    LocalIniFilename = Join(LocalFilesPath, QStringLiteral("app.ini"));
    LocalUpdFilename = Join(LocalFilesPath, QStringLiteral("app_update.ini"));
    RemoteUpdFilename = Join(LocalFilesPath, QStringLiteral("app_update_remote.ini"));
    DBFilename = Join(DataPath, QStringLiteral("AppData.sdb"));
}

void TDM::ClearTempFolder() {
    QDir temp(TempPath);
    // A failure is only logged; the start goes on with whatever is left in the folder.
    if (temp.exists() && !temp.removeRecursively())
        LogPair(this, QStringLiteral("TempPath.Delete"), "$could not delete " + TempPath);
}

void TDM::LogFolders() {
    Log(this, "ExePath = " + ExePath);
    Log(this, "HomePath = " + HomePath);
    Log(this, "UserPath = " + UserPath);
    Log(this, "LogPath = " + LogPath);
    Log(this, "DataPath = " + DataPath);
    Log(this, "ImagePath = " + DataImagePath);
    Log(this, "FilesPath = " + DataFilesPath);
}

void TDM::CheckDir() {
    // The folders that hold the listener's settings, library, logs and backups are theirs
    // alone; the others lie below the user folder and so are closed with it.
    const QStringList privateFolders = {UserPath, LocalFilesPath, LogPath, BackupPath};
    // Runs before the mkpath loop, and with UserPath first: mkpath would otherwise create missing
    // parents with the ordinary permissions of the umask. A folder that fails is logged and the
    // rest are still tried.
    for (const QString& folder : privateFolders) {
        if (!VyrUtil::MakeOwnerOnlyFolder(folder))
            LogPair(this, QStringLiteral("CheckDir"), "$cannot create or protect " + folder);
    }
    // mkpath also makes missing parents, so DataFilesPath brings DataPath with it, where the
    // database file belongs.
    for (const QString& folder :
         {ImgCachePath, ImgSearchCachePath, ImgCoverCachePath, TempPath, DataFilesPath}) {
        if (!QDir().mkpath(folder))
            LogPair(this, QStringLiteral("CheckDir"), "$cannot create " + folder);
    }
    // Files an older version (or another umask) left readable by others are closed too.
    for (const QString& folder : privateFolders)
        VyrUtil::MakeFilesOwnerOnly(folder);
    RemoveUnfinishedSaves();
}

// A save cut off by a kill leaves its temporary copy beside the settings file; the file itself
// is whole (it is replaced in one rename), so the copy is of no use.
void TDM::RemoveUnfinishedSaves() {
    // Matches exactly six letters or digits after the settings name: "app.ini.aB3xYz" goes, while
    // "app.ini" and "app_update_remote.ini" stay. The anchors keep longer names from matching.
    static const QRegularExpression unfinished(
        QStringLiteral("^app(_update)?\\.ini\\.[A-Za-z0-9]{6}$"));
    const QDir folder(LocalFilesPath);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (unfinished.match(name).hasMatch() && QFile::remove(folder.filePath(name)))
            LogPair(this, QStringLiteral("CheckDir"), "#removed an unfinished save: " + name);
    }
}

void TDM::AgeCaches() {
    const QString all = QStringLiteral("*");
    VyrUtil::DeleteOldFiles(TempPath, all, 1);
    VyrUtil::DeleteOldFiles(ImgCachePath, all, 30);
    VyrUtil::DeleteOldFiles(ImgSearchCachePath, all, 3);
    VyrUtil::DeleteOldFiles(ImgCoverCachePath, all, 7);
}

QString TDM::GetFrontApiURL() const {
    // Held over the whole choice, so the list and its fallback come from the same state of the
    // configuration. The pick is random: two calls may return different mirrors, so keep the
    // result where one server must serve several requests.
    QMutexLocker locker(&CfgLock());
    return Backend::FrontApiURL(AppCfg());
}

QString TDM::GetBackApiURL() const {
    QMutexLocker locker(&CfgLock());
    return Backend::BackApiURL(AppCfg());
}

QString TDM::GetUpdateSoftwareURL() const {
    QMutexLocker locker(&CfgLock());
    return Backend::UpdateSoftwareURL(AppCfg());
}

// Empty when there is nothing to tell the listener. Otherwise there are three cases: the damaged
// file was moved away, it was damaged but could not be moved, or it could not be read at all.
QString TDM::CfgProblemText() const {
    const TCfgFileState state = CfgFileState();
    if (state != TCfgFileState::Unreadable && state != TCfgFileState::Replaced)
        return {};
    QMutexLocker locker(&CfgLock());
    const QString file = QDir::toNativeSeparators(LocalIniFilename);
    // All values go into one arg() call, which fills the places in a single pass; with chained
    // calls, a "%2" inside a path would be taken for a placeholder.
    if (state == TCfgFileState::Replaced)
        return QCoreApplication::translate("TDM",
                                           "Your settings file\n%1\nwas damaged (%2).\n\n"
                                           "It was kept as\n%3\nand the settings start again "
                                           "from their defaults. Your stations and your "
                                           "categories are kept.")
            .arg(file, FCfgReadError, QDir::toNativeSeparators(FCfgKeptAs));
    if (FCfgDamaged)
        return QCoreApplication::translate("TDM",
                                           "Your settings file\n%1\nis damaged (%2) and could "
                                           "not be set aside.\n\nThis run uses default settings. "
                                           "The file, your stations and your categories are "
                                           "left as they are.")
            .arg(file, FCfgReadError);
    return QCoreApplication::translate("TDM",
                                       "Your settings file\n%1\nexists but cannot be read (%2)."
                                       "\n\nThis run uses default settings. The file, your "
                                       "stations and your categories are left as they are; "
                                       "check the file's permissions and start again.")
        .arg(file, FCfgReadError);
}

QString TDM::SetDamagedIniAside() {
    if (!QDir().mkpath(BackupPath))
        return {};
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QString kept = Join(BackupPath, QStringLiteral("app.ini.damaged-") + stamp);
    // The stamp is only exact to the second, so a name already taken counts as a failure and an
    // earlier kept copy is not overwritten.
    if (QFileInfo::exists(kept) || !QFile::rename(LocalIniFilename, kept))
        return {};
    // Moving a file keeps its permissions, so the copy is closed explicitly; it holds the same
    // settings as app.ini.
    VyrUtil::MakeOwnerOnly(kept);
    return kept;
}

// Call with CfgLock held. In the unreadable state the records hold defaults, and saving them would
// wipe out the listener's own lines.
bool TDM::MayWriteIni(const QString& what) {
    if (FCfgState != TCfgFileState::Unreadable)
        return true;
    Err = what + QStringLiteral(": app.ini could not be read, not written");
    // Err is set at each refusal, but the log gets one line, so repeated saves do not flood it.
    if (!FRefusalLogged) {
        FRefusalLogged = true;
        LogPair(this, what, "$not writing " + LocalIniFilename + ": it could not be read");
    }
    return false;
}

bool TDM::LoadIni(TIniFile& ini, const QString& what) {
    if (!MayWriteIni(what))
        return false;
    // On false the callers must give up: ini does not hold the file's lines, and saving it would
    // lose them.
    if (ini.Load(LocalIniFilename))
        return true;
    // The file is there but cannot be read: writing now would replace it with a file that has
    // lost every line we could not see.
    Err = what + ": " + ini.LastError();
    LogPair(this, what, "$cannot read " + LocalIniFilename + ": " + ini.LastError());
    return false;
}

// Expects an ini filled by LoadIni under the same hold of CfgLock, so that keys the caller did not
// touch go back as they were.
bool TDM::SaveIni(TIniFile& ini, const QString& what) {
    if (ini.SaveAs(LocalIniFilename, SaveCommitHook))
        return true;
    Err = what + ": " + ini.LastError();
    LogPair(this, what, "$" + ini.LastError());
    return false;
}

// The caller holds CfgLock. Keys not named here stay as loaded: the country and wake lock keys
// belong to SaveUserSettings, the [Ad] section to SaveAdUserCfg.
void TDM::WriteCfgKeys(TIniFile& ini, bool passwordStored) {
    const TAppCfg& a = AppCfg();
    const TUserCfg& u = UserCfg();
    const QString user = QStringLiteral("User");
    ini.WriteBool(user, QStringLiteral("InitialStart"), a.InitialStart);
    ini.WriteBool(user, QStringLiteral("WizardShown"), a.WizardShown);
    ini.WriteString(user, QStringLiteral("InstID"), a.InstID);
    ini.WriteString(user, QStringLiteral("InstDate"), DateTimeToText(a.InstDate));
    ini.WriteInteger(user, QStringLiteral("SleepTimer"), a.SleepTimer);
    ini.WriteInteger(user, QStringLiteral("Volume"), a.Volume);
    if (!a.RecordFolder.isEmpty())
        ini.WriteString(user, QStringLiteral("RecordFolder"), a.RecordFolder);
    WriteAlarmPlan(ini, a.Alarm);
    ini.WriteString(user, QStringLiteral("Account"), u.Account);
    // The secret store keeps it; a clear one from an older version goes only once the store
    // has confirmed it, so a refusing keychain never loses the password.
    if (passwordStored)
        ini.DeleteKey(user, kPasswordKey);
    ini.WriteString(user, QStringLiteral("LastVacuum"), DateTimeToText(u.LastVacuum));
    ini.WriteBool(user, QStringLiteral("SongNotifications"), u.SongNotifications);
    ini.WriteBool(user, QStringLiteral("KeepPlayingInTray"), u.KeepPlayingInTray);
    // An empty value deletes the key, otherwise the renderer of an earlier run would still be
    // found in the file.
    if (u.LastRenderer.isEmpty())
        ini.DeleteKey(user, QStringLiteral("LastRenderer"));
    else
        ini.WriteString(user, QStringLiteral("LastRenderer"), u.LastRenderer);
    ini.WriteBool(user, QStringLiteral("CheckStationHealth"), u.CheckStationHealth);
    ini.WriteBool(user, QStringLiteral("HintBatteryShown"), u.HintBatteryShown);
    ini.WriteBool(user, QStringLiteral("HintXmasShown"), u.HintXMAS_Shown);
    ini.WriteString(user, QStringLiteral("HintXmasShownDate"),
                    DateTimeToText(u.HintXMAS_ShownDate));
    ini.WriteBool(user, QStringLiteral("HintRatingShown"), u.HintRating_Shown);
    ini.WriteBool(user, QStringLiteral("HintRatingRemind"), u.HintRating_Remind);
    ini.WriteString(user, QStringLiteral("HintRatingShownDate"),
                    DateTimeToText(u.HintRating_ShownDate));
    ini.WriteString(QStringLiteral("System"), QStringLiteral("LastUpdateCheck"),
                    DateTimeToText(a.LastUpdateCheck));
    ini.WriteBool(QStringLiteral("System"), QStringLiteral("LastStopBySaveState"),
                  a.LastStopBySaveState);
    ini.WriteString(QStringLiteral("Metric"), QStringLiteral("FirstTags"), u.Metric_FirstTags);
    ini.WriteInteger(QStringLiteral("Metric"), QStringLiteral("TotalStarts"), u.Metric_TotalStarts);
    ini.WriteInteger(QStringLiteral("Metric"), QStringLiteral("TotalPlays"), u.Metric_TotalPlays);
    ini.DeleteKey(QStringLiteral("System"), QStringLiteral("BetaCacheCleared2"));
}

// The caller holds FSecretsLock. The store is asked with CfgLock released: a keychain may take
// seconds to answer, and the settings stay readable meanwhile.
bool TDM::StorePassword() {
    QString password;
    {
        QMutexLocker locker(&CfgLock());
        password = UserCfg().Password;
        // An unchanged password ends here without a call to the store, so an ordinary save does
        // not wait for the keychain.
        if (FPasswordKnown && password == FStoredPassword)
            return true;
        // The store has not answered (or could not be read): an empty password here means
        // "not known yet", not "removed by the listener".
        if (!FPasswordKnown && password.isEmpty())
            return true;
    }
    // An empty password that gets this far was known before, so the listener has cleared it and
    // the entry is removed. NotFound counts as success below, since the entry is then gone as
    // wanted.
    const SecretStore::Result r = password.isEmpty() ? FSecrets->Remove(kPasswordKey)
                                                     : FSecrets->Write(kPasswordKey, password);
    QMutexLocker locker(&CfgLock());
    ++FPasswordGeneration;
    const bool ok = r == SecretStore::Result::Ok || r == SecretStore::Result::NotFound;
    // FStoredPassword keeps its old value on failure, so the next save sees a difference and tries
    // again.
    if (!ok) {
        Err = QStringLiteral("password could not be stored");
        LogPair(this, QStringLiteral("SaveCfg"),
                "$password not stored in " + FSecrets->StoreName());
        return false;
    }
    // Takes the local copy, not UserCfg().Password, which may have changed while the lock was
    // released. A newer password then differs from the stored one and is written by the next save.
    FStoredPassword = password;
    FPasswordKnown = true;
    return true;
}

// Must be called without CfgLock. Being recursive, it would stay locked during the store call and
// block the settings, and taking the two locks in the opposite order could deadlock with another
// save.
bool TDM::SaveCfg() {
    // Two saves store their passwords one after the other, each before its file is written.
    std::lock_guard<std::mutex> store(FSecretsLock);
    {
        // Checked before the password, so a save that is bound to be refused leaves the secret
        // store alone. The block ends the hold before StorePassword.
        QMutexLocker locker(&CfgLock());
        if (!MayWriteIni(QStringLiteral("SaveCfg")))
            return false;
    }
    // A refusing store does not stop the save: the other settings are written and a clear-text
    // password stays in the file. The return value tells only about the file.
    const bool passwordStored = StorePassword();
    // Read and written under one hold of the lock: a section another save writes meanwhile
    // ([Ad]) is never overwritten with what this one read before.
    QMutexLocker locker(&CfgLock());
    Log(this, QStringLiteral("SaveCfg"));
    TIniFile ini;
    // Asks MayWriteIni once more, because the lock was free during the store call and the state
    // may have changed.
    if (!LoadIni(ini, QStringLiteral("SaveCfg")))
        return false;
    WriteCfgKeys(ini, passwordStored);
    return SaveIni(ini, QStringLiteral("SaveCfg"));
}

// Writes the country and wake lock keys, which SaveCfg leaves out. No password is involved, so
// FSecretsLock is not needed.
bool TDM::SaveUserSettings() {
    QMutexLocker locker(&CfgLock());
    const TUserCfg& u = UserCfg();
    TIniFile ini;
    if (!LoadIni(ini, QStringLiteral("SaveUserSettings")))
        return false;
    const QString user = QStringLiteral("User");
    ini.WriteString(user, QStringLiteral("CountryCode"), u.CountryCode);
    ini.WriteString(user, QStringLiteral("Country"), u.Country);
    ini.WriteBool(user, QStringLiteral("CountryFirst"), u.CountryFirst);
    ini.WriteBool(user, QStringLiteral("Use_Wakelock"), u.UseWakeLock);
    return SaveIni(ini, QStringLiteral("SaveUserSettings"));
}

// Returns a copy made under the lock, so the date and the counts belong to the same moment.
TAdCounters TDM::AdCounters() const {
    QMutexLocker locker(&CfgLock());
    return FAd;
}

// Changes memory only; the values reach app.ini with the next SaveAdUserCfg.
void TDM::SetAdCounters(const TAdCounters& counters) {
    QMutexLocker locker(&CfgLock());
    FAd = counters;
}

// Reads FAd and AdFreeUntil without locking, so the caller must hold CfgLock, as SaveAdUserCfg
// does.
void TDM::LogAdCounters() {
    Log(this, QStringLiteral("Ad Inter24 = %1 RadioStarts = %2 FeatureClick = %3 LastInter = %4 "
                             "FreeUntil = %5")
                  .arg(FAd.cAdInter24)
                  .arg(FAd.cAdRadioStarts)
                  .arg(FAd.cAdFeatureClick)
                  .arg(DateTimeToText(FAd.FDateLastInter), DateTimeToText(UserCfg().AdFreeUntil)));
}

bool TDM::SaveAdUserCfg() {
    bool saved = false;
    {
        // One hold spans load, change and save. A SaveCfg on another thread runs wholly before or
        // after it, and neither writes back an outdated copy of the other's keys.
        QMutexLocker locker(&CfgLock());
        Log(this, QStringLiteral("SaveAdCfg"));
        TIniFile ini;
        if (!LoadIni(ini, QStringLiteral("SaveAdCfg")))
            return false;
        const QString ad = QStringLiteral("Ad");
        // The time of this save, not of an ad; the last ad shown has its own key below.
        ini.WriteString(ad, QStringLiteral("Date"), DateTimeToText(QDateTime::currentDateTime()));
        ini.WriteString(ad, QStringLiteral("LastInterShown"), DateTimeToText(FAd.FDateLastInter));
        ini.WriteInteger(ad, QStringLiteral("CountInter"), FAd.cAdInter24);
        ini.WriteInteger(ad, QStringLiteral("CountRadioStart"), FAd.cAdRadioStarts);
        ini.WriteInteger(ad, QStringLiteral("CountFeature"), FAd.cAdFeatureClick);
        ini.WriteString(ad, QStringLiteral("FreeUseUntil"), DateTimeToText(UserCfg().AdFreeUntil));
        // Logged before the write, so the counters are on record even when saving fails.
        LogAdCounters();
        saved = SaveIni(ini, QStringLiteral("SaveAdCfg"));
    }
    return saved;
}
