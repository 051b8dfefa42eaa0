// Reading app.ini and app_update.ini into the configuration records.
#include "core/config/DM.h"
#include "core/log/VyrDebug.h"
#include "core/util/VyrDates.h"
#include "core/util/VyrSystem.h"

#include <QFileInfo>
#include <QLocale>
#include <QMutexLocker>
#include <QUuid>
#include <algorithm>

using VyrUtil::DateTimeToText;
using VyrUtil::NullDate;
using VyrUtil::TextToDateTime;

namespace {

const QString kUser = QStringLiteral("User");
const QString kSystem = QStringLiteral("System");
const QString kMetric = QStringLiteral("Metric");
const QString kCustom = QStringLiteral("Custom");
// Section of app_update.ini; the section names around it belong to app.ini.
const QString kConfig = QStringLiteral("Config");
const QString kAd = QStringLiteral("Ad");
// Used twice: as the key in [User] of app.ini and as the entry name in the secret store. Changing
// it would lose passwords already stored under it.
const QString kPasswordKey = QStringLiteral("Password");

// Keeps two failures apart: def is for a key that is absent, unreadable for a key whose text does
// not parse as a date. Callers that need no distinction pass the same value twice.
QDateTime ReadDate(const TIniFile& ini, const QString& section, const QString& key,
                   const QDateTime& def, const QDateTime& unreadable) {
    if (!ini.ValueExists(section, key))
        return def;
    return TextToDateTime(ini.ReadString(section, key, {})).value_or(unreadable);
}

// Older versions wrote some dates in the user's locale format ("18.07.2024 09:05:03").
QDateTime ReadLocaleDate(const QString& text) {
    const QLocale locale = QLocale::system();
    // Tried in order, first match wins: the system locale's own formats, then fixed day-first
    // patterns for text written under a different locale setting.
    for (const QString& format :
         {locale.dateTimeFormat(QLocale::ShortFormat), locale.dateTimeFormat(QLocale::LongFormat),
          QStringLiteral("d.M.yyyy H:mm:ss"), QStringLiteral("d.M.yyyy H:mm"),
          QStringLiteral("d.M.yyyy"), QStringLiteral("d.M.yy H:mm:ss")}) {
        const QDateTime value = locale.toDateTime(text.trimmed(), format);
        if (value.isValid())
            return value;
    }
    // Text without a usable time part may still be a plain date; it then counts as midnight.
    // Anything else ends as NullDate().
    const QDate date = locale.toDate(text.trimmed(), QLocale::ShortFormat);
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : NullDate();
}

// A hint date: locale format when it holds a dot, otherwise the stored text form.
QDateTime ReadHintDate(const TIniFile& ini, const QString& key, bool* fromLocale) {
    // A missing key reads as empty text, which has no dot and so takes the stored-form path. The
    // caller needs fromLocale to tell the two forms apart, because the yearly reset in
    // ReadHintDates depends on it.
    const QString text = ini.ReadString(kUser, key, {});
    *fromLocale = text.contains(u'.');
    if (*fromLocale)
        return ReadLocaleDate(text);
    return TextToDateTime(text).value_or(NullDate());
}

// Every app.ini the program writes has a [User] section; a file without one, an empty one or
// one with NUL bytes (blocks a file system zero-filled after a power loss) is no settings file.
QString DamageOf(const TIniFile& ini) {
    const QByteArray bytes = ini.ToBytes();
    if (bytes.trimmed().isEmpty())
        return QStringLiteral("it is empty");
    if (bytes.contains('\0'))
        return QStringLiteral("it holds binary data");
    if (!ini.SectionExists(kUser))
        return QStringLiteral("it has no [User] section");
    return {};
}

} // namespace

void TDM::ReadCfg() {
    {
        // A clear password found in app.ini moves to the secret store during the read.
        std::lock_guard<std::mutex> store(FSecretsLock);
        QMutexLocker locker(&CfgLock());
        Log(this, QStringLiteral("ReadCfg"));
        TIniFile ini;
        const bool readable = ReadIniState(ini);
        bool needsSave = false;
        ReadUserSection(ini, &needsSave);
        ReadHintDates(ini);
        ReadMetricSection(ini);
        ReadCustomSection(ini);
        const bool passwordStored = ReadPassword(ini);
        if (needsSave && readable)
            WriteCfgKeys(ini, passwordStored);
        if (readable && (needsSave || ini.Modified()))
            SaveIni(ini, QStringLiteral("ReadCfg"));
        ReadAdCounters();
        ReadUpdateIni();
    }
    // Signals go out with the lock released: a receiver may read the configuration.
    Q_EMIT AdCfgRead();
    Q_EMIT CfgRead();
}

// AdCfgRead goes out although the counters are not read again, because the ad switches and limits
// in AppCfg() come from app_update.ini and may have changed.
void TDM::ReadUpdateCfg() {
    {
        QMutexLocker locker(&CfgLock());
        ReadUpdateIni();
    }
    Q_EMIT AdCfgRead();
    Q_EMIT CfgRead();
}

bool TDM::ReadIniState(TIniFile& ini) {
    const QFileInfo file(LocalIniFilename);
    FCfgDamaged = false;
    FCfgKeptAs.clear();
    if (!file.exists()) {
        ini.Load(LocalIniFilename); // names the file for the first save
        FCfgState = TCfgFileState::Absent;
        return true;
    }
    if (!file.isDir() && ini.Load(LocalIniFilename)) {
        FCfgReadError = DamageOf(ini);
        if (FCfgReadError.isEmpty()) {
            FCfgState = TCfgFileState::Read;
            return true;
        }
        // What a crash or power loss during a save leaves is no new installation: its
        // defaults would empty the library.
        FCfgDamaged = true;
        ini = TIniFile(); // nothing of it is taken for a setting
        // Set aside, the damaged file stays for a look; a new file with the defaults then
        // keeps this run's settings, so the next start is neither new nor damaged again.
        FCfgKeptAs = SetDamagedIniAside();
        if (!FCfgKeptAs.isEmpty()) {
            ini.Load(LocalIniFilename); // names the file for the first save
            FCfgState = TCfgFileState::Replaced;
            LogPair(this, QStringLiteral("ReadCfg"),
                    "$damaged " + LocalIniFilename + " (" + FCfgReadError + ") kept as " +
                        FCfgKeptAs + "; defaults from now on");
            return true;
        }
    } else {
        FCfgReadError = file.isDir() ? QStringLiteral("it is a folder") : ini.LastError();
    }
    if (FCfgReadError.isEmpty())
        FCfgReadError = QStringLiteral("unknown error");
    FCfgState = TCfgFileState::Unreadable;
    Err = "ReadCfg: " + FCfgReadError;
    LogPair(this, QStringLiteral("ReadCfg"),
            "$cannot read " + LocalIniFilename + ": " + FCfgReadError);
    return false;
}

void TDM::ReadUserSection(TIniFile& ini, bool* needsSave) {
    TAppCfg& a = AppCfg();
    TUserCfg& u = UserCfg();
    const QDateTime now = QDateTime::currentDateTime();
    // Only a missing app.ini is a new installation: a file that lost the key is none.
    const bool replaced = FCfgState == TCfgFileState::Replaced;
    a.InitialStart = ini.ReadBool(kUser, QStringLiteral("InitialStart"),
                                  FCfgState != TCfgFileState::Read && !replaced);
    // A program that wrote a settings file has run before; its library needs no starter wizard.
    a.WizardShown = ini.ReadBool(kUser, QStringLiteral("WizardShown"), replaced);
    a.InstID = ini.ReadString(kUser, QStringLiteral("InstID"), {});
    a.InstDate = ReadDate(ini, kUser, QStringLiteral("InstDate"), now, now);
    a.SleepTimer = ini.ReadInteger(kUser, QStringLiteral("SleepTimer"), 60);
    a.Volume = std::clamp(ini.ReadInteger(kUser, QStringLiteral("Volume"), 100), 0, 100);
    a.RecordFolder = ini.ReadString(kUser, QStringLiteral("RecordFolder"), {});
    a.Alarm = ReadAlarmPlan(ini);
    a.TimeshiftMinutes =
        std::clamp(ini.ReadInteger(kUser, QStringLiteral("TimeshiftMinutes"), 30), 0, 240);

    a.LastUpdateCheck = ReadDate(ini, kSystem, QStringLiteral("LastUpdateCheck"), now.addDays(-10),
                                 now.addDays(-3));
    a.LastStopBySaveState = ini.ReadBool(kSystem, QStringLiteral("LastStopBySaveState"), false);
    a.BetaCacheCleared = ini.ReadBool(kSystem, QStringLiteral("BetaCacheCleared2"), false);
    Log(this, "InstDate = " + VyrUtil::DateToText(a.InstDate));
    Log(this, "LastUpdateCheck = " + DateTimeToText(a.LastUpdateCheck));

    const QStringList macs = VyrUtil::GetMacAddresses();
    a.DeviceID = macs.value(0);
    if (a.DeviceID.isEmpty())
        a.DeviceID = macs.value(1);

    if (a.InstID.isEmpty()) {
        a.InstID = QUuid::createUuid().toString(QUuid::WithoutBraces);
        *needsSave = true;
    }
    if (!ini.ValueExists(kUser, QStringLiteral("InstDate")))
        *needsSave = true;

    u.Account = ini.ReadString(kUser, QStringLiteral("Account"), {});
    u.CountryCode = ini.ReadString(kUser, QStringLiteral("CountryCode"), VyrUtil::SystemCountry());
    u.Country = ini.ReadString(kUser, QStringLiteral("Country"), {});
    u.CountryFirst = ini.ReadBool(kUser, QStringLiteral("CountryFirst"), true);
    u.UseWakeLock = ini.ReadBool(kUser, QStringLiteral("Use_Wakelock"), false);
    u.SongNotifications = ini.ReadBool(kUser, QStringLiteral("SongNotifications"), true);
    u.KeepPlayingInTray = ini.ReadBool(kUser, QStringLiteral("KeepPlayingInTray"), false);
    u.LastRenderer = ini.ReadString(kUser, QStringLiteral("LastRenderer"), {});
    u.CheckStationHealth = ini.ReadBool(kUser, QStringLiteral("CheckStationHealth"), true);
    u.LastVacuum = ReadDate(ini, kUser, QStringLiteral("LastVacuum"), now, now);
    u.HintBatteryShown = ini.ReadBool(kUser, QStringLiteral("HintBatteryShown"), false);
    u.HintXMAS_Shown = ini.ReadBool(kUser, QStringLiteral("HintXmasShown"), false);
}

void TDM::ReadHintDates(const TIniFile& ini) {
    TUserCfg& u = UserCfg();
    bool fromLocale = false;
    // With a stored date of 20 December 2023, a read in 2024 clears HintXMAS_Shown and the hint
    // can appear again. A date in the old locale form leaves the flag as it was read.
    u.HintXMAS_ShownDate = ReadHintDate(ini, QStringLiteral("HintXmasShownDate"), &fromLocale);
    // The Christmas hint returns once a year.
    if (!fromLocale && u.HintXMAS_ShownDate.date().year() != QDate::currentDate().year())
        u.HintXMAS_Shown = false;
    Log(this, QStringLiteral("HintXmasShown = %1 HintXmasShownDate = %2")
                  .arg(int(u.HintXMAS_Shown))
                  .arg(DateTimeToText(u.HintXMAS_ShownDate)));

    u.HintRating_Shown = ini.ReadBool(kUser, QStringLiteral("HintRatingShown"), false);
    // fromLocale is filled here only because the call requires it; the rating hint has no yearly
    // reset.
    u.HintRating_ShownDate = ReadHintDate(ini, QStringLiteral("HintRatingShownDate"), &fromLocale);
    u.HintRating_Remind = ini.ReadBool(kUser, QStringLiteral("HintRatingRemind"), false);
    Log(this, QStringLiteral("HintRatingShown = %1 HintRatingShownDate = %2 HintRatingRemind = %3")
                  .arg(int(u.HintRating_Shown))
                  .arg(DateTimeToText(u.HintRating_ShownDate))
                  .arg(int(u.HintRating_Remind)));
}

void TDM::ReadMetricSection(TIniFile& ini) {
    TUserCfg& u = UserCfg();
    const QString firstTags = QStringLiteral("FirstTags");
    // FirstTags moves from [User] to [Metric]. If both sections hold it, the [User] value wins and
    // overwrites the other. The move happens in memory; ReadCfg writes it to disk.
    if (ini.ValueExists(kUser, firstTags)) {
        u.Metric_FirstTags = ini.ReadString(kUser, firstTags, {});
        ini.DeleteKey(kUser, firstTags);
        ini.WriteString(kMetric, firstTags, u.Metric_FirstTags);
    } else {
        u.Metric_FirstTags = ini.ReadString(kMetric, firstTags, {});
    }
    u.Metric_TotalStarts = ini.ReadInteger(kMetric, QStringLiteral("TotalStarts"), 0);
    u.Metric_TotalPlays = ini.ReadInteger(kMetric, QStringLiteral("TotalPlays"), 0);
    Log(this, "UserCfg SystemCountry = " + VyrUtil::SystemCountry());
    Log(this, "UserCfg CountryCode = " + u.CountryCode);
    LogValue(this, QStringLiteral("UserCfg CountryName = "), u.Country);
}

void TDM::ReadCustomSection(const TIniFile& ini) {
    TAppCfg& a = AppCfg();
    // Set on every read, so removing the [Custom] section from app.ini brings all three displays
    // back.
    a.ShowSongThumbs = a.ShowStationThumbs = a.ShowSpectrum = true;
    if (ini.SectionExists(kCustom)) {
        Log(this, QStringLiteral("Custom Section found!"));
        a.ShowStationThumbs = ini.ReadBool(kCustom, QStringLiteral("ShowStationThumbs"), true);
        a.ShowSongThumbs = ini.ReadBool(kCustom, QStringLiteral("ShowSongThumbs"), true);
        a.ShowSpectrum = ini.ReadBool(kCustom, QStringLiteral("ShowSpectrum"), true);
        struct Override {
            const char* key;
            bool* field;
            bool def;
        } const overrides[] = {{"UseRating", &a.UseRating, true},
                               {"UseDiscogs", &a.UseDiscogs, true},
                               {"UseAdmob", &a.UseAdmob, false},
                               {"UseCB", &a.UseCB, false},
                               {"UseAd", &a.UseAd, false}};
        // Only keys that are present are applied; a switch the section does not name keeps its
        // current value.
        for (const Override& o : overrides) {
            if (ini.ValueExists(kCustom, o.key))
                *o.field = ini.ReadBool(kCustom, o.key, o.def);
        }
    }
    Log(this, QStringLiteral("ShowStationThumbs = %1 ShowSongThumbs = %2 ShowSpectrum = %3")
                  .arg(int(a.ShowStationThumbs))
                  .arg(int(a.ShowSongThumbs))
                  .arg(int(a.ShowSpectrum)));
}

// A password in app.ini comes from an older version: move it to the secret store, and take it
// out of the file only once the store has it. Otherwise the secret store has it.
bool TDM::ReadPassword(TIniFile& ini) {
    TUserCfg& u = UserCfg();
    if (ini.ValueExists(kUser, kPasswordKey)) {
        u.Password = ini.ReadString(kUser, kPasswordKey, {});
        FPasswordKnown = false; // force the store to take it
        // On failure the key stays in ini, and the false result keeps it through a rewrite, so the
        // move is tried again at the next ReadCfg.
        if (!StorePassword()) {
            Log(this,
                "!password stays in app.ini: the " + FSecrets->StoreName() + " did not take it");
            return false;
        }
        // This changes only the copy in memory. If the later save fails, the file still has the
        // password and the next read repeats the move.
        ini.DeleteKey(kUser, kPasswordKey);
        Log(this, "#password moved from app.ini to the " + FSecrets->StoreName());
        return true;
    }
    // Read once per run; the store does not change behind our back. Without an account there
    // is no password to use, and asking the desktop's keychain would only load its libraries.
    if (!FPasswordKnown && !FPasswordReader && !u.Account.isEmpty())
        StartPasswordRead();
    // Nothing in the file needs keeping. This says nothing about UserCfg().Password, which may
    // still be waiting for the worker.
    return true;
}

// A keychain may take seconds to answer (or to time out): the window does not wait for it.
void TDM::StartPasswordRead() {
    // Taken before the thread starts and passed by value, so the worker can tell whether a
    // password was written while it waited.
    const quint64 generation = FPasswordGeneration;
    // The thread uses this, so TDM must outlive it. The worker does not reset FPasswordReader when
    // it ends, and ReadPassword starts a read only while that pointer is empty.
    FPasswordReader.reset(
        QThread::create([this, generation] { TakePasswordFromStore(generation); }));
    FPasswordReader->setObjectName(QStringLiteral("SecretStoreRead"));
    FPasswordReader->start();
}

void TDM::TakePasswordFromStore(quint64 generation) {
    QString secret;
    SecretStore::Result r = SecretStore::Result::Failed;
    {
        // Only the store's own lock is held during the slow call, and it is released before
        // CfgLock() is taken, so a hanging keychain does not block readers of the configuration.
        std::lock_guard<std::mutex> store(FSecretsLock);
        r = FSecrets->Read(kPasswordKey, &secret);
    }
    QMutexLocker locker(&CfgLock());
    // Example: the read starts at generation 0, a new password raises it to 1, then the old secret
    // arrives. 0 differs from 1, so the late answer is dropped and the new password stays.
    if (generation != FPasswordGeneration) // the listener stored a new password meanwhile
        return;
    TUserCfg& u = UserCfg();
    u.Password = r == SecretStore::Result::Ok ? secret : QString();
    FStoredPassword = u.Password;
    // NotFound is a definite answer: there is no password. After Failed the content remains
    // unknown, and the empty string set above must not be taken for what the store holds.
    FPasswordKnown = r == SecretStore::Result::Ok || r == SecretStore::Result::NotFound;
    if (!FPasswordKnown && !u.Account.isEmpty())
        Log(this, "!password could not be read from the " + FSecrets->StoreName());
}

void TDM::ReadAdUserCfg() {
    ReadAdCounters();
    Q_EMIT AdCfgRead();
}

void TDM::ReadAdCounters() {
    QMutexLocker locker(&CfgLock());
    Log(this, QStringLiteral("ReadAdCfg"));
    const TIniFile ini(LocalIniFilename);
    // Without a usable LastInterShown the last one counts as shown a day ago, not just now.
    const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
    FAd.FDateLastInter = ReadDate(ini, kAd, QStringLiteral("LastInterShown"), yesterday, yesterday);
    FAd.cAdInter24 = ini.ReadInteger(kAd, QStringLiteral("CountInter"), 0);
    FAd.cAdRadioStarts = ini.ReadInteger(kAd, QStringLiteral("CountRadioStart"), 0);
    FAd.cAdFeatureClick = ini.ReadInteger(kAd, QStringLiteral("CountFeature"), 0);
    // Missing or garbled text gives NullDate(), not a time near now as for LastInterShown.
    UserCfg().AdFreeUntil =
        ReadDate(ini, kAd, QStringLiteral("FreeUseUntil"), NullDate(), NullDate());
    LogAdCounters();
}

// Without the file the records and lists keep what they hold. With it, keys fall into two groups:
// some fall back to a fixed default, others to the value already in AppCfg().
void TDM::ReadUpdateIni() {
    if (!QFileInfo::exists(LocalUpdFilename))
        return;
    Log(this, "loading local " + LocalUpdFilename);
    const TIniFile upd(LocalUpdFilename);
    TAppCfg& a = AppCfg();
    // The current value is the default, so a key dropped from a newer file leaves the earlier
    // address in use until the program restarts.
    a.Homepage = upd.ReadString(kConfig, QStringLiteral("Homepage"), a.Homepage);
    a.SupportMail = upd.ReadString(kConfig, QStringLiteral("SupportMail"), a.SupportMail);
    a.PublisherHomepage =
        upd.ReadString(kConfig, QStringLiteral("PublisherHomepage"), a.PublisherHomepage);
    a.ShowUpdateHint = upd.ReadBool(kConfig, QStringLiteral("ShowUpdateHint"), true);
    a.GoogleAppLink =
        upd.ReadString(QStringLiteral("Info_Android"), QStringLiteral("PlayStoreLink"), {});
    a.GestureSensitivity = upd.ReadInteger(kConfig, QStringLiteral("GestureSensitivity"), 50);
    a.UseRating = upd.ReadBool(kConfig, QStringLiteral("UseRating"), true);
    a.UseDiscogs = upd.ReadBool(kConfig, QStringLiteral("UseDiscogs"), true);
    a.UseAdmob = upd.ReadBool(kConfig, QStringLiteral("UseAdmob"), false);
    a.UseCB = upd.ReadBool(kConfig, QStringLiteral("UseCB"), false);
    // Derived, not read from this file: one active ad source is enough to turn it on.
    a.UseAd = a.UseAdmob || a.UseCB;

    struct IntKey {
        const char* key;
        qint32* field;
        int def;
    } const ints[] = {
        {"Admob_Interval", &a.Admob_Interval, 600},
        {"Admob_MaxInterRewPerHour", &a.Admob_MaxInterRewPerHour, 4},
        {"Admob_HeightSmall", &a.Admob_HeightSmall, 60},
        {"Admob_HeightStandard", &a.Admob_HeightStandard, 60},
        {"Admob_HeightBig", &a.Admob_HeightBig, 110},
        {"Admob_BannerTimeout", &a.Admob_BannerTimeout, 60},
        {"Admob_BannerInterRewAmount", &a.Admob_BannerInterRewAmount, 1},
        {"Ad_UserAge", &a.Ad_UserAge, 0},
        {"Ad_MaxInterPerDay", &a.Ad_MaxInterPerDay, 4},
        {"Ad_FeatureTrigger", &a.Ad_FeatureTrigger, 5},
        {"Ad_RadioStartTrigger", &a.Ad_RadioStartTrigger, 5},
    };
    // Fixed defaults apply on each read: if Admob_Interval disappears from the file, the field
    // returns to 600 whatever it held before.
    for (const IntKey& k : ints)
        *k.field = upd.ReadInteger(kConfig, k.key, k.def);
    a.Ad_AudienceChildren = upd.ReadBool(kConfig, QStringLiteral("Ad_AudienceChildren"), false);
    a.Ad_AudienceRegular = upd.ReadBool(kConfig, QStringLiteral("Ad_AudienceRegular"), false);
    // def is copied from the record when the table is built. The three banner IDs default to
    // empty, so removing one from the file clears it; the remaining entries keep their current
    // text.
    struct TextKey {
        const char* key;
        QString* field;
        QString def;
    } const texts[] = {
        {"Admob_BannerID", &a.Admob_BannerID, {}},
        {"Admob_BannerInterID", &a.Admob_BannerInterID, {}},
        {"Admob_BannerInterRewID", &a.Admob_BannerInterRewID, {}},
        {"DiscogsURL", &a.DiscogsURL, a.DiscogsURL},
        {"DiscogsKey", &a.DiscogsKey, a.DiscogsKey},
        {"DiscogsSecret", &a.DiscogsSecret, a.DiscogsSecret},
        {"SpotifySearchURL", &a.SpotifySearchURL, a.SpotifySearchURL},
        {"YouTubeSearchURL", &a.YouTubeSearchURL, a.YouTubeSearchURL},
        {"DirectoryWebsite", &a.DirectoryWebsite, a.DirectoryWebsite},
        {"DiscogsWebsite", &a.DiscogsWebsite, a.DiscogsWebsite},
    };
    for (const TextKey& k : texts)
        *k.field = upd.ReadString(kConfig, k.key, k.def);

    ReadUpdateLists(upd);
    a.UseFrontApi = upd.ReadBool(kConfig, QStringLiteral("UseFrontApi"), false);
    a.FrontApiURL = GetFrontApiURL();
    a.UseBackApi = upd.ReadBool(kConfig, QStringLiteral("UseBackApi"), false);
    a.BackApiURL = GetBackApiURL();
    a.UseShareID = upd.ReadBool(kConfig, QStringLiteral("UseShareID"), false);
}

namespace {
// Values of prefix1..prefixN; an empty value either ends the list or is skipped.
QStringList ReadNumbered(const TIniFile& upd, const QString& section, const QString& prefix,
                         int count, bool stopAtGap) {
    // With URL1=a, URL2 missing and URL3=c, stopAtGap gives [a] and skipping gives [a, c]. Numbers
    // start at 1, and entries beyond count are ignored.
    QStringList values;
    for (int i = 1; i <= count; ++i) {
        const QString value = upd.ReadString(section, prefix + QString::number(i), {});
        if (value.isEmpty()) {
            if (stopAtGap)
                break;
            continue;
        }
        values << value;
    }
    return values;
}
} // namespace

void TDM::ReadUpdateLists(const TIniFile& upd) {
    TAppCfg& a = AppCfg();
    const QString url = QStringLiteral("URL");
    // Emptied first so that no entry of the previous file survives in a list the new file shortens
    // or leaves out.
    a.ClearLists();
    a.SetList(TCfgList::SoftwareURL, ReadNumbered(upd, "Software_" + ThisPlatform, url, 11, true));
    // The one list that tolerates gaps: an empty entry is skipped and later ones still count. In
    // the other lists a gap hides everything after it.
    a.SetList(TCfgList::InfoURL, ReadNumbered(upd, QStringLiteral("InfoURL"), url, 11, false));
    a.SetList(TCfgList::FrontApiServerList,
              ReadNumbered(upd, QStringLiteral("FrontApiServer"), url, 11, true));
    a.SetList(TCfgList::BackApiServerList,
              ReadNumbered(upd, QStringLiteral("BackApiServer_v2"), url, 11, true));
    a.SetList(TCfgList::RadioServerList,
              ReadNumbered(upd, QStringLiteral("RadioServer"), url, 11, true));
    a.SetList(TCfgList::WizardList,
              ReadNumbered(upd, QStringLiteral("Wizard"), QStringLiteral("Tag"), 128, true));
    QStringList banned =
        ReadNumbered(upd, QStringLiteral("Banlist"), QStringLiteral("Ban"), 200, true);
    // Stored in lower case, so a lookup has to lower-case the name it compares.
    for (QString& name : banned)
        name = name.toLower();
    a.SetList(TCfgList::BannList, banned);
}
