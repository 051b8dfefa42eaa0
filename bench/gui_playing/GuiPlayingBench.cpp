// What the window costs while a stream plays: CPU of the real program over a measured stretch
// of a local icecast2 MP3 mount, with the level meter on and with it off, next to the engine
// alone (vyrenta-play), and the program's peak memory; through the sound server beside Goodvibes
// and mpv, with the wake-ups of each thread. Rounds alternate the series so a busy moment of the
// shared machine hits all of them alike; medians are printed.
// Run under an X server and a sound server (the bench script starts both):
//   gui_playing_bench [rounds] [seconds]
#include "AppProcess.h"
#include "BenchStats.h"
#include "GuiBenchData.h"
#include "IcecastTestServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

namespace {

constexpr double cWarmUpSeconds = 3;

struct Sample {
    double cpuPercent = -1;
    double peakMiB = -1;
    double wakeupsPerSecond = -1;
    std::map<std::string, double> threadWakeups; // per second, by thread name
};

double LoadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readLine().split(' ').value(0).toDouble() : -1;
}

// Starts the command, waits for the line that says audio plays (or, without one, a few
// seconds), lets it settle, then measures. `comm`: measure that descendant of the command.
Sample Measure(std::vector<std::string> argv, std::vector<std::string> env, const char* playing,
               double seconds, const char* comm = nullptr) {
    AppProcess child(std::move(argv), env);
    if (playing && child.WaitForLine(playing, 30) < 0)
        return {};
    child.Drain(playing ? cWarmUpSeconds : cWarmUpSeconds + 3);
    if (comm && !child.MeasureDescendant(comm))
        return {};
    const double before = child.CpuSeconds();
    const long wokeBefore = child.MainThreadWakeups();
    const std::map<std::string, long> threadsBefore = child.ThreadWakeups();
    child.Drain(seconds);
    const double after = child.CpuSeconds();
    const long wokeAfter = child.MainThreadWakeups();
    Sample sample{100.0 * (after - before) / seconds,
                  child.PeakMiB(),
                  double(wokeAfter - wokeBefore) / seconds,
                  {}};
    for (const auto& [name, woke] : child.ThreadWakeups()) {
        const auto was = threadsBefore.find(name);
        sample.threadWakeups[name] =
            double(woke - (was == threadsBefore.end() ? 0 : was->second)) / seconds;
    }
    return sample;
}

struct Series {
    const char* name;
    std::vector<double> cpu, mem, wake;
    std::map<std::string, std::vector<double>> threads;
    void Add(const Sample& s) {
        cpu.push_back(s.cpuPercent);
        mem.push_back(s.peakMiB);
        wake.push_back(s.wakeupsPerSecond);
        for (const auto& [name, rate] : s.threadWakeups)
            threads[name].push_back(rate);
    }
    // Threads that woke at least once a second, and all threads together.
    void PrintThreads() const {
        if (threads.empty())
            return;
        double total = 0;
        std::printf("  %s, wake-ups per thread:", name);
        for (const auto& [thread, rates] : threads) {
            const double rate = Median(rates);
            total += rate;
            if (rate >= 1)
                std::printf(" %s %.1f/s,", thread.c_str(), rate);
        }
        std::printf(" all %.1f/s\n", total);
    }
    void Print() const {
        if (cpu.empty())
            return;
        std::printf("%-36s %7.2f %% %9.1f MiB %8.1f /s   (CPU runs:", name, Median(cpu),
                    Median(mem), Median(wake));
        for (double c : cpu)
            std::printf(" %.2f", c);
        std::printf(")\n");
    }
};

// The program measured: this build's, or another build's named by VYRENTA_BENCH_APP (the
// figures before a change, in the same run of the machine).
std::string AppPath() {
    const QByteArray other = qgetenv("VYRENTA_BENCH_APP");
    return other.isEmpty() ? std::string(VYRENTAFM_PATH) : other.toStdString();
}

// Another build's program measured in the same rounds (VYRENTA_BENCH_BEFORE): the figures
// before a change, side by side.
std::string BeforePath() {
    return qgetenv("VYRENTA_BENCH_BEFORE").toStdString();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const double seconds = argc > 2 ? std::max(5.0, std::atof(argv[2])) : 30.0;
    IcecastTestServer server;
    const IcecastTestServer::Source mp3{
        QStringLiteral("/gui.mp3"), {"-c:a", "libmp3lame", "-b:a", "128k"}, "audio/mpeg", "mp3"};
    if (!server.Ready() || !server.StartSource(mp3)) {
        std::fprintf(stderr, "icecast2: %s\n", qPrintable(server.Error()));
        return 1;
    }
    const std::string url = server.Url(mp3.mount).toStdString();
    QTemporaryDir meterOn, meterOff;
    if (!PrepareGuiBenchData(meterOn.path(), 20, true) ||
        !PrepareGuiBenchData(meterOff.path(), 20, false)) {
        std::fprintf(stderr, "could not prepare the data folders\n");
        return 1;
    }
    // The program and the engine alone both write to the null output, so the difference is
    // the window; more series play through the sound server as a listener hears it, beside
    // Goodvibes (a GTK radio player over GStreamer) playing the same mount when it is there.
    std::vector<std::string> nullOut = GuiBenchEnv();
    nullOut.push_back("VYRENTA_AUDIO_OUTPUT=null");
    const std::vector<std::string> device = GuiBenchEnv();
    auto app_ = [&](const QTemporaryDir& home, const std::string& path = AppPath()) {
        return std::vector<std::string>{path, "--data-dir", home.path().toStdString(), url};
    };
    QTemporaryDir goodvibesHome;
    const bool goodvibes = QFile::exists(QStringLiteral("/usr/bin/goodvibes")) &&
                           QFile::exists(QStringLiteral("/usr/bin/dbus-run-session"));
    std::vector<std::string> goodvibesEnv = device;
    for (const char* dir : {"HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_CACHE_HOME="})
        goodvibesEnv.push_back(dir + goodvibesHome.path().toStdString());
    // GTK would start an accessibility bus that outlives the run.
    goodvibesEnv.push_back("NO_AT_BRIDGE=1");
    std::printf("gui_playing_bench: %d rounds of %.0f s (after %.0f s settling), MP3 128k, "
                "load %.2f\n",
                rounds, seconds, cWarmUpSeconds, LoadAverage());
    Series on{"vyrentafm, meter on (null out)", {}, {}, {}};
    Series off{"vyrentafm, meter off (null out)", {}, {}, {}};
    Series engine{"vyrenta-play --out null", {}, {}, {}};
    Series sound{"vyrentafm, meter on (PulseAudio)", {}, {}, {}};
    Series soundOff{"vyrentafm, meter off (PulseAudio)", {}, {}, {}};
    Series peer{"goodvibes (PulseAudio)", {}, {}, {}};
    Series mpv{"mpv --no-video (PulseAudio)", {}, {}, {}};
    Series before{"before: meter off (PulseAudio)", {}, {}, {}};
    const bool haveMpv = QFile::exists(QStringLiteral("/usr/bin/mpv"));
    for (int i = 0; i < rounds; ++i) {
        on.Add(Measure(app_(meterOn), nullOut, "Radio started", seconds));
        off.Add(Measure(app_(meterOff), nullOut, "Radio started", seconds));
        engine.Add(Measure({VYRENTA_PLAY_PATH, url, "--out", "null"},
                           {"VYRENTA_PLAY_EVENTS=stderr"}, "playing", seconds));
        sound.Add(Measure(app_(meterOn), device, "Radio started", seconds));
        soundOff.Add(Measure(app_(meterOff), device, "Radio started", seconds));
        if (goodvibes)
            peer.Add(Measure({"/usr/bin/dbus-run-session", "--", "/usr/bin/goodvibes", url},
                             goodvibesEnv, nullptr, seconds, "goodvibes"));
        if (!BeforePath().empty())
            before.Add(Measure(app_(meterOff, BeforePath()), device, "Radio started", seconds));
        if (haveMpv)
            mpv.Add(Measure(
                {"/usr/bin/mpv", "--no-config", "--no-video", "--no-terminal", "--ao=pulse", url},
                device, nullptr, seconds));
    }
    std::printf("%-36s %9s %13s %10s\n", "", "CPU/core", "peak memory", "UI wakes");
    for (const Series* s : {&on, &off, &engine, &sound, &soundOff, &before, &peer, &mpv})
        s->Print();
    for (const Series* s : {&soundOff, &before, &peer, &mpv})
        s->PrintThreads();
    const double onCpu = Median(on.cpu), offCpu = Median(off.cpu), engineCpu = Median(engine.cpu);
    std::printf("meter on / meter off: %.2fx (goal <= 1.30x)\n", onCpu / offCpu);
    std::printf("meter off - engine:   %+.2f %% of a core (goal <= +0.50)\n", offCpu - engineCpu);
    std::printf("UI thread wake-ups, meter off: %.1f/s (goal <= 5)\n", Median(off.wake));
    if (!peer.cpu.empty())
        std::printf("CPU meter off / goodvibes (PulseAudio): %.2fx (goal <= 1.00); wake-ups "
                    "%.1f/s vs %.1f/s\n",
                    Median(soundOff.cpu) / Median(peer.cpu), Median(soundOff.wake),
                    Median(peer.wake));
    if (!before.cpu.empty() && !peer.cpu.empty())
        std::printf("before: CPU meter off / goodvibes (PulseAudio): %.2fx\n",
                    Median(before.cpu) / Median(peer.cpu));
    if (!mpv.cpu.empty())
        std::printf("CPU meter off / mpv (PulseAudio): %.2fx\n",
                    Median(soundOff.cpu) / Median(mpv.cpu));
    std::printf("peak memory playing:  %.1f MiB (goal <= 60)\n", Median(on.mem));
    std::printf("load after %.2f\n", LoadAverage());
    return 0;
}
