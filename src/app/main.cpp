// Composition root: builds the services, wires them into the main window and runs it.
#include "audio/DeviceAudioOutput.h"
#include "core/config/AppCfg.h"
#include "core/config/DM.h"
#include "core/directory/TDMRadio.h"
#include "core/log/VyrDebug.h"
#include "core/nowplaying/NowPlayingConfig.h"
#include "core/store/TDMUser.h"
#include "core/util/NetworkTrust.h"
#include "ui/CrashReport.h"
#include "ui/DMMainConfig.h"
#include "ui/MainServices.h"
#include "ui/ModuleAdapters.h"
#include "ui/OpenRequests.h"
#include "ui/QuitOnSignal.h"
#include "ui/SingleInstance.h"
#include "ui/frames/FrameHome.h"
#include "ui/frames/radio/RadioWiring.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/TRadioFrameFactory.h"
#include "ui/frmMain.h"

#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDir>
#include <QMessageBox>
#include <QMutexLocker>
#include <QThreadPool>
#include <QTimer>
#include <cstdio>

namespace {
QStringList ParseArgs(const QApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Vyrenta FM internet radio");
    parser.addHelpOption();
    parser.addOption({"data-dir", "Keep settings, database and logs in DIR.", "DIR"});
    parser.addPositionalArgument(
        "url", "A stream address or playlist file (.pls, .m3u, .xspf) to play at once.", "[url]");
    parser.process(app);
    return parser.positionalArguments();
}

// A separate data folder is a separate player: it gets its own guard.
QString GuardName(const QString& name, const TDMOptions& options) {
    if (!options.HomeOverridden)
        return name;
    const QByteArray dir = QDir(options.HomePath).absolutePath().toUtf8();
    return name + QCryptographicHash::hash(dir, QCryptographicHash::Sha1).toHex().left(10);
}

int ShowAlreadyStarted(const QString& name) {
    const QString text = name + " already started!";
    std::fprintf(stderr, "%s\n", qPrintable(text));
    QMessageBox box(QMessageBox::Information, name, text, QMessageBox::Ok);
    QTimer::singleShot(4000, &box, &QMessageBox::accept); // never linger as a stray process
    box.exec();
    return 1;
}

// A later start hands its stream or playlist to the running player and ends; without one it
// raises the running window.
int HandToRunningInstance(TSingleInstance& guard, const QString& name, const QStringList& rest) {
    QStringList errors;
    const QStringList message = TOpenRequests::MessageFor(rest, QDir::currentPath(), &errors);
    for (const QString& error : errors) {
        LogValue(LogSender{"main"}, QStringLiteral("!"), error);
        std::fprintf(stderr, "%s\n", qPrintable(error));
    }
    if (message.first() == QLatin1String("open"))
        return guard.SendToRunning(message.first(), message.mid(1)) ? 0 : 1;
    if (!errors.isEmpty())
        return 2;
    guard.SendToRunning(message.first());
    return ShowAlreadyStarted(name);
}

// VYRENTA_LOG_STDERR=1 echoes every log line to stderr (development, process tests).
void EchoLogToStderr() {
    if (qEnvironmentVariableIntValue("VYRENTA_LOG_STDERR") != 1)
        return;
    VyrDebug::SetLineObserver([](const QString& line) {
        std::fprintf(stderr, "%s\n", qPrintable(line));
        std::fflush(stderr);
    });
}
// Song years and covers from Discogs, with the addresses and credentials of the configuration
// as they are at the time of each lookup.
TSongLookups DiscogsLookups() {
    auto client = [] {
        QMutexLocker lock(&CfgLock());
        return nowplaying::DiscogsClient(nowplaying::DiscogsSettingsFrom(AppCfg()));
    };
    TSongLookups lookups;
    lookups.Lookup = [client](const QString& title) { return client().Discogs_Query(title); };
    lookups.Cover = [client](const QString& url) { return client().GetDiscogsCover(url); };
    return lookups;
}

// The directory hears of a station played for a minute; the request waits on the network, so
// it runs on a worker (main waits for the pool before the directory module goes away).
void ReportClickOnWorker(TfrmMain* form, const QString& uuid) {
    auto* module = form ? dynamic_cast<TDirectoryModule*>(form->DMRadio()) : nullptr;
    if (!module)
        return;
    TDMRadio* radio = &module->Radio();
    QThreadPool::globalInstance()->start([radio, uuid] { radio->SetRadioClickCount(uuid); });
}

// Play counters go to app.ini and the click to the directory; the now-playing core takes its
// switches and the cover folder from the configuration.
void WireRadioToConfiguration(TFrameRadio& frame, TDM& dm, TfrmMain*& mainForm) {
    frame.Stats().SetHooks(RadioWiring::PlayStatsHooks(dm, [&mainForm](const TStationRec& station) {
        ReportClickOnWorker(mainForm, station.UUID);
    }));
    QMutexLocker lock(&CfgLock());
    frame.NowPlayingCore().SetSettings(RadioWiring::NowPlayingSettings(AppCfg(), dm));
}
} // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    app.setApplicationName("VyrentaFM");
    const QStringList rest = ParseArgs(app);
    AppInit();
    TDMOptions options = TDMOptions::FromCommandLine(app.arguments());
    options.DevelopmentRun = IsDevelopmentRun();
    VyrDebug::SetLogFolder(TDM::LogPathFor(options));
    InstallFatalSignalHandlers(TDM::LogPathFor(options));
    EchoLogToStderr();
    // A private CA (the demo's and the tests' peers, a company proxy) named by VYRENTA_CA_FILE is
    // trusted next to the system's roots; checking stays on.
    VyrUtil::InstallExtraCaFromEnvironment();
    // The sound server output lives outside core; without it "device" (the default) fails and
    // every station would end "Connection failed".
    RegisterDeviceAudioOutput();

    const QString name = AppCfg().Name;
    TSingleInstance guard(GuardName(name, options));
    if (!options.DevelopmentRun && !guard.Acquire())
        return HandToRunningInstance(guard, name, rest);

    // The modules are created on the start worker in this order: configuration (UI thread),
    // then the user database, which the directory client reports into, then the directory.
    auto config = std::make_shared<std::shared_ptr<TDMMainConfig>>();
    auto userDb = std::make_shared<std::shared_ptr<TDMUser>>();
    auto openUserDb = [config, userDb] {
        if (!*userDb && *config)
            *userDb = CreateUserDatabase((*config)->DM());
        return *userDb;
    };
    TMainServices services;
    services.CreateConfig = [options, config] {
        *config = std::make_shared<TDMMainConfig>(std::make_unique<TDM>(options));
        return *config;
    };
    services.CreateDirectory = [openUserDb] {
        return std::make_unique<TDirectoryModule>(CreateDirectoryClient(openUserDb().get()));
    };
    services.CreateUserDb = [openUserDb]() -> std::unique_ptr<IUserDatabase> {
        auto db = openUserDb();
        if (!db)
            return nullptr;
        return std::make_unique<TUserDbModule>(db);
    };
    services.UpdateChecker = std::make_shared<TNoUpdateInfo>();
    // The radio screen plays through the stream engine and keeps its history in User.sdb. It
    // may exist before the start sequence has opened the database: the library asks for it
    // when it needs it.
    TfrmMain* mainForm = nullptr;
    services.CreateRadioFrame = [config, userDb, &mainForm](QWidget* parent) {
        TLibraryServices lib;
        lib.UserDb = [userDb] { return userDb->get(); };
        lib.ImgCachePath = [config] { return *config ? (*config)->DM().ImgCachePath : QString(); };
        lib.ShowStationThumbs = [] { return AppCfg().ShowStationThumbs; };
        lib.OtherFrameVisible = [&mainForm] { return mainForm && mainForm->OtherFrameVis(); };
        lib.HomeButton = [&mainForm] {
            if (mainForm)
                mainForm->BtnHomeClick();
        };
        lib.ShowCatEditor = [&mainForm] {
            if (mainForm)
                mainForm->ShowRadioCat();
        };
        TFrameRadio* frame =
            CreateRadioFrame(parent, std::move(lib), MakeEnginePlayers(), DiscogsLookups());
        if (*config)
            WireRadioToConfiguration(*frame, (*config)->DM(), mainForm);
        return frame;
    };
    TfrmMain window(services);
    mainForm = &window;
    TOpenRequests opener(
        [&window](const QString& address) {
            TFrameRadio* radio = window.GetFS_Radio();
            if (radio && radio->Library())
                radio->Library()->PlayTypedAddress(address);
        },
        [&window, name](const QString& error) { QMessageBox::warning(&window, name, error); });
    for (const QString& argument : rest)
        opener.AddArgument(argument, QDir::currentPath());
    QObject::connect(window.GetFS_Home(), &TFrameHome::StartFinished, &opener,
                     &TOpenRequests::SetReady);
    QObject::connect(&guard, &TSingleInstance::MessageReceived, &window,
                     [&window, &opener](const QString& command, const QStringList& sent) {
                         LogValue(&window, QStringLiteral("Second instance: "),
                                  command + " " + sent.join(' '));
                         opener.HandleMessage(command, sent);
                         window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
                         window.show();
                         window.raise();
                         window.activateWindow();
                     });
    // An open dialog (a station name asked for) would keep the application running after the
    // window closed, so quit explicitly.
    TQuitOnSignal quitOnSignal([&window] {
        window.close();
        QCoreApplication::quit();
    });
    window.show();
    const int exitCode = app.exec();
    QThreadPool::globalInstance()->waitForDone();
    return exitCode;
}
