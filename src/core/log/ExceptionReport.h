#pragma once

#include <QObject>
#include <QString>
#include <functional>

// Publishes the text of every exception that escaped an event handler or a worker. The
// main window subscribes (HandleExceptionReport). Reports may come from any thread.
class TCrashReporter : public QObject {
    Q_OBJECT
public:
    static TCrashReporter& Instance();
    void Report(const QString& exceptionText);

Q_SIGNALS:
    void ExceptionReport(const QString& exceptionText);
};

// Describes the exception that is currently being handled.
QString CurrentExceptionText();

// Runs a worker body; an exception it throws is reported instead of ending the process.
void RunGuarded(const std::function<void()>& body);
