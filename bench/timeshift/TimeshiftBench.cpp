// Usage: timeshift_bench [kbit/s = 128] [speed = 40] [minutes = 30]
// A station paused at its start while `minutes` of its stream arrive `speed` times faster than
// real time: what memory and the Tmp folder hold against the packets' own bytes, then how long
// a resume takes to the first sample and a jump back to live takes to be live.
#include "PacedStreamServer.h"
#include "core/player/StreamPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <sys/resource.h>

namespace {

double PeakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double MiB(std::size_t bytes) {
    return double(bytes) / (1024.0 * 1024.0);
}

qint64 FolderBytes(const QString& folder) {
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

// Milliseconds until `done` holds (events run meanwhile, looked at every millisecond); -1 when
// it did not within `timeoutMs`.
template <class Done> double MsUntil(Done done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return -1;
        QCoreApplication::processEvents();
        QThread::usleep(1000);
    }
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int kbits = argc > 1 ? std::max(8, std::atoi(argv[1])) : 128;
    const double speed = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 40.0;
    const int minutes = argc > 3 ? std::max(1, std::atoi(argv[3])) : 30;
    constexpr double kToneSeconds = 60;
    const QByteArray body =
        PacedStreamServer::EncodeTone({QStringLiteral("-c:a"), QStringLiteral("libmp3lame"),
                                       QStringLiteral("-b:a"), QStringLiteral("%1k").arg(kbits)},
                                      QStringLiteral("mp3"), kToneSeconds);
    if (body.isEmpty()) {
        std::fprintf(stderr, "ffmpeg could not encode the tone\n");
        return 1;
    }
    PacedStreamServer server(body, kToneSeconds / speed, QStringLiteral("audio/mpeg"));
    QTemporaryDir tmp;
    StreamPlayer player;
    if (!server.Ready() || !tmp.isValid() || !player.Init(QStringLiteral("null"))) {
        std::fprintf(stderr, "no server, Tmp folder or output\n");
        return 1;
    }
    player.SetTimeshift(minutes, tmp.path());
    player.SetStreamURL(server.Url());
    const double rssBefore = PeakRssMiB();
    player.PlayAsync();
    if (!QTest::qWaitFor([&] { return player.State() == IStreamPlayer::EState::Playing; }, 20000) ||
        !player.Pause()) {
        std::fprintf(stderr, "the station did not play\n");
        return 1;
    }
    // The full window (behind live cannot exceed what is kept).
    const qint64 wantMs = qint64(minutes) * 60000 - 1000;
    QElapsedTimer fed;
    fed.start();
    qint64 peakFolder = 0;
    while (player.Shift().behindMs < wantMs && fed.elapsed() < wantMs / speed * 3 + 60000) {
        QTest::qWait(200);
        peakFolder = std::max(peakFolder, FolderBytes(tmp.path()));
    }
    const TimeshiftPosition paused = player.Shift();
    const TimeshiftBuffer::Stats stats = player.TimeshiftStats();
    const double kept = MiB(stats.packetBytes);
    const double held = MiB(stats.peakMemoryBytes) + MiB(std::size_t(peakFolder));
    std::printf("kbit/s %d, speed %.0fx, fed %.1f min in %.1f s, kept %.1f min\n", kbits, speed,
                paused.behindMs / 60000.0, fed.elapsed() / 1000.0, paused.bufferMs / 60000.0);
    std::printf("packets %.1f MiB; memory peak %.1f MiB, Tmp files peak %.1f MiB; "
                "(memory + files) / packets %.3f (goal <= 1.1 + 8 MiB: %s)\n",
                kept, MiB(stats.peakMemoryBytes), MiB(std::size_t(peakFolder)),
                kept > 0 ? held / kept : 0.0, held <= kept * 1.1 + 8 ? "met" : "missed");
    // The whole process as the system counts it: the packets' own bookkeeping, the allocator's
    // rest and everything else playing needs, besides the bytes the buffer counts.
    const double grew = PeakRssMiB() - rssBefore + MiB(std::size_t(peakFolder));
    std::printf("process peak RSS grew %.1f MiB; (RSS growth + files) / packets %.3f "
                "(goal <= 1.1 + 8 MiB: %s)\n",
                PeakRssMiB() - rssBefore, kept > 0 ? grew / kept : 0.0,
                grew <= kept * 1.1 + 8 ? "met" : "missed");

    // The ring already holds the first audio after the pause: the output takes it with its next
    // block. Levels show once 512 frames (11.6 ms) of real audio were heard.
    player.Resume();
    const double resumeMs =
        MsUntil([&] { return !player.LevelData().empty(); }, 5000) - 512 * 1000.0 / 44100;
    std::printf("resume to first sample %.1f ms (goal <= 50)\n", resumeMs);

    QTest::qWait(1000);
    player.GoLive();
    // Carried out, not only shown: the network thread writes what arrives from then on.
    const double liveMs =
        MsUntil([&] { return !player.Shift().delayed && player.ShiftSettled(); }, 5000);
    std::printf("jump to live %.1f ms (goal <= 100), behind live after: %lld ms\n", liveMs,
                static_cast<long long>(player.Shift().behindMs));
    player.Stop();
    QTest::qWait(200);
    std::printf("Tmp files after stop: %lld bytes\n",
                static_cast<long long>(FolderBytes(tmp.path())));
    return 0;
}
