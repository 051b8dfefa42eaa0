#pragma once

#include "core/config/AlarmPlan.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <mutex>

// One lock for the configuration: ReadCfg, SaveCfg and every list refill or list copy take it.
// A standard mutex, so that ThreadSanitizer sees it (the system's Qt is not instrumented).
std::recursive_mutex& CfgLock();

// The lists of TAppCfg, filled from app_update.ini.
enum class TCfgList {
    SoftwareURL,
    InfoURL,
    FrontApiServerList,
    BackApiServerList,
    RadioServerList,
    WizardList,
    BannList,
};

// Application settings: built-in values (AppInit) overlaid by app_update.ini and a few app.ini
// keys. The lists are read through copies taken under CfgLock(), so a refill on an update
// worker never hands a reader a half-filled list.
class TAppCfg {
public:
    QString SuiteName;
    QString Name;
    QString ShortName;
    QString Sharename;
    QString InstName;
    QString Homepage;
    QString SupportMail;
    QString Version;
    QString VersionDate;
    QString RemoteBaseDir;
    QString DefaultInfoURL;
    QString DefaultSoftwareURL;
    QString DefaultFrontApiURL;
    QString DefaultBackApiURL;
    QString RemoteIni;

    QStringList SoftwareURL() const { return List(TCfgList::SoftwareURL); }
    QStringList InfoURL() const { return List(TCfgList::InfoURL); }
    QStringList FrontApiServerList() const { return List(TCfgList::FrontApiServerList); }
    QStringList BackApiServerList() const { return List(TCfgList::BackApiServerList); }
    QStringList RadioServerList() const { return List(TCfgList::RadioServerList); }
    QStringList WizardList() const { return List(TCfgList::WizardList); }
    QStringList BannList() const { return List(TCfgList::BannList); }
    QStringList List(TCfgList which) const;
    void SetList(TCfgList which, const QStringList& values);
    void ClearLists();

    QString Publisher;
    QString PublisherAddress1;
    QString PublisherAddress2;
    QString PublisherAddress3;
    QString PublisherAddress4;
    QString PublisherHomepage;
    QString PublisherMail;
    QString PublisherPhone1;
    QString PublisherPhone2;
    QString PublisherTelegram;
    QString PublisherWebContactPage;
    QString GoogleAppLink;
    QString AppleAppLink;
    bool CheckForUpdates = true;
    bool TestMode = false;
    bool InitialStart = true;
    bool WizardShown = false;
    QString InstID;
    QDateTime InstDate;
    QString DeviceID;
    qint32 SleepTimer = 60;
    // Listener's volume in percent (0..100).
    qint32 Volume = 100;
    // Folder of recorded songs; empty: <music folder>/VyrentaFM.
    QString RecordFolder;
    TAlarmPlan Alarm;
    // Minutes of a playing station kept for pause and jumps back; 0 keeps none.
    qint32 TimeshiftMinutes = 30;
    bool ShowUpdateHint = false;
    bool UseFrontApi = false;
    QString FrontApiURL;
    bool UseBackApi = true;
    QString BackApiURL;
    bool UseShareID = false;
    bool UseDiscogs = true;
    bool UseRating = true;
    bool UseAd = false;
    bool UseCB = false;
    bool UseAdmob = false;
    QString Admob_AppID;
    QString Admob_BannerID;
    QString Admob_BannerInterID;
    QString Admob_BannerInterRewID;
    qint32 Admob_BannerInterRewAmount = 0;
    QString Admob_TestDevice;
    qint32 Admob_Interval = 0;
    qint32 Admob_HeightSmall = 0;
    qint32 Admob_HeightStandard = 0;
    qint32 Admob_HeightBig = 0;
    qint32 Admob_BannerTimeout = 0;
    qint32 Admob_MaxInterRewPerHour = 0;
    qint32 Ad_UserAge = 0;
    bool Ad_AudienceChildren = false;
    bool Ad_AudienceRegular = false;
    qint32 Ad_MaxInterPerDay = 0;
    qint32 Ad_FeatureTrigger = 0;
    qint32 Ad_RadioStartTrigger = 0;
    bool UseChartBoost = false;
    QString ChartBoost_AppID;
    QString ChartBoost_App_Signature;
    bool IconFillFX = true;
    // ARGB colours, set by the skin.
    quint32 ColMainTitle = 0, ColMainTitleGlow = 0, ColBackground = 0, ColPrimary = 0,
            ColSecondary = 0, ColHeaderPanel = 0, ColBottomPanel = 0, ColIconFill = 0,
            ColPanel1 = 0, ColPanel2 = 0, ColHeader = 0, ColText1 = 0, ColText2 = 0, ColText3 = 0,
            ColSelect = 0, ColAccent = 0, ColLoader1 = 0, ColLoader2 = 0, ColPlayer = 0,
            ColControl = 0, ColBtnGreen = 0, ColBtnRed = 0, ColBtnGray = 0;
    qint32 GestureSensitivity = 75;
    QString URL_TermsDE;
    QString URL_TermsEN;
    QString URL_History;
    bool LastStopBySaveState = false;
    bool BetaCacheCleared = false;
    QDateTime LastUpdateCheck;
    bool ShowStationThumbs = true;
    bool ShowSongThumbs = true;
    bool ShowSpectrum = true;

    // Service addresses and credentials, from [Config] of app_update.ini. No key or secret is
    // built in: Discogs requests go without them until the configuration names them.
    QString DiscogsURL;
    QString DiscogsKey;
    QString DiscogsSecret;
    QString SpotifySearchURL;
    QString YouTubeSearchURL;
    QString DirectoryWebsite;
    QString DiscogsWebsite;

private:
    QStringList FLists[7];
};

// The user's own settings and counters from app.ini.
class TUserCfg {
public:
    QString Account;
    QString Password; // kept in memory only; stored through the secret store, never in app.ini
    QString Country;
    QString CountryCode;
    bool CountryFirst = true;
    bool UseWakeLock = false;
    bool SongNotifications = true;  // a desktop notification for each new song
    bool KeepPlayingInTray = false; // closing the window while playing keeps it in the tray
    bool CheckStationHealth = true; // now and then, look whether the library's stations answer
    // The renderer the listener asked to keep playing on across runs (its udn); empty: this
    // computer, or nothing remembered.
    QString LastRenderer;
    QDateTime AdFreeUntil;

    QStringList HintsShown() const;
    void SetHintsShown(const QStringList& hints);

    bool HintBatteryShown = false;
    bool HintXMAS_Shown = false;
    QDateTime HintXMAS_ShownDate;
    bool HintRating_Shown = false;
    bool HintRating_Remind = false;
    QDateTime HintRating_ShownDate;
    qint32 Metric_TotalStarts = 0;
    qint32 Metric_TotalPlays = 0;
    QString Metric_FirstTags;
    QDateTime LastVacuum;

private:
    QStringList FHintsShown;
};

// The stored ad counters of the radio screen ([Ad] of app.ini).
struct TAdCounters {
    QDateTime FDateLastInter;
    qint32 cAdInter24 = 0;
    qint32 cAdRadioStarts = 0;
    qint32 cAdFeatureClick = 0;
};

// The one instance of each record for the whole run.
TAppCfg& AppCfg();
TUserCfg& UserCfg();

// Fills AppCfg() with the built-in values and empties its lists. Runs at program entry, before
// any file is read.
void AppInit();
