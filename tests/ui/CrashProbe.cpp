// Runs the application object the way the player does and misbehaves on request:
//   ui_crash_probe handler <logdir>  - an event handler throws; prints "ALIVE" when the app
//                                      logged "!Exception" and went on delivering events
//   ui_crash_probe worker <logdir>   - the same for a worker body
//   ui_crash_probe segv <logdir>     - a fatal signal; the crash log must appear in logdir
#include "app/CrashReport.h"
#include "core/log/VyrDebug.h"
#include "ui/frmMain.h"

#include <QTimer>
#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace {
QStringList gLines;

void Capture(QtMsgType, const QMessageLogContext&, const QString& text) {
    gLines << text;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

bool Logged(const QString& needle) {
    for (const QString& l : gLines + VyrDebug::LiveListCopy())
        if (l.contains(needle))
            return true;
    return false;
}

class TThrower : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw std::runtime_error("probe handler failure");
        return QObject::event(e);
    }
};
} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(Capture);
    TApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString mode = argv[1];
    InstallFatalSignalHandlers(argv[2]);
    if (mode == "segv") {
        std::raise(SIGSEGV);
        return 3;
    }
    TMainServices services;
    services.ScreenHeightOverride = 1024;
    TfrmMain window(services);
    window.findChild<QTimer*>("StartTimer")->stop();
    TThrower thrower;
    if (mode == "handler")
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    else
        window.RunWorker([] { throw std::runtime_error("probe worker failure"); });
    int result = 4;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (Logged("!Exception") &&
            (Logged("probe handler failure") || Logged("probe worker failure"))) {
            std::printf("ALIVE\n");
            result = 0;
            app.quit();
        }
    });
    poll.start(20);
    QTimer::singleShot(10000, &app, &QCoreApplication::quit);
    app.exec();
    for (const QString& l : VyrDebug::LiveListCopy())
        std::fprintf(stderr, "%s\n", qPrintable(l));
    return result;
}
