#include "app/FirstPaintLog.h"

#include "core/log/VyrDebug.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <ctime>
#include <unistd.h>

namespace {

// Milliseconds since the kernel started this process (its start tick in /proc/self/stat,
// 10 ms steps), so the figure includes loading the libraries before main.
qint64 MsSinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.read(4096);
    // The command name may hold blanks; the fields after its closing parenthesis are plain.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int cStartTimeField = 19; // field 22 of the line, counted after the name
    if (fields.size() <= cStartTimeField)
        return -1;
    const double startSeconds =
        fields.at(cStartTimeField).toDouble() / double(sysconf(_SC_CLK_TCK));
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowSeconds = double(boot.tv_sec) + double(boot.tv_nsec) / 1e9;
    return qint64((nowSeconds - startSeconds) * 1000);
}

class TFirstPaintWatch : public QObject {
public:
    explicit TFirstPaintWatch(QWidget& window) : QObject(&window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || FSeen)
            return false;
        FSeen = true;
        watched->removeEventFilter(this);
        // The paint event comes before the frame is flushed to the display; the zero timer
        // runs once this round of painting and its flush are done.
        QTimer::singleShot(0, this, [this] {
            Log(LogSender{"main"},
                QStringLiteral("Window painted after %1 ms").arg(MsSinceProcessStart()));
            deleteLater();
        });
        return false;
    }

private:
    bool FSeen = false;
};

} // namespace

void LogFirstPaint(QWidget& window) {
    new TFirstPaintWatch(window);
}
