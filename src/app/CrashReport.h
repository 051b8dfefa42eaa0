#pragma once

#include <QApplication>
#include <QString>

// QApplication whose event delivery reports an escaping exception and carries on.
class TApplication : public QApplication {
    Q_OBJECT
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

// Installs handlers for SIGSEGV, SIGABRT, SIGFPE, SIGILL and SIGBUS that write
// "crash-<pid>.log" with a backtrace into folder, then let the default action end the process.
void InstallFatalSignalHandlers(const QString& folder);
