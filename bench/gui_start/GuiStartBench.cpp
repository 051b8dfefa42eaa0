// Start to the listener's stations on screen: the real program on a data folder whose first
// category holds 1,000 stations, against a blank Qt Widgets window (one QLabel, a program that
// links nothing but Qt Widgets), alternating, in one run. The same blank window linked with all of
// the program's libraries is timed too, as a second reference: what loading alone costs. All are
// timed the same way, from fork until the child says on stderr that a frame was drawn and flushed:
// for a blank window its first frame, for the program the first frame whose station list shows
// rows ("Library painted"; its first window frame, "Window painted", is printed too).
//
// Run under an X server (the bench script starts Xvfb): gui_start_bench [rounds]
// gui_start_bench --prepare DIR leaves such a data folder in DIR, for a profiler.
// VYRENTA_BENCH_BEFORE names another build's vyrentafm (the program before a change), timed in
// the same rounds on its own copy of the folder, so before and after share the machine's load.
#include "AppProcess.h"
#include "BenchStats.h"
#include "GuiBenchData.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

namespace {

constexpr int cStations = 1000;

double LoadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readLine().split(' ').value(0).toDouble() : -1;
}

struct StartTimes {
    double window = -1;  // the first frame of the window
    double library = -1; // the first frame that shows the first category's rows
};

StartTimes TimeToPaint(std::vector<std::string> argv, const std::vector<std::string>& env,
                       bool withLibrary) {
    AppProcess child(std::move(argv), env);
    StartTimes t;
    t.window = child.WaitForLine("Window painted", 30);
    t.library = withLibrary && t.window >= 0 ? child.WaitForLine("Library painted", 30) : t.window;
    return t;
}

void PrintRow(const char* name, const std::vector<double>& ms) {
    std::printf("%-22s %6.0f ms %5.0f ms %5.0f ms\n", name, Median(ms),
                *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--prepare") == 0) // a folder to profile a start with
        return PrepareGuiBenchData(QString::fromLocal8Bit(argv[2]), cStations, true) ? 0 : 1;
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 9;
    QTemporaryDir home;
    if (!PrepareGuiBenchData(home.path(), cStations, true)) {
        std::fprintf(stderr, "could not prepare the data folder\n");
        return 1;
    }
    const std::vector<std::string> env = GuiBenchEnv();
    std::printf("gui_start_bench: %d rounds, %d stations in the first category, load %.2f\n",
                rounds, cStations, LoadAverage());
    const std::vector<std::string> ourArgs{VYRENTAFM_PATH, "--data-dir", home.path().toStdString()};
    const std::string beforeApp = qEnvironmentVariable("VYRENTA_BENCH_BEFORE").toStdString();
    QTemporaryDir beforeHome;
    if (!beforeApp.empty() && !PrepareGuiBenchData(beforeHome.path(), cStations, true)) {
        std::fprintf(stderr, "could not prepare the data folder\n");
        return 1;
    }
    const std::vector<std::string> beforeArgs{beforeApp, "--data-dir",
                                              beforeHome.path().toStdString()};
    // One unmeasured start of each warms the file cache and the fonts' cache.
    TimeToPaint(ourArgs, env, true);
    if (!beforeApp.empty())
        TimeToPaint(beforeArgs, env, true);
    TimeToPaint({BLANK_WINDOW_PATH}, env, false);
    TimeToPaint({BLANK_WINDOW_LIBS_PATH}, env, false);
    std::vector<double> ourWindow, ourLibrary, blank, blankWithLibs, before;
    for (int i = 0; i < rounds; ++i) {
        if (!beforeApp.empty()) {
            before.push_back(TimeToPaint(beforeArgs, env, true).library);
            if (before.back() < 0) {
                std::fprintf(stderr, "the program before never showed its stations\n");
                return 1;
            }
        }
        const StartTimes ours = TimeToPaint(ourArgs, env, true);
        blank.push_back(TimeToPaint({BLANK_WINDOW_PATH}, env, false).window);
        blankWithLibs.push_back(TimeToPaint({BLANK_WINDOW_LIBS_PATH}, env, false).window);
        if (ours.library < 0 || blank.back() < 0 || blankWithLibs.back() < 0) {
            std::fprintf(stderr, "a window never reported its first paint\n");
            return 1;
        }
        ourWindow.push_back(ours.window);
        ourLibrary.push_back(ours.library);
    }
    const double ratio = Median(ourLibrary) / Median(blank);
    std::printf("%-22s %8s %8s %8s\n", "start to painted", "median", "min", "max");
    PrintRow("vyrentafm stations", ourLibrary);
    PrintRow("vyrentafm window", ourWindow);
    PrintRow("blank Qt window", blank);
    PrintRow("blank, our libraries", blankWithLibs);
    if (!before.empty())
        PrintRow("vyrentafm before", before);
    std::printf("ratio stations/blank %.2fx (goal <= 1.30x), window/blank %.2fx, load after %.2f\n",
                ratio, Median(ourWindow) / Median(blank), LoadAverage());
    std::printf("ratio stations/blank with our libraries %.2fx\n",
                Median(ourLibrary) / Median(blankWithLibs));
    if (!before.empty())
        std::printf("before: stations/blank %.2fx, stations/blank with our libraries %.2fx; "
                    "after/before %.2fx\n",
                    Median(before) / Median(blank), Median(before) / Median(blankWithLibs),
                    Median(ourLibrary) / Median(before));
    return 0;
}
