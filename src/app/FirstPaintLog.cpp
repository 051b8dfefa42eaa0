#include "app/FirstPaintLog.h"

#include "core/log/VyrDebug.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <ctime>
#include <functional>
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

// A screen that fades in paints its rows long before the listener can read them: only a
// paint without an effect on the way up counts.
bool FadingIn(const QWidget& widget) {
    for (const QWidget* w = &widget; w; w = w->parentWidget())
        if (w->graphicsEffect())
            return true;
    return false;
}

// Logs "<what> painted after N ms" once, after the first paint of the watched widget for which
// ready() holds (always, without one).
class TFirstPaintWatch : public QObject {
public:
    TFirstPaintWatch(QWidget& painted, QString what, std::function<bool()> ready)
        : QObject(&painted), FWhat(std::move(what)), FReady(std::move(ready)) {
        painted.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || FSeen || (FReady && !FReady()))
            return false;
        FSeen = true;
        watched->removeEventFilter(this);
        // The paint event comes before the frame is flushed to the display; the zero timer
        // runs once this round of painting and its flush are done.
        QTimer::singleShot(0, this, [this] {
            Log(LogSender{"main"},
                QStringLiteral("%1 painted after %2 ms").arg(FWhat).arg(MsSinceProcessStart()));
            deleteLater();
        });
        return false;
    }

private:
    const QString FWhat;
    const std::function<bool()> FReady;
    bool FSeen = false;
};

} // namespace

void LogFirstPaint(QWidget& window) {
    new TFirstPaintWatch(window, QStringLiteral("Window"), {});
}

void LogFirstLibraryPaint(QAbstractItemView& stations) {
    QAbstractItemView* view = &stations;
    new TFirstPaintWatch(*stations.viewport(), QStringLiteral("Library"), [view] {
        return view->isVisible() && view->model() && view->model()->rowCount() > 0 &&
               !FadingIn(*view);
    });
}
