// Cost of one log line in each sink, and of a line the flood guard drops.
// Run: build/bench/log/log_bench
#include "core/log/VyrDebug.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>

namespace {

std::atomic<qint64> gTick{0};

// Every call is its own second, so the flood guard never drops a measured line. UTC keeps the
// stand-in clock as cheap as the real one (which formats the time of day once per second).
void UseEndlessSeconds() {
    static const QDateTime base = QDateTime::currentDateTimeUtc();
    VyrDebug::SetClock([] { return base.addSecs(gTick++); });
}

void Prepare(bool liveList, bool file, QTemporaryDir* dir) {
    VyrDebug::ResetForTests();
    UseEndlessSeconds();
    VyrDebug::SetLiveListOn(liveList);
    VyrDebug::EnableDebugSystem();
    if (file)
        VyrDebug::CreateDebugFile(dir->path(), QStringLiteral("bench.log"));
}

void BM_LogLiveList(benchmark::State& state) {
    if (state.thread_index() == 0)
        Prepare(true, false, nullptr);
    const QString text = QStringLiteral("TFrameRadio - StartPlay - https://example.org/stream");
    for (auto _ : state)
        Log(text);
}
BENCHMARK(BM_LogLiveList)->Threads(1)->Threads(4);

void BM_LogFileAndLiveList(benchmark::State& state) {
    static QTemporaryDir dir;
    if (state.thread_index() == 0)
        Prepare(true, true, &dir);
    const QString text = QStringLiteral("!TDMUser - OpenQuery failed - no such table");
    for (auto _ : state)
        Log(text);
}
BENCHMARK(BM_LogFileAndLiveList)->Threads(1)->Threads(4);

void BM_LogDroppedByFloodGuard(benchmark::State& state) {
    VyrDebug::ResetForTests(); // the real clock
    VyrDebug::SetLiveListOn(true);
    VyrDebug::EnableDebugSystem();
    for (int i = 0; i < 200; ++i)
        Log(QStringLiteral("fill"));
    for (auto _ : state)
        Log(QStringLiteral("runaway loop line")); // the few in a new second are written
}
BENCHMARK(BM_LogDroppedByFloodGuard);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    VyrDebug::ResetForTests();
    return 0;
}
