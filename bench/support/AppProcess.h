#pragma once

// The real program (or any other) as a child process whose stderr lines are watched: the GUI
// benches start vyrentafm with VYRENTA_LOG_STDERR=1 and wait for its log lines.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class AppProcess {
public:
    using Clock = std::chrono::steady_clock;

    // Starts argv[0] with the arguments; extraEnv entries are "NAME=value".
    AppProcess(std::vector<std::string> argv, const std::vector<std::string>& extraEnv) {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        std::vector<char*> args;
        for (auto& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        std::fflush(stdout);
        Started = Clock::now();
        Pid = fork();
        if (Pid == 0) {
            dup2(fds[1], STDERR_FILENO);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            for (const std::string& e : extraEnv)
                putenv(strdup(e.c_str()));
            execv(args[0], args.data());
            _exit(127);
        }
        close(fds[1]);
        Fd = fds[0];
    }
    ~AppProcess() { Stop(); }
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    pid_t Id() const { return Pid; }

    // Measures the first descendant whose command name is `comm` instead of the child itself
    // (a program started through a wrapper such as dbus-run-session). False when none is there.
    bool MeasureDescendant(const std::string& comm) {
        std::vector<pid_t> todo{Pid};
        while (!todo.empty()) {
            const pid_t at = todo.back();
            todo.pop_back();
            std::ifstream name("/proc/" + std::to_string(at) + "/comm");
            std::string found;
            std::getline(name, found);
            if (at != Pid && found == comm) {
                Measured = at;
                return true;
            }
            std::ifstream children("/proc/" + std::to_string(at) + "/task/" + std::to_string(at) +
                                   "/children");
            for (pid_t child = 0; children >> child;)
                todo.push_back(child);
        }
        return false;
    }

    // How often the main (UI) thread has woken so far: its voluntary and involuntary context
    // switches (/proc/<pid>/task/<pid>/status); a thread that sleeps in its event loop until
    // something happens switches once per wake-up.
    long MainThreadWakeups() const {
        const std::string pid = std::to_string(MeasuredPid());
        return Switches("/proc/" + pid + "/task/" + pid);
    }

    // The same for every thread, by thread name (threads of one name summed).
    std::map<std::string, long> ThreadWakeups() const {
        std::map<std::string, long> byName;
        std::error_code error;
        const std::string tasks = "/proc/" + std::to_string(MeasuredPid()) + "/task";
        for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
            std::ifstream comm(task.path() / "comm");
            std::string name;
            std::getline(comm, name);
            byName[name] += Switches(task.path().string());
        }
        return byName;
    }

    // Milliseconds from the start until a line containing text arrived; -1 on time-out or end.
    double WaitForLine(const char* text, double timeoutSeconds) {
        const auto until = Started + std::chrono::duration<double>(timeoutSeconds);
        while (Clock::now() < until) {
            // Lines after the found one stay for the next wait: one read may bring several.
            const size_t at = Pending.find(text);
            if (at != std::string::npos) {
                const size_t end = Pending.find('\n', at);
                Pending.erase(0, end == std::string::npos ? Pending.size() : end + 1);
                return FoundMs;
            }
            pollfd p{Fd, POLLIN, 0};
            const int left =
                int(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now())
                        .count());
            if (poll(&p, 1, std::max(1, left)) <= 0)
                continue;
            char buf[4096];
            const ssize_t n = read(Fd, buf, sizeof buf);
            if (n <= 0)
                return -1;
            FoundMs = std::chrono::duration<double, std::milli>(Clock::now() - Started).count();
            Pending.append(buf, size_t(n));
            if (Pending.size() > (1u << 20))
                Pending.erase(0, Pending.size() - 4096);
        }
        return -1;
    }

    // Keeps reading (so the child never blocks on a full pipe) for the given time.
    void Drain(double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            pollfd p{Fd, POLLIN, 0};
            if (poll(&p, 1, 50) > 0) {
                char buf[4096];
                if (read(Fd, buf, sizeof buf) <= 0)
                    usleep(50000);
            }
        }
    }

    void Stop() {
        if (Pid > 0) {
            kill(Pid, SIGTERM);
            for (int i = 0; i < 100 && waitpid(Pid, nullptr, WNOHANG) == 0; ++i)
                usleep(50000);
            if (waitpid(Pid, nullptr, WNOHANG) == 0) {
                kill(Pid, SIGKILL);
                waitpid(Pid, nullptr, 0);
            }
            Pid = -1;
        }
        if (Fd >= 0)
            close(Fd);
        Fd = -1;
    }

    // User plus system CPU seconds the child used so far (/proc/<pid>/stat).
    double CpuSeconds() const {
        std::ifstream in("/proc/" + std::to_string(MeasuredPid()) + "/stat");
        std::string line;
        std::getline(in, line);
        const size_t close = line.rfind(')');
        if (close == std::string::npos)
            return -1;
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        double ticks = 0;
        for (int i = 0; i < 13 && rest >> field; ++i)
            if (i >= 11) // utime and stime, fields 14 and 15 of the line
                ticks += std::stod(field);
        return ticks / double(sysconf(_SC_CLK_TCK));
    }

    // The child's peak resident memory in MiB so far (VmHWM).
    double PeakMiB() const {
        std::ifstream in("/proc/" + std::to_string(MeasuredPid()) + "/status");
        std::string key;
        while (in >> key) {
            if (key == "VmHWM:") {
                double kib = 0;
                in >> kib;
                return kib / 1024.0;
            }
            std::getline(in, key);
        }
        return -1;
    }

private:
    static long Switches(const std::string& task) {
        std::ifstream in(task + "/status");
        std::string key;
        long total = 0;
        while (in >> key) {
            if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
                long n = 0;
                in >> n;
                total += n;
            }
            std::getline(in, key);
        }
        return total;
    }

    pid_t MeasuredPid() const { return Measured > 0 ? Measured : Pid; }

    pid_t Pid = -1;
    pid_t Measured = -1;
    int Fd = -1;
    Clock::time_point Started;
    std::string Pending;
    double FoundMs = -1;
};
