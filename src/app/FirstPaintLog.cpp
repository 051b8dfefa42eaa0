#include "app/FirstPaintLog.h"

#include "core/log/VyrDebug.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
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

// Runs `then` once, after the first paint of the watched widget for which ready() holds (always,
// without one), once that round of painting has been flushed to the display.
class TFirstPaintWatch : public QObject {
public:
    TFirstPaintWatch(QWidget& painted, std::function<bool()> ready, std::function<void()> then)
        : QObject(&painted), FReady(std::move(ready)), FThen(std::move(then)) {
        painted.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || FSeen || (FReady && !FReady()))
            return false;
        FSeen = true;
        watched->removeEventFilter(this);
        // The paint event comes before the frame is flushed to the display; a posted event
        // runs once this round of painting and its flush are done, and at high priority before
        // the work that other parts of the window left for after their first frame.
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        return false;
    }

    void customEvent(QEvent*) override {
        FThen();
        deleteLater();
    }

private:
    const std::function<bool()> FReady;
    const std::function<void()> FThen;
    bool FSeen = false;
};

std::function<void()> LogPainted(const QString& what) {
    return [what] {
        Log(LogSender{"main"},
            QStringLiteral("%1 painted after %2 ms").arg(what).arg(MsSinceProcessStart()));
    };
}

} // namespace

void LogFirstPaint(QWidget& window) {
    new TFirstPaintWatch(window, {}, LogPainted(QStringLiteral("Window")));
}

void AfterFirstLibraryPaint(QAbstractItemView& stations, std::function<void()> then) {
    QAbstractItemView* view = &stations;
    new TFirstPaintWatch(
        *stations.viewport(),
        [view] {
            return view->isVisible() && view->model() && view->model()->rowCount() > 0 &&
                   !FadingIn(*view);
        },
        std::move(then));
}

void LogFirstLibraryPaint(QAbstractItemView& stations) {
    AfterFirstLibraryPaint(stations, LogPainted(QStringLiteral("Library")));
}
