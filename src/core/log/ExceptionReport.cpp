/*
 * Turns an escaped exception into text and emits it as a signal; RunGuarded ties the two together.
 */
#include "core/log/ExceptionReport.h"

#include <exception>

TCrashReporter& TCrashReporter::Instance() {
    static TCrashReporter reporter;
    return reporter;
}

void TCrashReporter::Report(const QString& exceptionText) {
    Q_EMIT ExceptionReport(exceptionText);
}

QString CurrentExceptionText() {
    try {
        // Rethrows the exception being handled, so this must run inside a catch block; elsewhere
        // it ends the process.
        throw;
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

void RunGuarded(const std::function<void()>& body) {
    try {
        body();
    } catch (...) {
        TCrashReporter::Instance().Report(CurrentExceptionText());
    }
}
