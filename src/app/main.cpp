// Composition root: builds the services, wires them into the main window and runs it.
#include "core/log/VyrDebug.h"
#include "ui/CrashReport.h"
#include "ui/MainServices.h"
#include "ui/SingleInstance.h"
#include "ui/frmMain.h"

#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>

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
    parser.addPositionalArgument("url", "A stream to hand to the running player.", "[url]");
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
    if (!IsDevelopmentRun() && !guard.Acquire()) {
        guard.SendToRunning(args.Rest.isEmpty() ? "activate" : "open", args.Rest);
        return ShowAlreadyStarted(name);
    }

    TMainServices services;
    services.Config = cfg;
    services.UpdateChecker = std::make_shared<TNoUpdateInfo>();
    TfrmMain window(services);
    QObject::connect(&guard, &TSingleInstance::MessageReceived, &window,
                     [&window](const QString& command, const QStringList& rest) {
                         Log(&window, "Second instance: " + command + " " + rest.join(' '));
                         window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
                         window.show();
                         window.raise();
                         window.activateWindow();
                     });
    window.show();
    return app.exec();
}
