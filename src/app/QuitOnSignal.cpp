/*
 * Turns a termination signal into an ordinary callback on the Qt event loop. OnSignal notes the
 * signal and writes one byte into a socket pair; the notifier on the other end then calls OnWake,
 * which reads the bytes and runs the callback. The pair is process-wide because a signal handler
 * gets no object pointer.
 */
#include "app/QuitOnSignal.h"

#include "core/log/VyrDebug.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int gWakeFds[2] = {-1, -1};
volatile sig_atomic_t gLastSignal = 0;
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnSignal(int signal) {
    gLastSignal = signal;
    const char byte = 1;
    // Only async-signal-safe calls here; a full pipe means a wake-up is pending anyway.
    [[maybe_unused]] const ssize_t n = ::write(gWakeFds[0], &byte, 1);
}

} // namespace

TQuitOnSignal::TQuitOnSignal(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), FOnSignal(std::move(onSignal)) {
    setObjectName(QStringLiteral("QuitOnSignal"));
    // A descriptor of 0 or more means another instance holds the pair; this one then stays
    // uninstalled and its destructor changes nothing.
    if (gWakeFds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gWakeFds) != 0) {
        Log(this, QStringLiteral("!signal handling not installed"));
        return;
    }
    FNotifier = new QSocketNotifier(gWakeFds[1], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TQuitOnSignal::OnWake);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

TQuitOnSignal::~TQuitOnSignal() {
    if (!FNotifier)
        return;
    // The default actions come back before the sockets close, so a later signal does not reach
    // OnSignal without them.
    for (int signal : kSignals)
        std::signal(signal, SIG_DFL);
    delete FNotifier;
    ::close(gWakeFds[0]);
    ::close(gWakeFds[1]);
    gWakeFds[0] = gWakeFds[1] = -1;
}

void TQuitOnSignal::OnWake() {
    char bytes[16];
    // One read takes up to 16 bytes, so three signals queued before it cause one callback, and the
    // log names the last.
    [[maybe_unused]] const ssize_t n = ::read(gWakeFds[1], bytes, sizeof bytes);
    Log(this, QStringLiteral("Signal %1: closing").arg(int(gLastSignal)));
    if (FOnSignal)
        FOnSignal();
}
