// Start-up time, CPU and memory of vyrenta-play against mpv, both playing the same icecast2
// mounts into a raw PCM file. Each player runs as a child process; the first audio is the moment
// its output file first grows, CPU and peak memory come from the child's resource usage.
#include "BenchStats.h"
#include "IcecastTestServer.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// A firstAudioMs of -1 means the output file never grew during the run; CPU and memory are filled
// in either way, from the usage wait4 returns.
struct RunResult {
    double firstAudioMs = -1;
    double cpuSeconds = 0;
    double peakMiB = 0;
};

// A missing file counts as 0 bytes, just like an empty one, so polling can begin before the player
// has created its output.
long FileSize(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

// The old output is removed first, since bytes left from the previous run would count as first
// audio at once. The child is then polled until the time is up, stopped with SIGTERM and reaped
// for its usage.
RunResult RunOnce(std::vector<std::string> argv, const std::string& outFile, double seconds) {
    ::unlink(outFile.c_str());
    // execvp wants writable char pointers ended by a null one. They point into argv, which is this
    // function's own copy and stays alive until the child has called exec.
    std::vector<char*> args;
    for (auto& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    // Taken before fork, so creating the process and loading the program count towards the first
    // audio.
    const auto start = Clock::now();
    // The child inherits a copy of whatever stdout still buffers, and its freopen would write that
    // out a second time.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        // Searches PATH, so plain "mpv" is enough; it returns only when the program could not be
        // run.
        execvp(args[0], args.data());
        // Leaves without the exit handlers and buffers copied from the parent.
        _exit(127);
    }
    RunResult result;
    // Counted from before the fork, so a slow start shortens the playing time and does not
    // lengthen the run.
    const auto until = start + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        if (result.firstAudioMs < 0 && FileSize(outFile) > 0)
            result.firstAudioMs =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // Polling every 0.5 ms keeps the first audio time fine-grained; once it is known, 20 ms
        // steps leave the machine to the player.
        std::this_thread::sleep_for(
            std::chrono::microseconds(result.firstAudioMs < 0 ? 500 : 20000));
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    struct rusage usage {};
    // wait4 reports the usage of this one child, where RUSAGE_CHILDREN would add up all runs so
    // far.
    wait4(pid, &status, 0, &usage);
    result.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    // Linux gives ru_maxrss in KiB, so 51200 becomes 50 MiB.
    result.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return result;
}

struct Summary {
    double firstAudioMs, cpuPerMinute, peakMiB;
};

// The command is built by a callable because each player names its output file in a different way.
// The three medians are taken separately and may come from different runs.
Summary Measure(const std::function<std::vector<std::string>(const std::string&)>& command,
                const std::string& out, int runs, double seconds) {
    std::vector<double> first, cpu, mem;
    for (int i = 0; i < runs; ++i) {
        const RunResult r = RunOnce(command(out), out, seconds);
        first.push_back(r.firstAudioMs);
        // Scaled to a minute so that runs of different length compare: 0.5 s of CPU in a 10 s run
        // gives 3.0.
        cpu.push_back(r.cpuSeconds / seconds * 60.0);
        mem.push_back(r.peakMiB);
    }
    return {Median(first), Median(cpu), Median(mem)};
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Text that is not a number reads as 0 and is raised to 1 run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const double seconds = argc > 2 ? std::max(2.0, std::atof(argv[2])) : 10.0;
    IcecastTestServer server;
    if (!server.Ready()) {
        std::fprintf(stderr, "icecast2: %s\n", qPrintable(server.Error()));
        return 1;
    }
    struct Mount {
        const char* name;
        IcecastTestServer::Source source;
    };
    const Mount mounts[] = {
        {"MP3 128k", {"/bench.mp3", {"-c:a", "libmp3lame", "-b:a", "128k"}, "audio/mpeg", "mp3"}},
        {"AAC 96k", {"/bench.aac", {"-c:a", "aac", "-b:a", "96k"}, "audio/aac", "adts"}},
    };
    QTemporaryDir dir;
    const std::string out = dir.filePath(QStringLiteral("out.raw")).toStdString();
    std::fflush(stdout);
    std::printf("player_bench: %d runs of %.0f s per player and mount (medians)\n\n", runs,
                seconds);
    std::printf("%-9s %-13s %12s %14s %10s\n", "mount", "player", "first audio", "CPU s/minute",
                "peak MiB");
    // Carried across the mounts: one missed ratio on either mount is enough for "NOT met", while
    // the exit code stays 0.
    bool goalsMet = true;
    for (const Mount& mount : mounts) {
        if (!server.StartSource(mount.source)) {
            std::fprintf(stderr, "source %s did not start\n", mount.name);
            return 1;
        }
        const std::string url = server.Url(mount.source.mount).toStdString();
        const Summary ours = Measure(
            [&](const std::string& file) {
                return std::vector<std::string>{VYRENTA_PLAY_PATH, url, "--out", "raw:" + file};
            },
            out, runs, seconds);
        const Summary mpv = Measure(
            [&](const std::string& file) {
                // The wave header is turned off because the file would otherwise grow before any
                // audio had been written.
                return std::vector<std::string>{"mpv",
                                                "--no-config",
                                                "--no-video",
                                                "--really-quiet",
                                                "--ao=pcm",
                                                "--ao-pcm-waveheader=no",
                                                "--ao-pcm-file=" + file,
                                                url};
            },
            out, runs, seconds);
        // Stopped only after both players were measured, so each mount is streamed without the
        // other one running.
        server.KillSource(mount.source.mount);
        std::printf("%-9s %-13s %10.0f ms %14.3f %10.1f\n", mount.name, "vyrenta-play",
                    ours.firstAudioMs, ours.cpuPerMinute, ours.peakMiB);
        std::printf("%-9s %-13s %10.0f ms %14.3f %10.1f\n", mount.name, "mpv", mpv.firstAudioMs,
                    mpv.cpuPerMinute, mpv.peakMiB);
        // Below 1 means vyrenta-play did better: 400 ms against 500 ms gives 0.80, which just
        // meets the first goal.
        const double firstRatio = ours.firstAudioMs / mpv.firstAudioMs;
        const double cpuRatio = ours.cpuPerMinute / mpv.cpuPerMinute;
        const double memRatio = ours.peakMiB / mpv.peakMiB;
        std::printf("%-9s %-13s %11.2fx %13.2fx %9.2fx   (goals: <=0.80 <=1.00 <=1.00)\n\n",
                    mount.name, "ratio", firstRatio, cpuRatio, memRatio);
        goalsMet = goalsMet && firstRatio <= 0.8 && cpuRatio <= 1.0 && memRatio <= 1.0;
    }
    std::printf("goals %s\n", goalsMet ? "met" : "NOT met");
    return 0;
}
