// Pause live radio against a real icecast2: the sound holds while the stream keeps arriving,
// resuming goes on with the very next sample, and titles follow what is heard.
#include "IcecastSuite.h"
#include "PlayerProbe.h"
#include "core/player/AudioOutput.h"
#include "core/player/PcmRing.h"
#include "core/player/StreamPlayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <thread>

namespace {

using State = IStreamPlayer::EState;

// Plays at the pace of a sound card, as the listener hears it, and keeps only the audio taken
// (no silence for a held or stalled stream) in a raw file.
class PacedCapture : public AudioOutput {
public:
    // `latencyFrames`: what a sound card reports it still holds (a full device buffer).
    explicit PacedCapture(QString path, int64_t latencyFrames = 0)
        : file_(std::move(path)), latency_(latencyFrames) {}
    ~PacedCapture() override { Stop(); }
    bool Open(QString*) override { return file_.open(QIODevice::WriteOnly); }
    bool Start(std::shared_ptr<PcmRing> ring) override {
        Stop();
        stop_ = false;
        thread_ = std::thread([this, ring] { Run(*ring); });
        return true;
    }
    void Stop() override {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    void Close() override {
        Stop();
        file_.close();
    }
    QString Kind() const override { return QStringLiteral("paced"); }
    int64_t LatencyFrames() const override { return latency_; }

private:
    void Run(PcmRing& ring) {
        using Clock = std::chrono::steady_clock;
        std::vector<int16_t> block;
        auto last = Clock::now();
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const auto now = Clock::now();
            const auto due = static_cast<std::size_t>(
                std::chrono::duration<double>(now - last).count() * kSampleRate);
            last += std::chrono::microseconds(int64_t(due) * 1000000 / kSampleRate);
            block.resize(due * kChannels);
            const std::size_t frames = ring.Read(block.data(), due);
            file_.write(reinterpret_cast<const char*>(block.data()),
                        qint64(frames * kChannels * sizeof(int16_t)));
            file_.flush();
        }
    }
    QFile file_;
    const int64_t latency_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

const bool kPacedRegistered = [] {
    RegisterAudioOutput(QStringLiteral("paced"),
                        [](const QString& path) { return std::make_unique<PacedCapture>(path); });
    // As the desktop's sound server: 150 ms held in the device.
    RegisterAudioOutput(QStringLiteral("paced-device"), [](const QString& path) {
        return std::make_unique<PacedCapture>(path, AudioOutput::kSampleRate * 150 / 1000);
    });
    return true;
}();

class PlayerTimeshift : public IcecastSuite<int> {
protected:
    void Start(const QString& mount, const QString& output = QStringLiteral("paced")) {
        ASSERT_TRUE(server_->Ready()) << server_->Error().toStdString();
        IcecastTestServer::Source source;
        source.mount = mount;
        source.codec = {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"),
                        QStringLiteral("-b:a"), QStringLiteral("128k")};
        source.contentType = QStringLiteral("audio/mpeg");
        source.container = QStringLiteral("mp3");
        ASSERT_TRUE(server_->StartSource(source));
        mount_ = mount;
        ASSERT_TRUE(dir_.isValid());
        pcmPath_ = dir_.filePath(QStringLiteral("heard.raw"));
        ASSERT_TRUE(kPacedRegistered);
        ASSERT_TRUE(player_.Init(output + u':' + pcmPath_));
        player_.SetTimeshift(30, dir_.filePath(QStringLiteral("Tmp")));
        player_.SetStreamURL(server_->Url(mount));
        player_.PlayAsync();
        ASSERT_TRUE(QTest::qWaitFor([&] { return player_.State() == State::Playing; }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return HeardFrames() > 44100; }, 10000));
    }
    void TearDown() override {
        player_.Stop();
        if (!mount_.isEmpty())
            server_->KillSource(mount_);
    }
    qint64 HeardFrames() const { return QFileInfo(pcmPath_).size() / 4; }

    // The left channel of everything the output played.
    std::vector<int16_t> Heard() const {
        QFile file(pcmPath_);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        std::vector<int16_t> left(static_cast<std::size_t>(bytes.size() / 4));
        const auto* samples = reinterpret_cast<const int16_t*>(bytes.constData());
        for (std::size_t i = 0; i < left.size(); ++i)
            left[i] = samples[2 * i];
        return left;
    }

    // The source is a 440 Hz sine: every sample follows from the two before it. A lost or
    // repeated stretch (a resume at the wrong place) breaks that; coding noise stays far below.
    static double WorstBreak(const std::vector<int16_t>& x, std::size_t from) {
        const double k = 2 * std::cos(2 * std::numbers::pi * 440 / 44100);
        double worst = 0;
        for (std::size_t n = from + 1; n + 1 < x.size(); ++n)
            worst = std::max(worst, std::abs(x[n + 1] + x[n - 1] - k * x[n]));
        return worst;
    }
    static std::size_t FirstSound(const std::vector<int16_t>& x) {
        std::size_t n = 0;
        while (n < x.size() && std::abs(x[n]) < 1000)
            ++n;
        return n + 8192; // past the encoder's fade-in
    }

    StreamPlayer player_;
    QTemporaryDir dir_;
    QString pcmPath_;
    QString mount_;
};

TEST_F(PlayerTimeshift, ResumeContinuesTheSoundWherePaused) {
    Start(QStringLiteral("/shift.mp3"));
    PlayerProbe probe(player_);
    ASSERT_TRUE(player_.CanShift());
    ASSERT_TRUE(player_.Pause());
    EXPECT_TRUE(player_.IsPaused());
    QTest::qWait(300);
    const qint64 atPause = HeardFrames();
    QTest::qWait(3000);
    EXPECT_EQ(HeardFrames(), atPause) << "the sound holds while paused";
    const TimeshiftPosition paused = player_.Shift();
    EXPECT_GE(paused.behindMs, 2500);
    EXPECT_GE(paused.bufferMs, paused.behindMs);

    ASSERT_TRUE(player_.Resume());
    ASSERT_TRUE(QTest::qWaitFor([&] { return HeardFrames() > atPause + 3 * 44100; }, 10000));
    EXPECT_FALSE(player_.IsPaused());
    EXPECT_GE(player_.Shift().behindMs, 2500) << "resumed where it paused, not at live";
    const std::vector<int16_t> heard = Heard();
    const double worst = WorstBreak(heard, FirstSound(heard));
    EXPECT_LT(worst, 600.0) << "the sound after resuming continues the sound before";

    const qint64 beforeLive = HeardFrames();
    ASSERT_TRUE(player_.GoLive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player_.Shift().delayed; }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return HeardFrames() > beforeLive + 44100; }, 10000));
    EXPECT_EQ(player_.Shift().behindMs, 0);
    EXPECT_FALSE(probe.Saw(State::Failed));
}

TEST_F(PlayerTimeshift, JumpsBackAndForwardWithinTheKeptStream) {
    Start(QStringLiteral("/jump.mp3"));
    QTest::qWait(3000);
    ASSERT_TRUE(player_.Seek(-2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player_.Shift().behindMs >= 1500; }, 3000));
    const qint64 before = HeardFrames();
    ASSERT_TRUE(QTest::qWaitFor([&] { return HeardFrames() > before + 44100; }, 10000));
    EXPECT_GE(player_.Shift().behindMs, 1500);
    EXPECT_LE(player_.Shift().behindMs, 3500);
    ASSERT_TRUE(player_.Seek(30000)); // past live: live
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player_.Shift().delayed; }, 2000));
    EXPECT_EQ(player_.Shift().behindMs, 0);
}

// Through an output that holds audio of its own, as a sound card does: a jump made while paused
// shows where it lands at once and stays there once carried out (the output plays silence
// meanwhile), a second press before the first is carried out goes on from it (also from live),
// and playing on goes from there.
TEST_F(PlayerTimeshift, AJumpWhilePausedShowsWhereItLanded) {
    Start(QStringLiteral("/paused-jump.mp3"), QStringLiteral("paced-device"));
    QTest::qWait(4000);
    ASSERT_TRUE(player_.Pause());
    QTest::qWait(1000); // the delayed play fills the ring from the pause on
    const int64_t pausedAt = player_.Shift().positionMs;
    ASSERT_GE(pausedAt, 4500) << "room for the jumps back";
    const auto landsNear = [&](int64_t ms) {
        QTest::qWait(500); // carried out by the delayed play meanwhile
        return std::abs(player_.Shift().positionMs - ms) <= 250;
    };
    ASSERT_TRUE(player_.Seek(-2000));
    EXPECT_NEAR(player_.Shift().positionMs, pausedAt - 2000, 250) << "shown at once";
    EXPECT_TRUE(landsNear(pausedAt - 2000)) << player_.Shift().positionMs << " " << pausedAt;
    ASSERT_TRUE(player_.Seek(-1000));
    ASSERT_TRUE(player_.Seek(-1000));
    EXPECT_NEAR(player_.Shift().positionMs, pausedAt - 4000, 250) << "the presses add up";
    EXPECT_TRUE(landsNear(pausedAt - 4000)) << player_.Shift().positionMs << " " << pausedAt;
    EXPECT_TRUE(player_.Shift().paused);

    ASSERT_TRUE(player_.Resume());
    const qint64 before = HeardFrames();
    ASSERT_TRUE(QTest::qWaitFor([&] { return HeardFrames() > before + 44100; }, 10000));
    const int64_t playing = player_.Shift().positionMs;
    EXPECT_GT(playing, pausedAt - 4000 + 500) << "plays on from where the jumps landed";
    EXPECT_LT(playing, pausedAt - 4000 + 2500);

    ASSERT_TRUE(player_.GoLive());
    EXPECT_FALSE(player_.Shift().delayed) << "live shows at once";
    EXPECT_EQ(player_.Shift().behindMs, 0);
    ASSERT_TRUE(player_.Seek(-2000)); // before live is carried out: back from live
    EXPECT_NEAR(player_.Shift().behindMs, 2000, 250);
    ASSERT_TRUE(player_.GoLive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return player_.ShiftSettled(); }, 2000));
    ASSERT_TRUE(player_.Seek(-2000)); // just after it was carried out: back from live
    EXPECT_NEAR(player_.Shift().behindMs, 2000, 250);
}

TEST_F(PlayerTimeshift, TitlesFollowWhatIsHeard) {
    Start(QStringLiteral("/titles.mp3"));
    PlayerProbe probe(player_);
    ASSERT_TRUE(server_->SetTitle(mount_, QStringLiteral("Before Pause")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !probe.titles.empty() && probe.titles.back().raw == "Before Pause"; }, 20000));
    ASSERT_TRUE(player_.Pause());
    QTest::qWait(500);
    ASSERT_TRUE(server_->SetTitle(mount_, QStringLiteral("While Paused")));
    QTest::qWait(4000);
    EXPECT_EQ(probe.titles.back().raw, QByteArray("Before Pause")) << "not heard yet";
    ASSERT_TRUE(player_.Resume());
    QElapsedTimer sinceResume;
    sinceResume.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.titles.back().raw == "While Paused"; }, 15000));
    // Sent half a second into the pause: heard about that long after resuming, not at once.
    EXPECT_GE(sinceResume.elapsed(), 200);
    std::vector<QByteArray> seen = probe.TitleBytes();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), QByteArray("While Paused")), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), QByteArray("Before Pause")), 1);
}

TEST_F(PlayerTimeshift, ServerGoneWhilePausedStillResumesFromTheBuffer) {
    Start(QStringLiteral("/gone.mp3"));
    ASSERT_TRUE(player_.Pause());
    QTest::qWait(3000);
    server_->KillSource(mount_);
    mount_.clear();
    QTest::qWait(1000);
    const qint64 atResume = HeardFrames();
    ASSERT_TRUE(player_.Resume());
    ASSERT_TRUE(QTest::qWaitFor([&] { return HeardFrames() > atResume + 2 * 44100; }, 10000))
        << "the kept seconds play although the station is gone";
    const std::vector<int16_t> heard = Heard();
    EXPECT_LT(WorstBreak(heard, FirstSound(heard)), 600.0);
}

} // namespace
