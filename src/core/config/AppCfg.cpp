/*
 * Holds the two settings records that live for the whole run and the one lock that guards them.
 * AppInit resets both and fills in the built-in values; later refills go through SetList and
 * ClearLists. List and hint readers get a copy taken under the lock, while plain fields are
 * reached through a bare reference, so their callers must take the lock themselves.
 */
#include "core/config/AppCfg.h"

#include "core/util/VyrDates.h"

#include <QMutexLocker>

// Recursive because holders call back into the accessors: TDM::GetFrontApiURL holds it while List
// takes it again, which would deadlock on a plain mutex.
std::recursive_mutex& CfgLock() {
    static std::recursive_mutex lock;
    return lock;
}

QStringList TAppCfg::List(TCfgList which) const {
    QMutexLocker locker(&CfgLock());
    // The enum value is the index, so a new TCfgList entry needs a larger FLists. The copy is made
    // before the locker lets go.
    return FLists[static_cast<int>(which)];
}

void TAppCfg::SetList(TCfgList which, const QStringList& values) {
    QMutexLocker locker(&CfgLock());
    FLists[static_cast<int>(which)] = values;
}

void TAppCfg::ClearLists() {
    QMutexLocker locker(&CfgLock());
    for (QStringList& list : FLists)
        list.clear();
}

QStringList TUserCfg::HintsShown() const {
    QMutexLocker locker(&CfgLock());
    return FHintsShown;
}

void TUserCfg::SetHintsShown(const QStringList& hints) {
    QMutexLocker locker(&CfgLock());
    FHintsShown = hints;
}

TAppCfg& AppCfg() {
    static TAppCfg cfg;
    return cfg;
}

TUserCfg& UserCfg() {
    static TUserCfg cfg;
    return cfg;
}

void AppInit() {
    QMutexLocker locker(&CfgLock());
    TAppCfg& c = AppCfg();
    // Must come before the assignments below: it drops all earlier values and empties the lists,
    // so a repeated call starts from the same state.
    c = TAppCfg();
    c.SuiteName = QStringLiteral("Vyrenta FM");
    c.Name = QStringLiteral("Vyrenta FM");
    c.ShortName = QStringLiteral("VyrentaFM");
    c.Sharename = QStringLiteral("Vyrenta FM Zozizo Didid App");
    c.InstName = QStringLiteral("VyrentaFM");
    c.Homepage = QStringLiteral("https://www.vyrenta.fm");
    c.SupportMail = QStringLiteral("support@vyrenta.fm");
    c.Version = QStringLiteral(VYRENTA_VERSION);
    c.VersionDate = QStringLiteral(VYRENTA_VERSION_DATE);
    c.RemoteBaseDir = "/svc/upd/app/" + c.ShortName.toLower();
    c.DefaultInfoURL = c.Homepage + c.RemoteBaseDir + "/";
    c.DefaultSoftwareURL = c.Homepage + "/download/VyrentaFM_Setup.exe";
    c.DefaultFrontApiURL = c.Homepage;
    c.PublisherHomepage = QStringLiteral("https://www.vyrenta.it");
    c.DefaultBackApiURL = c.PublisherHomepage;
    c.RemoteIni = QStringLiteral("App_Update.ini");
    c.Publisher = QStringLiteral("Vyrenta IT");
    c.PublisherAddress1 = QStringLiteral("Vyrenta IT");
    c.PublisherAddress2 = QStringLiteral("Via dell'Etere 7");
    c.PublisherAddress3 = QStringLiteral("00100 Roma");
    c.PublisherMail = QStringLiteral("info@vyrenta.it");
    c.GoogleAppLink = QStringLiteral("https://play.google.com/store/apps/details?id=fm.vyrenta");
    c.FrontApiURL = c.DefaultFrontApiURL;
    c.BackApiURL = c.DefaultBackApiURL;
    // Computed once from the defaults, both false here; code that later turns on a provider has to
    // set UseAd again.
    c.UseAd = c.UseAdmob || c.UseChartBoost;
    c.URL_TermsDE = c.Homepage + "/terms";
    c.URL_TermsEN = c.Homepage + "/terms";
    c.URL_History = c.Homepage + "/history";
    c.LastUpdateCheck = QDateTime::currentDateTime().addDays(-10);
    c.InstDate = QDateTime::currentDateTime();
    c.DiscogsURL = QStringLiteral("https://api.discogs.com");
    c.SpotifySearchURL = QStringLiteral("https://open.spotify.com/search/");
    c.YouTubeSearchURL = QStringLiteral("https://www.youtube.com/results?search_query=");
    c.DirectoryWebsite = QStringLiteral("https://www.radio-browser.info");
    c.DiscogsWebsite = QStringLiteral("https://www.discogs.com");

    TUserCfg& u = UserCfg();
    u = TUserCfg();
    u.AdFreeUntil = VyrUtil::NullDate();
    u.HintXMAS_ShownDate = VyrUtil::NullDate();
    u.HintRating_ShownDate = VyrUtil::NullDate();
    u.LastVacuum = QDateTime::currentDateTime();
}
