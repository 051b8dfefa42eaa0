// The reference of the start bench: the least a Qt Widgets program does before its window
// shows, one QLabel. It says "Window painted" on stderr once its first frame is drawn.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <cstdio>

namespace {

class TPaintReporter : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !FSeen) {
            FSeen = true;
            // Reported after the paint event returns, once the frame has been flushed.
            QTimer::singleShot(0, [] {
                std::fprintf(stderr, "Window painted\n");
                std::fflush(stderr);
            });
        }
        return false;
    }

private:
    bool FSeen = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("VyrentaFM"));
    TPaintReporter reporter;
    label.installEventFilter(&reporter);
    label.resize(440, 720);
    label.show();
    return app.exec();
}
