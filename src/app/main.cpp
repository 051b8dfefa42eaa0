// Composition root: builds the services, wires them into the main window and runs it.
#include "app/CrashReport.h"
#include "app/FirstPaintLog.h"
#include "app/OpenRequests.h"
#include "app/QuitOnSignal.h"
#include "app/SingleInstance.h"
#include "app/SoundModule.h"
#include "app/TodayOverride.h"
#include "app/Translations.h"
#include "app/VyrentaApp.h"
#include "core/config/AppCfg.h"
#include "core/config/Settings.h"
#include "core/log/VyrDebug.h"
#include "core/util/NetworkTrust.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frmMain.h"

#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDir>
#include <QListView>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {
QStringList ParseArgs(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Vyrenta FM internet radio");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({"data-dir", "Keep settings, database and logs in DIR.", "DIR"});
    parser.addPositionalArgument("url",
                                 "A stream address or playlist file (.pls, .m3u, .xspf, .asx, "
                                 ".wax) to play at once, or a station "
                                 "list (.sfm) to add as a new category.",
                                 "[url]");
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

// Whether a QApplication can start here: without a display the platform plugin ends the
// process, so a later start without one must not need it.
bool DisplayAvailable() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true; // offscreen, vnc, eglfs, ... draw without a display server
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

void ReportError(const QString& error) {
    LogValue(LogSender{"main"}, QStringLiteral("!"), error);
    std::fprintf(stderr, "%s\n", qPrintable(error));
}

int ShowAlreadyStarted(int argc, char** argv, const QString& name) {
    const QString text = name + " already started!";
    std::fprintf(stderr, "%s\n", qPrintable(text));
    if (!DisplayAvailable())
        return 1;
    TApplication app(argc, argv);
    const TTranslations translations;
    QMessageBox box(QMessageBox::Information, name,
                    QCoreApplication::translate("main", "%1 already started!").arg(name),
                    QMessageBox::Ok);
    QTimer::singleShot(4000, &box, &QMessageBox::accept); // never linger as a stray process
    box.exec();
    return 1;
}

enum class THandOver { Sent, NotSent, NothingToSend, Raised };

// A later start hands its stream or playlist to the running player and ends; without one it
// raises the running window. It runs on a QCoreApplication: no display is needed for it.
THandOver HandToRunningInstance(TSingleInstance& guard, const QStringList& rest) {
    QStringList errors;
    const QStringList message = TOpenRequests::MessageFor(rest, QDir::currentPath(), &errors);
    for (const QString& error : errors)
        ReportError(error);
    if (message.first() == QLatin1String("open")) {
        if (guard.SendToRunning(message.first(), message.mid(1)))
            return THandOver::Sent;
        ReportError(guard.LastError());
        return THandOver::NotSent;
    }
    if (!errors.isEmpty())
        return THandOver::NothingToSend;
    guard.SendToRunning(message.first());
    return THandOver::Raised;
}

int RunAsLaterStart(int argc, char** argv, TSingleInstance& guard, const QString& name) {
    THandOver result = THandOver::NotSent;
    {
        QCoreApplication core(argc, argv);
        result = HandToRunningInstance(guard, ParseArgs(core));
    }
    if (result == THandOver::Raised)
        return ShowAlreadyStarted(argc, argv, name);
    if (result == THandOver::NothingToSend)
        return 2;
    return result == THandOver::Sent ? 0 : 1;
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

// The version is answered before anything else starts: no guard, no display, no data folder.
bool AskedForVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0)
            return true;
    }
    return false;
}

int PrintVersion(int argc, char** argv) {
    QCoreApplication core(argc, argv);
    ParseArgs(core); // prints "VyrentaFM <version>" and ends the process
    return 0;
}

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName("VyrentaFM");
    QCoreApplication::setApplicationVersion(QStringLiteral(VYRENTA_VERSION));
    if (AskedForVersion(argc, argv))
        return PrintVersion(argc, argv);
    AppInit();
    // The guard comes before any application object: a later start hands its arguments over
    // even where the window could not be shown (no display).
    TDMOptions guardOptions = TDMOptions::FromCommandLine(ArgumentsOf(argc, argv));
    VyrDebug::SetLogFolder(TDM::LogPathFor(guardOptions));
    InstallFatalSignalHandlers(TDM::LogPathFor(guardOptions));
    EchoLogToStderr();
    const QString name = TSettings::CurrentApp().Name;
    TSingleInstance guard(GuardName(name, guardOptions));
    const bool developmentRun = IsDevelopmentRun();
    if (!developmentRun && !guard.Lock())
        return RunAsLaterStart(argc, argv, guard, name);

    TApplication app(argc, argv);
    const QStringList rest = ParseArgs(app);
    guard.Listen();
    TDMOptions options = TDMOptions::FromCommandLine(app.arguments());
    options.DevelopmentRun = developmentRun;
    // A private CA (the demo's and the tests' peers, a company proxy) named by VYRENTA_CA_FILE is
    // trusted next to the system's roots; checking stays on.
    VyrUtil::InstallExtraCaFromEnvironment();
    // The sound server output lives outside core; without it "device" (the default) fails and
    // every station would end "Connection failed". Its module is loaded at the first play.
    RegisterSoundModule();

    TAppOptions appOptions;
    appOptions.DM = options;
    appOptions.OpenArguments = rest;
    appOptions.Now = ClockFromEnvironment();
    auto vyrenta = BuildApplication(std::move(appOptions));
    TfrmMain& window = vyrenta->Window();
    TOpenRequests& opener = vyrenta->Opener();
    QObject::connect(&guard, &TSingleInstance::MessageReceived, &window,
                     [&window, &opener](const QString& command, const QStringList& sent) {
                         LogValue(&window, QStringLiteral("Second instance: "),
                                  command + " " + sent.join(' '));
                         opener.HandleMessage(command, sent);
                         window.BringToFront();
                     });
    // An open dialog (a station name asked for) would keep the application running after the
    // window closed, so quit explicitly.
    TQuitOnSignal quitOnSignal([&window] {
        window.close();
        QCoreApplication::quit();
    });
    LogFirstPaint(window);
    if (TFrameRadio* radio = window.GetFS_Radio(); radio && radio->Library())
        LogFirstLibraryPaint(radio->Library()->StationList());
    window.show();
    // Workers still waiting on the network are cancelled by their owners, never awaited.
    return app.exec();
}
