// Composition root: builds the services, wires them into the main window and runs it.
#include "app/CrashReport.h"
#include "app/FirstPaintLog.h"
#include "app/OpenRequests.h"
#include "app/QuitOnSignal.h"
#include "app/SingleInstance.h"
#include "app/SoundModule.h"
#include "app/TodayOverride.h"
#include "app/VyrentaApp.h"
#include "core/config/AppCfg.h"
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

namespace {
QStringList ParseArgs(const QApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Vyrenta FM internet radio");
    parser.addHelpOption();
    parser.addOption({"data-dir", "Keep settings, database and logs in DIR.", "DIR"});
    parser.addPositionalArgument(
        "url",
        "A stream address or playlist file (.pls, .m3u, .xspf) to play at once, or a station "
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
    // every station would end "Connection failed". Its module is loaded at the first play.
    RegisterSoundModule();

    const QString name = AppCfg().Name;
    TSingleInstance guard(GuardName(name, options));
    if (!options.DevelopmentRun && !guard.Acquire())
        return HandToRunningInstance(guard, name, rest);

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
    LogFirstPaint(window);
    if (TFrameRadio* radio = window.GetFS_Radio(); radio && radio->Library())
        LogFirstLibraryPaint(*radio->Library()->lb);
    window.show();
    // Workers still waiting on the network are cancelled by their owners, never awaited.
    return app.exec();
}
