// The composition root: every service, setting and screen meets here once.
#include "app/VyrentaApp.h"

#include "app/AccountScreens.h"
#include "app/AlarmScreens.h"
#include "app/AppDesktop.h"
#include "app/AppRadioHost.h"
#include "app/AudioSettings.h"
#include "app/CastScreens.h"
#include "app/DesktopScreens.h"
#include "app/FirstPaintLog.h"
#include "app/FirstRunScreens.h"
#include "app/HealthScreens.h"
#include "app/HintScreens.h"
#include "app/LibraryScreens.h"
#include "app/OpenRequests.h"
#include "app/SearchScreens.h"
#include "app/SideScreens.h"
#include "app/SongScreens.h"
#include "app/Translations.h"
#include "app/UpdateCheck.h"
#include "app/XmasOffer.h"
#include "core/ads/AdPacing.h"
#include "core/alarm/TAlarmClock.h"
#include "core/cast/CastSwitch.h"
#include "core/config/Settings.h"
#include "core/directory/DirectoryService.h"
#include "core/health/StationHealthChecker.h"
#include "core/log/ExceptionReport.h"
#include "core/log/VyrDebug.h"
#include "core/nowplaying/LazySongStore.h"
#include "core/nowplaying/NowPlayingConfig.h"
#include "core/session/TRadioSession.h"
#include "core/store/StoreLibrary.h"
#include "core/store/StoreSongs.h"
#include "core/store/TDMUser.h"
#include "core/thumbs/ThumbnailDownloader.h"
#include "core/util/VyrSystem.h"
#include "ui/DMMainConfig.h"
#include "ui/KeyboardAccess.h"
#include "ui/ModuleAdapters.h"
#include "ui/cast/CastControl.h"
#include "ui/frames/radio/RadioWiring.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/TRadioFrameFactory.h"
#include "ui/frmMain.h"

#include <QDir>
#include <QListView>
#include <QMessageBox>

namespace {

// Song years and covers from Discogs, with the addresses and credentials of the settings as
// they are at the time of each lookup. A lookup may outlive the application object at exit, so
// it reads the process-wide record rather than through the settings object.
void AddDiscogsLookups(TRadioSessionParts& parts) {
    auto client = [] {
        return nowplaying::DiscogsClient(nowplaying::DiscogsSettingsFrom(TSettings::CurrentApp()));
    };
    parts.Lookup = [client](const QString& title) { return client().Lookup(title); };
    parts.Cover = [client](const QString& url) { return client().FetchCover(url); };
}

// The directory hears of a station played for a minute; its worker sends the request, and
// closing the window cancels it rather than waiting for it.
void ReportClickToDirectory(TVyrentaApp& app, const QString& uuid) {
    if (TDirectoryService* directory = app.Directory())
        directory->ReportClick(uuid);
}

// Opening the sound device connects to the sound server: a returning listener's stations come
// first, the device right after them (or with a play started before).
void OpenOutputAfterTheStations(TVyrentaApp& app) {
    app.Session().HoldOutputForStart();
    TFrameRadio* radio = app.Window().GetFS_Radio();
    if (!radio || !radio->Library())
        return app.Session().StartShown();
    TRadioSession* session = &app.Session();
    AfterFirstLibraryPaint(radio->Library()->StationList(), [session] { session->StartShown(); });
}

} // namespace

// Builds the pieces in the order the window needs them; the window is created last, since its
// creation already builds the radio screen through CreateRadioFrame.
class TAppBuilder {
public:
    // The builder holds nothing but references into the application, so a temporary one works as
    // well as the one in BuildApplication.
    explicit TAppBuilder(TVyrentaApp& app) : FApp(app), FOptions(app.FOptions) {}

    void CreateConfiguration();
    void CreateSession();
    TMainServices WindowServices();
    TFrameRadio* BuildRadioFrame(QWidget* parent);
    void WireRadioFrame(TFrameRadio& frame);
    void WireLibrary(TRadioLibrary& library);
    void WireStationPictures(TRadioLibrary& library);
    void WireDesktopOpening();

private:
    // Null until BuildApplication has stored the window, which includes the whole run of the
    // window's constructor.
    TfrmMain* Window() const { return FApp.FWindow.get(); }

    TVyrentaApp& FApp;
    TAppOptions& FOptions;
};

void TAppBuilder::CreateConfiguration() {
    // What the configuration module meets while it is built (a settings file it cannot read, a
    // refused data archive) is told in the log: it is on before the module exists.
    VyrDebug::SetLogFolder(TDM::LogPathFor(FOptions.DM));
    VyrDebug::SwitchOnForRun();
    try {
        FApp.FDM = std::make_unique<TDM>(FOptions.DM);
    } catch (...) {
        // Settings then live for this run only, with their built-in values.
        LogPair(LogSender{"main"}, "DM.Create", CurrentExceptionText());
    }
    FApp.FSettings = std::make_unique<TSettings>(FApp.FDM.get());
}

// History and favourites go to User.sdb once the start sequence has opened it.
void TAppBuilder::CreateSession() {
    auto userDb = FApp.FUserDb;
    TRadioSessionParts parts;
    // Kept packets beyond memory go to the Tmp folder, which every start clears.
    const TDM* dm = FApp.FDM.get();
    const int keptMinutes =
        FApp.FSettings->Read([](const TAppCfg& a, const TUserCfg&) { return a.TimeshiftMinutes; });
    parts.Players = MakeEnginePlayers(keptMinutes, dm ? dm->TempPath : QString());
    parts.Songs = nowplaying::LazySongStore([userDb] { return userDb->Get().get(); });
    AddDiscogsLookups(parts);
    FApp.FSession = std::make_unique<TRadioSession>(std::move(parts));
}

TMainServices TAppBuilder::WindowServices() {
    TMainServices services;
    TDM* dm = FApp.FDM.get();
    auto userDb = FApp.FUserDb;
    if (dm)
        services.Config = std::make_shared<TDMMainConfig>(*dm, *FApp.FSettings);
    TSettings* settings = FApp.FSettings.get();
    auto openUserDb = [dm, settings, userDb] {
        if (!userDb->Get() && dm)
            userDb->Set(CreateUserDatabase(*settings));
        return userDb->Get();
    };
    // The start sequence opens them on its worker; the application keeps them.
    services.CreateUserDb = [openUserDb]() -> std::unique_ptr<IUserDatabase> {
        auto db = openUserDb();
        if (!db)
            return nullptr;
        return std::make_unique<TUserDbModule>(std::move(db));
    };
    auto directory = FApp.FDirectory;
    services.OpenDirectory = [openUserDb, settings, directory] {
        if (!directory->Get())
            directory->Set(CreateDirectoryClient(*settings, openUserDb()));
    };
    services.Account = std::make_shared<TAccountLogin>(*FApp.FAccount);
    services.Desktop = &FApp.Desktop();
    if (dm)
        services.PictureCachePath = QDir(dm->ImgCachePath).filePath(QStringLiteral("App"));
    TVyrentaApp* app = &FApp;
    services.StopPlay = [app] { app->Session().Stop(); };
    if (FOptions.Now)
        services.Now = FOptions.Now;
    services.ShowXmasHint = [app] {
        if (app->FXmasOffer)
            app->FXmasOffer->Start(TXmasStart::Timer);
    };
    if (dm)
        services.UpdateChecker = std::make_shared<TUpdateChecker>(
            *dm, *FApp.FSettings,
            TUpdateChecker::TDesktop{[app] { return app->FWindow.get(); }, FOptions.OpenURL});
    services.CreateRadioFrame = [app](QWidget* parent) {
        return TAppBuilder(*app).BuildRadioFrame(parent);
    };
    return services;
}

TFrameRadio* TAppBuilder::BuildRadioFrame(QWidget* parent) {
    if (!FApp.FLibraryHost)
        FApp.FLibraryHost = std::make_unique<TAppLibraryHost>(FApp);
    TLibrarySources lib;
    lib.UserDb = FApp.FUserDb.get();
    lib.Host = FApp.FLibraryHost.get();
    auto host = std::make_unique<TAppRadioHost>(FApp);
    TAppRadioHost& served = *host;
    TFrameRadio* frame = ::CreateRadioFrame(parent, *FApp.FSession, std::move(lib), &FApp.Desktop(),
                                            std::move(host));
    served.Serve(*frame);
    WireRadioFrame(*frame);
    WireLibrary(*frame->Library());
    return frame;
}

void TAppBuilder::WireRadioFrame(TFrameRadio& frame) {
    TVyrentaApp* app = &FApp;
    TDM* dm = FApp.FDM.get();
    TSettings* settings = FApp.FSettings.get();
    QObject::connect(&frame, &TFrameRadio::HistoryRequested, &frame, [app] {
        if (app->FWindow)
            app->FWindow->ShowRadioHistory();
    });
    QObject::connect(&frame, &TFrameRadio::FavSongsRequested, &frame, [app] {
        if (app->FWindow)
            app->FWindow->ShowRadioFavs();
    });
    if (!dm)
        return;
    frame.Stats().SetHooks(
        RadioWiring::PlayStatsHooks(*settings, *dm, [app](const TStationRec& station) {
            ReportClickToDirectory(*app, station.UUID);
        }));
    // What the screen shows follows the settings: at start and after every change.
    auto apply = [settings, dm, &frame] {
        const TAppCfg cfg = settings->App();
        frame.ApplyPanelCfg(RadioWiring::PanelCfg(cfg, *dm));
        frame.NowPlayingCore().SetSettings(RadioWiring::NowPlayingSettings(cfg, *dm));
    };
    apply();
    QObject::connect(settings, &TSettings::Changed, &frame, apply);
}

// What the library asks of the window; screens that do not exist yet receive nothing.
void TAppBuilder::WireLibrary(TRadioLibrary& library) {
    TVyrentaApp* app = &FApp;
    auto onWindow = [app](void (TfrmMain::*call)()) {
        return [app, call] {
            if (app->FWindow)
                (app->FWindow.get()->*call)();
        };
    };
    QObject::connect(&library, &TRadioLibrary::HomeRequested, &library,
                     onWindow(&TfrmMain::BtnHomeClick));
    QObject::connect(&library, &TRadioLibrary::CatEditorRequested, &library,
                     onWindow(&TfrmMain::ShowRadioCat));
    QObject::connect(&library, &TRadioLibrary::WizardRequested, &library,
                     onWindow(&TfrmMain::BtnRadioClick));
    // Its links (the homepage button) leave through the radio frame's host, once.
    WireStationPictures(library);
}

// The library asks for the pictures it has no cached file for; they land in its rows as they
// arrive. The downloader goes with the library.
void TAppBuilder::WireStationPictures(TRadioLibrary& library) {
    TDM* dm = FApp.FDM.get();
    if (!dm)
        return;
    // The library is the Qt parent and deletes the downloader. It gets a source instead of a
    // database pointer because the database may not be open yet, and because the source is fit for
    // use on other threads.
    auto* pictures = new TThumbnailDownloader(dm->ImgCachePath, FApp.UserDbSource(), &library);
    QObject::connect(&library, &TRadioLibrary::ThumbnailsWanted, pictures,
                     &TThumbnailDownloader::Download);
    QObject::connect(pictures, &TThumbnailDownloader::ThumbnailReady, &library,
                     &TRadioLibrary::SetThumbnail);
}

void TAppBuilder::WireDesktopOpening() {
    TfrmMain* window = Window();
    auto report = FOptions.ShowMessage;
    FApp.FOpener = std::make_unique<TOpenRequests>(
        [window](const QString& address) {
            TFrameRadio* radio = window->GetFS_Radio();
            if (radio && radio->Library())
                radio->Library()->PlayTypedAddress(address);
        },
        [report](const QString& error) { report(error); });
    for (const QString& argument : FOptions.OpenArguments)
        FApp.FOpener->AddArgument(argument, FOptions.WorkingDir);
    // Behind the welcome screen and the first-run wizard there is no player yet and the
    // library is still being made: what was opened waits for the radio screen.
    QObject::connect(window, &TfrmMain::RadioScreenReady, FApp.FOpener.get(),
                     &TOpenRequests::SetReady);
}

// A login or upload still waiting on the front service ends now: closing never waits for it.
TVyrentaApp::~TVyrentaApp() {
    // The account is null when building stopped early with an exception, since this destructor
    // also runs for a partly built application.
    if (FAccount)
        FAccount->Client().Shutdown();
}

std::unique_ptr<TVyrentaApp> BuildApplication(TAppOptions options) {
    std::unique_ptr<TVyrentaApp> app(new TVyrentaApp);
    TVyrentaApp* raw = app.get();
    if (!options.OpenURL)
        options.OpenURL = [](const QString& url) { return VyrUtil::OpenURL(url); };
    if (!options.ShowMessage)
        options.ShowMessage = [raw](const QString& text) {
            QWidget* parent = raw->FWindow.get();
            auto* box = new QMessageBox(QMessageBox::Information,
                                        parent ? parent->windowTitle() : QString(), text,
                                        QMessageBox::Ok, parent);
            box->setObjectName(QStringLiteral("MessageBox"));
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        };
    if (options.WorkingDir.isEmpty())
        options.WorkingDir = QDir::currentPath();
    app->FOptions = std::move(options);
    app->FDesktop = std::make_unique<TAppDesktop>(app->FOptions);
    TAppBuilder builder(*app);
    builder.CreateConfiguration();
    // After the log is on (so the language is logged), before any screen builds its texts.
    app->FTranslations = std::make_unique<TTranslations>();
    builder.CreateSession();
    ConnectAudioSettings(*app->FSettings, *app->FSession);
    app->FAlarm = CreateAlarmClock(*app->FSettings, *app->FSession, app->FOptions.Now);
    app->FAccount = CreateAccountService(*app);
    app->FHealth = CreateStationHealth(*app);
    TMainServices services = builder.WindowServices();
    app->FWindow = std::make_unique<TfrmMain>(std::move(services));
    RegisterSongScreens(*app, *app->FWindow);
    RegisterSearchScreens(*app, *app->FWindow);
    RegisterFirstRunScreens(*app, *app->FWindow);
    RegisterAccountScreens(*app, *app->FWindow);
    RegisterSideScreens(*app, *app->FWindow);
    RegisterAlarmScreen(*app, *app->FWindow);
    app->FXmasOffer = RegisterHintScreens(*app, *app->FWindow);
    builder.WireDesktopOpening();
    RegisterLibraryScreens(
        *app->FWindow, *app->FSettings, [raw] { return raw->UserStore(); }, *app->FOpener);
    WireDesktop(*app, *app->FWindow);
    WireStationHealth(*app, *app->FWindow);
    WireCasting(*app, *app->FWindow);
    new TKeyboardAccess(app->FWindow.get());
    OpenOutputAfterTheStations(*app);
    return app;
}
