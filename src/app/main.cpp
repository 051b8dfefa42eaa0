// Composition root: builds the services, wires them into the main window and runs it.
#include "core/log/VyrDebug.h"
#include "ui/CrashReport.h"
#include "ui/MainServices.h"
#include "ui/OpenRequests.h"
#include "ui/QuitOnSignal.h"
#include "ui/SingleInstance.h"
#include "ui/frames/FrameHome.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frmMain.h"

#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

namespace {
struct TArgs {
    QString DataDir;
    QStringList Rest;
};

TArgs ParseArgs(const QApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Vyrenta FM internet radio");
    parser.addHelpOption();
    parser.addOption({"data-dir", "Keep settings, database and logs in DIR.", "DIR"});
    parser.addPositionalArgument(
        "url", "A stream address or playlist file (.pls, .m3u, .xspf) to play at once.", "[url]");
    parser.process(app);
    return {parser.value("data-dir"), parser.positionalArguments()};
}

QString LogFolder(const TArgs& args) {
    const QString base =
        args.DataDir.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
            : args.DataDir;
    return QDir(base).filePath("Logs");
}

// A separate data folder is a separate player: it gets its own guard.
QString GuardName(const QString& name, const TArgs& args) {
    if (args.DataDir.isEmpty())
        return name;
    const QByteArray dir = QDir(args.DataDir).absolutePath().toUtf8();
    return name + QCryptographicHash::hash(dir, QCryptographicHash::Sha1).toHex().left(10);
}

int ShowAlreadyStarted(const QString& name) {
    const QString text = name + " already started!";
    Log(LogSender{"main"}, text);
    QMessageBox box(QMessageBox::Information, name, text, QMessageBox::Ok);
    QTimer::singleShot(4000, &box, &QMessageBox::accept); // never linger as a stray process
    box.exec();
    return 1;
}

// A later start hands its stream or playlist to the running player and ends; without one it
// raises the running window.
int HandToRunningInstance(TSingleInstance& guard, const QString& name, const TArgs& args) {
    QStringList errors;
    const QStringList message = TOpenRequests::MessageFor(args.Rest, QDir::currentPath(), &errors);
    for (const QString& error : errors) {
        Log(LogSender{"main"}, "!" + error);
        std::fprintf(stderr, "%s\n", qPrintable(error));
    }
    if (message.first() == QLatin1String("open"))
        return guard.SendToRunning(message.first(), message.mid(1)) ? 0 : 1;
    if (!errors.isEmpty())
        return 2;
    guard.SendToRunning(message.first());
    return ShowAlreadyStarted(name);
}

// Until the configuration module is wired in, settings live for the run only.
std::shared_ptr<IMainConfig> CreateConfig() {
    return std::make_shared<TMemoryMainConfig>();
}
} // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    app.setApplicationName("VyrentaFM");
    app.setOrganizationName("Vyrenta");
    const TArgs args = ParseArgs(app);
    InstallFatalSignalHandlers(LogFolder(args));

    std::shared_ptr<IMainConfig> cfg = CreateConfig();
    const QString name = cfg->Name();
    TSingleInstance guard(GuardName(name, args));
    if (!IsDevelopmentRun() && !guard.Acquire())
        return HandToRunningInstance(guard, name, args);

    TMainServices services;
    services.Config = cfg;
    services.UpdateChecker = std::make_shared<TNoUpdateInfo>();
    TfrmMain window(services);
    TOpenRequests opener(
        [&window](const QString& address) {
            TFrameRadio* radio = window.GetFS_Radio();
            if (radio && radio->Library())
                radio->Library()->PlayTypedAddress(address);
        },
        [&window, name](const QString& error) {
            QMessageBox::warning(&window, name, error);
        });
    for (const QString& argument : args.Rest)
        opener.AddArgument(argument, QDir::currentPath());
    QObject::connect(window.GetFS_Home(), &TFrameHome::StartFinished, &opener,
                     &TOpenRequests::SetReady);
    QObject::connect(&guard, &TSingleInstance::MessageReceived, &window,
                     [&window, &opener](const QString& command, const QStringList& rest) {
                         Log(&window, "Second instance: " + command + " " + rest.join(' '));
                         opener.HandleMessage(command, rest);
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
    return app.exec();
}
