#include "app/CrashReport.h"

#include "core/log/ExceptionReport.h"

#include <QDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        TCrashReporter::Instance().Report(CurrentExceptionText());
        return false;
    }
}

namespace {
// Filled once at install time so the handler itself only uses async-signal-safe calls.
char gCrashPath[4096];

void WriteText(int fd, const char* s) {
    const size_t n = std::strlen(s);
    ssize_t r = ::write(fd, s, n);
    (void)r;
}

void FatalSignalHandler(int sig) {
    const int savedErrno = errno;
    int fd = ::open(gCrashPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        fd = STDERR_FILENO;
    WriteText(fd, "Vyrenta FM crashed: ");
    WriteText(fd, sigabbrev_np(sig) ? sigabbrev_np(sig) : "signal");
    WriteText(fd, "\nBacktrace:\n");
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, fd);
    if (fd != STDERR_FILENO)
        ::close(fd);
    errno = savedErrno;
    // Default action ends the process with the signal, so callers still see the crash.
    std::signal(sig, SIG_DFL);
    ::raise(sig);
}
} // namespace

void InstallFatalSignalHandlers(const QString& folder) {
    QDir().mkpath(folder);
    const QByteArray path =
        QDir(folder).filePath(QString("crash-%1.log").arg(::getpid())).toLocal8Bit();
    std::strncpy(gCrashPath, path.constData(), sizeof(gCrashPath) - 1);
    // backtrace() loads libgcc lazily; do it now, not inside the handler.
    void* warm[1];
    backtrace(warm, 1);
    struct sigaction sa {};
    sa.sa_handler = FatalSignalHandler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS})
        sigaction(sig, &sa, nullptr);
}
