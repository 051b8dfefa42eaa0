// How smoothly the window follows a resize: the real application, built as main builds it over
// a library of 1,000 stations, is resized in steps from its designed 420x720 to 1920x1080 and
// back; each step is timed from the resize request until the window has its new size, every
// layout has run and the frame is painted. The reference is a plain Qt window holding a list of
// as many rows, resized the same way. Rounds alternate the two; medians of each round's longest
// frame are printed, and the longest step when each step counts its best round.
//   gui_resize_bench [rounds] [steps each way]
#include "BenchStats.h"
#include "GuiBenchData.h"
#include "app/VyrentaApp.h"
#include "core/config/SecretStore.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QMainWindow>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const QSize cDesigned(420, 720);
const QSize cLarge(1920, 1080);
constexpr int cStations = 1000;

struct Frames {
    double longestMs = 0;
    double meanMs = 0;
    std::vector<double> stepMs; // every step of the round, in order
};

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void Settle(int ms) {
    (void)WaitUntil([] { return false; }, ms);
}

bool Exposed(const QWidget& w) {
    return w.windowHandle() && w.windowHandle()->isExposed();
}

QSize Between(QSize from, QSize to, int step, int steps) {
    const double f = double(step) / steps;
    return {from.width() + int((to.width() - from.width()) * f),
            from.height() + int((to.height() - from.height()) * f)};
}

// One step: the request, the window system's answer, the layouts, the painted frame.
double TimedResize(QWidget& window, QSize size) {
    QElapsedTimer timer;
    timer.start();
    window.resize(size);
    while (window.size() != size && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window.repaint();
    return timer.nsecsElapsed() / 1e6;
}

Frames ResizeRound(QWidget& window, int steps) {
    Frames frames;
    int count = 0;
    for (auto [from, to] : {std::pair{cDesigned, cLarge}, std::pair{cLarge, cDesigned}})
        for (int step = 1; step <= steps; ++step) {
            const double ms = TimedResize(window, Between(from, to, step, steps));
            frames.longestMs = std::max(frames.longestMs, ms);
            frames.meanMs += ms;
            frames.stepMs.push_back(ms);
            ++count;
        }
    frames.meanMs /= count;
    return frames;
}

std::unique_ptr<TVyrentaApp> StartApplication(const QString& home) {
    TAppOptions options;
    options.DM.HomePath = home;
    options.DM.HomeOverridden = true;
    options.DM.Secrets = std::make_shared<SodiumFileSecretStore>(home + "/VyrentaFM");
    options.WorkingDir = home;
    options.ShowMessage = [](const QString&) {};
    auto app = BuildApplication(std::move(options));
    bool finished = false;
    QObject::connect(&app->Window(), &TfrmMain::StartFinished, [&finished] { finished = true; });
    app->Window().resize(cDesigned);
    app->Window().show();
    QWidget& window = app->Window();
    if (!WaitUntil([&] { return finished && Exposed(window); }, 30000))
        return nullptr;
    Settle(500); // the station pictures' first pass and the list's first paint
    return app;
}

struct Series {
    const char* name;
    std::vector<double> longest, mean;
    std::vector<double> bestOfStep; // each step's shortest time over the rounds
    void Add(const Frames& f) {
        longest.push_back(f.longestMs);
        mean.push_back(f.meanMs);
        if (bestOfStep.empty())
            bestOfStep = f.stepMs;
        for (size_t i = 0; i < bestOfStep.size() && i < f.stepMs.size(); ++i)
            bestOfStep[i] = std::min(bestOfStep[i], f.stepMs[i]);
    }
    // The longest step when each step counts its best round: what the relayout itself costs,
    // without the moments another process had the processor (a loaded machine puts those
    // into the plain longest frame).
    double LongestBestStep() const {
        return bestOfStep.empty() ? 0 : *std::max_element(bestOfStep.begin(), bestOfStep.end());
    }
    void Print() const {
        std::printf("%-40s %8.2f ms %8.2f ms   (longest per round:", name, Median(longest),
                    Median(mean));
        for (double v : longest)
            std::printf(" %.2f", v);
        std::printf(")\n");
    }
};

} // namespace

int main(int argc, char** argv) {
    DefaultToOffscreen();
    qputenv("VYRENTA_RADIO_SERVER", "127.0.0.1:9");
    QApplication qapp(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int steps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
    QTemporaryDir home;
    if (!home.isValid() || !PrepareGuiBenchData(home.path(), cStations, true)) {
        std::fprintf(stderr, "could not prepare the data folder\n");
        return 1;
    }
    auto app = StartApplication(home.path());
    if (!app) {
        std::fprintf(stderr, "the application did not start\n");
        return 1;
    }
    QStringList rows;
    for (int i = 0; i < cStations; ++i)
        rows << QStringLiteral("Station %1 & Friends").arg(i);
    QStringListModel model(rows);
    QMainWindow plain;
    auto* list = new QListView(&plain);
    list->setModel(&model);
    plain.setCentralWidget(list);
    plain.resize(cDesigned);
    plain.show();
    if (!WaitUntil([&] { return Exposed(plain); }, 10000))
        return 1;
    std::printf("gui_resize_bench: %d rounds, %d steps each way between %dx%d and %dx%d, "
                "%d stations, platform %s\n",
                rounds, steps, cDesigned.width(), cDesigned.height(), cLarge.width(),
                cLarge.height(), cStations, qPrintable(QGuiApplication::platformName()));
    Series real{"vyrentafm window (radio screen)", {}, {}};
    Series reference{"plain Qt window with a 1,000-row list", {}, {}};
    for (int i = 0; i < rounds; ++i) {
        real.Add(ResizeRound(app->Window(), steps));
        reference.Add(ResizeRound(plain, steps));
    }
    std::printf("%-40s %11s %11s\n", "", "longest", "mean");
    real.Print();
    reference.Print();
    std::printf("longest relayout frame: %.2f ms (goal <= 16 ms), %.2fx the plain window\n",
                Median(real.longest), Median(real.longest) / Median(reference.longest));
    std::printf("longest step, each step's best of %d rounds: %.2f ms (goal <= 16 ms), plain "
                "window %.2f ms, %.2fx\n",
                rounds, real.LongestBestStep(), reference.LongestBestStep(),
                real.LongestBestStep() / reference.LongestBestStep());
    plain.close();
    app.reset();
    return 0;
}
