// Start-up time, CPU and memory of vyrenta-play against mpv, both playing the same icecast2
// mounts into a raw PCM file. Each player runs as a child process; the first audio is the moment
// its output file first grows, CPU and peak memory come from the child's resource usage.
#include "BenchStats.h"
#include "IcecastTestServer.h"
#include "PacedStreamServer.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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

// The engine measured: this build's, or another build's named by VYRENTA_BENCH_PLAY (the
// figures before a change, in the same run of the machine).
std::string PlayPath() {
    const char* other = std::getenv("VYRENTA_BENCH_PLAY");
    return other && *other ? other : VYRENTA_PLAY_PATH;
}

// Underruns the engine counted while it played the mount for `seconds` on a clocked output
// (the null output keeps time like a sound card); -1 when it did not say.
long CountUnderruns(const std::string& url, double seconds) {
    const std::string command = PlayPath() + " '" + url + "' --out null --seconds " +
                                std::to_string(seconds) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    long underruns = -1;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        long ms = 0, n = 0;
        if (std::sscanf(line, "%ld underruns %ld", &ms, &n) == 2)
            underruns = n;
    }
    pclose(pipe);
    return underruns;
}

Summary Measure(const std::function<std::vector<std::string>(const std::string&)>& command,
                const std::string& out, int runs, double seconds) {
    std::vector<double> first, cpu, mem;
    for (int i = 0; i < runs; ++i) {
        const RunResult r = RunOnce(command(out), out, seconds);
        first.push_back(r.firstAudioMs);
        cpu.push_back(r.cpuSeconds / seconds * 60.0);
        mem.push_back(r.peakMiB);
    }
    return {Median(first), Median(cpu), Median(mem)};
}

struct Result {
    Summary ours, mpv;
    long underruns;
};

Result Compare(const std::string& url, const std::string& out, int runs, double seconds) {
    const Summary ours = Measure(
        [&](const std::string& file) {
            return std::vector<std::string>{PlayPath(), url, "--out", "raw:" + file};
        },
        out, runs, seconds);
    const Summary mpv = Measure(
        [&](const std::string& file) {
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
    return {ours, mpv, CountUnderruns(url, seconds)};
}

// Prints the two players and their ratios; true when the row's goals are met. Without a
// burst the first audio can come no sooner than the first frame's bytes: the goal is then
// 200 ms and a tenth of mpv's.
bool Report(const char* name, const Result& r, bool burst) {
    std::printf("%-17s %-13s %10.0f ms %14.3f %10.1f %10ld\n", name, "vyrenta-play",
                r.ours.firstAudioMs, r.ours.cpuPerMinute, r.ours.peakMiB, r.underruns);
    std::printf("%-17s %-13s %10.0f ms %14.3f %10.1f\n", name, "mpv", r.mpv.firstAudioMs,
                r.mpv.cpuPerMinute, r.mpv.peakMiB);
    const double firstRatio = r.ours.firstAudioMs / r.mpv.firstAudioMs;
    const double cpuRatio = r.ours.cpuPerMinute / r.mpv.cpuPerMinute;
    const double memRatio = r.ours.peakMiB / r.mpv.peakMiB;
    const double firstGoal = burst ? 0.8 : 0.1;
    std::printf("%-17s %-13s %11.2fx %13.2fx %9.2fx   (goals: <=%.2f%s <=1.00 <=1.00, 0 "
                "underruns)\n\n",
                name, "ratio", firstRatio, cpuRatio, memRatio, firstGoal,
                burst ? "" : " and <=200 ms");
    return firstRatio <= firstGoal && (burst || r.ours.firstAudioMs <= 200) && cpuRatio <= 1.0 &&
           memRatio <= 1.0 && r.underruns == 0;
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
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
    // Live stations without a burst, from a server that sends each piece as it is made.
    struct Paced {
        const char* name;
        QStringList codec;
        QString container, contentType;
    };
    const Paced paced[] = {
        {"MP3 32k no burst", {"-c:a", "libmp3lame", "-b:a", "32k"}, "mp3", "audio/mpeg"},
        {"AAC 32k no burst", {"-c:a", "aac", "-b:a", "32k"}, "adts", "audio/aac"},
    };
    QTemporaryDir dir;
    const std::string out = dir.filePath(QStringLiteral("out.raw")).toStdString();
    std::fflush(stdout);
    std::printf("player_bench: %d runs of %.0f s per player and mount (medians)\n\n", runs,
                seconds);
    std::printf("%-17s %-13s %12s %14s %10s %10s\n", "mount", "player", "first audio",
                "CPU s/minute", "peak MiB", "underruns");
    bool goalsMet = true;
    for (const Mount& mount : mounts) {
        if (!server.StartSource(mount.source)) {
            std::fprintf(stderr, "source %s did not start\n", mount.name);
            return 1;
        }
        const Result r = Compare(server.Url(mount.source.mount).toStdString(), out, runs, seconds);
        server.KillSource(mount.source.mount);
        goalsMet = Report(mount.name, r, true) && goalsMet;
    }
    constexpr double kPacedSeconds = 120;
    for (const Paced& p : paced) {
        PacedStreamServer live(PacedStreamServer::EncodeTone(p.codec, p.container, kPacedSeconds),
                               kPacedSeconds, p.contentType);
        if (!live.Ready()) {
            std::fprintf(stderr, "paced server for %s did not start\n", p.name);
            return 1;
        }
        goalsMet = Report(p.name, Compare(live.Url().toStdString(), out, runs, seconds), false) &&
                   goalsMet;
    }
    std::printf("goals %s\n", goalsMet ? "met" : "NOT met");
    return 0;
}
