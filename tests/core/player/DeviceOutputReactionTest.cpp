// The device output may keep a long buffer, but the listener's actions are heard at once: what
// the sound server plays after a volume change, a pause or a jump holds none of the audio from
// before it beyond the server's own few milliseconds. Its own process: it needs the sound server
// to itself while it records.
#include "PulseTestServer.h"
#include "audio/DeviceAudioOutput.h"
#include "core/player/PcmRing.h"

#include <QTest>
#include <QThread>
#include <chrono>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <thread>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kWindowFrames = kRate / 50; // 20 ms
constexpr double kFullRms = 12000 / std::numbers::sqrt2;
// The audio still heard after an action: the server's own latency and the recorder's steps. A
// buffer of the program's own shows well beyond it (Qt Multimedia's 150 ms sink: 120 to 140 ms).
constexpr int kAllowedStaleMs = 60;
// A flushed stream is taken back from the test server's sink in steps; now and then one of
// 100 ms.
constexpr int kAllowedStaleFlushMs = 100;

std::vector<int16_t> Tone(int frames, double frequency) {
    std::vector<int16_t> pcm(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const auto v =
            static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * frequency * i / kRate));
        pcm[static_cast<std::size_t>(i) * 2] = pcm[static_cast<std::size_t>(i) * 2 + 1] = v;
    }
    return pcm;
}

// Where the recording is now. The recorder writes in steps and, on a busy machine, late: the
// recorded length is watched for a while and the least delayed reading, carried forward at the
// byte rate, is the mark.
qint64 RecordingPosition(const PulseTestServer& pulse) {
    using Clock = std::chrono::steady_clock;
    constexpr double kBytesPerSecond = kRate * 4.0;
    const auto until = Clock::now() + std::chrono::milliseconds(300);
    std::vector<std::pair<Clock::time_point, qint64>> readings;
    while (Clock::now() < until) {
        readings.emplace_back(Clock::now(), pulse.RecordedBytes());
        QThread::msleep(5);
    }
    const auto now = Clock::now();
    double best = 0;
    for (const auto& [at, bytes] : readings)
        best = std::max(best, double(bytes) + std::chrono::duration<double>(now - at).count() *
                                                  kBytesPerSecond);
    return qint64(best) / 4 * 4;
}

struct Window {
    double rms = 0;
    int crossings = 0; // rising zero crossings of the left channel
};

std::vector<Window> Windows(const QByteArray& stereo16, qsizetype fromByte) {
    const auto* samples = reinterpret_cast<const int16_t*>(stereo16.constData());
    const qsizetype frames = stereo16.size() / 4;
    std::vector<Window> windows;
    for (qsizetype start = fromByte / 4; start + kWindowFrames <= frames; start += kWindowFrames) {
        Window window;
        double sum = 0;
        for (qsizetype i = start; i < start + kWindowFrames; ++i) {
            sum += double(samples[i * 2]) * samples[i * 2];
            if (i > start && samples[(i - 1) * 2] < 0 && samples[i * 2] >= 0)
                ++window.crossings;
        }
        window.rms = std::sqrt(sum / kWindowFrames);
        windows.push_back(window);
    }
    return windows;
}

struct Case {
    const char* name;
    // Done to the playing output and its ring at the mark.
    std::function<void(AudioOutput&, PcmRing&)> act;
    // True for a window that still plays what came before the action.
    std::function<bool(const Window&)> stale;
    // True for a window that shows the action took effect.
    std::function<bool(const Window&)> effect;
    int allowedStaleMs = kAllowedStaleMs;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class DeviceOutputReaction : public ::testing::TestWithParam<Case> {};

TEST_P(DeviceOutputReaction, IsHeardAtOnce) {
    const Case& c = GetParam();
    PulseTestServer& pulse = SharedPulse();
    ASSERT_TRUE(pulse.Ready()) << pulse.Error().toStdString();
    RegisterDeviceAudioOutput();
    QString error;
    auto output = CreateAudioOutput(QStringLiteral("device"), &error);
    ASSERT_TRUE(output && output->Open(&error)) << error.toStdString();
    auto ring = std::make_shared<PcmRing>(kRate * 4);
    const auto tone = Tone(kRate * 3, 440);
    ASSERT_TRUE(ring->Write(tone.data(), kRate * 3));
    pulse.StartRecording();
    ASSERT_TRUE(output->Start(ring));
    // Well under way: whatever the output buffers is full.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ring->ReadFrames() >= kRate; }, 5000));
    const qint64 mark = RecordingPosition(pulse);
    c.act(*output, *ring);
    QThread::msleep(700);
    const QByteArray recorded = pulse.StopRecording();
    output->Close();

    const std::vector<Window> windows = Windows(recorded, mark);
    ASSERT_GE(windows.size(), 20u);
    int staleMs = 0;
    std::size_t effectAt = windows.size();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (c.stale(windows[i]))
            staleMs = int(i + 1) * 1000 * kWindowFrames / kRate;
        if (effectAt == windows.size() && c.effect(windows[i]))
            effectAt = i;
    }
    EXPECT_LE(staleMs, c.allowedStaleMs) << c.name;
    EXPECT_LT(effectAt, windows.size()) << c.name << ": the action was never heard";
}

bool Audible(const Window& w) {
    return w.rms > 0.1 * kFullRms;
}

INSTANTIATE_TEST_SUITE_P(
    Actions, DeviceOutputReaction,
    ::testing::Values(Case{"volume", [](AudioOutput& output, PcmRing&) { output.SetGain(0.25); },
                           [](const Window& w) { return w.rms > 0.5 * kFullRms; },
                           [](const Window& w) {
                               return std::abs(w.rms - 0.25 * kFullRms) < 0.1 * kFullRms;
                           }},
                      Case{"pause", [](AudioOutput&, PcmRing& ring) { ring.SetPaused(true); },
                           Audible, [](const Window& w) { return !Audible(w); }},
                      // 440 Hz rises through zero about 9 times in 20 ms, 880 Hz about 18 times.
                      Case{"jump",
                           [](AudioOutput&, PcmRing& ring) {
                               ring.Discard();
                               const auto other = Tone(kRate, 880);
                               ring.Write(other.data(), kRate);
                           },
                           [](const Window& w) { return Audible(w) && w.crossings < 13; },
                           [](const Window& w) { return Audible(w) && w.crossings >= 13; },
                           kAllowedStaleFlushMs}),
    [](const auto& param) { return std::string(param.param.name); });

// A station that sends no burst delivers its audio as it is played: one MPEG frame at a time
// after a head start of two. The output's long buffer must not turn that into gaps.
TEST(DeviceOutput, SteadyStreamWithoutBurstPlaysWithoutGaps) {
    PulseTestServer& pulse = SharedPulse();
    ASSERT_TRUE(pulse.Ready()) << pulse.Error().toStdString();
    RegisterDeviceAudioOutput();
    QString error;
    auto output = CreateAudioOutput(QStringLiteral("device"), &error);
    ASSERT_TRUE(output && output->Open(&error)) << error.toStdString();
    constexpr int kFrame = 1152;
    constexpr int kFrames = 3 * kRate / kFrame;
    const auto tone = Tone(kFrame * kFrames, 440);
    auto ring = std::make_shared<PcmRing>(kRate * 4);
    ASSERT_TRUE(ring->Write(tone.data(), 2 * kFrame));
    ASSERT_TRUE(output->Start(ring));
    const auto began = std::chrono::steady_clock::now();
    for (int i = 2; i < kFrames; ++i) {
        std::this_thread::sleep_until(
            began + std::chrono::microseconds(int64_t(i - 1) * kFrame * 1000000 / kRate));
        ASSERT_TRUE(ring->Write(tone.data() + std::size_t(i) * kFrame * 2, kFrame));
    }
    ring->EndOfInput();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ring->BufferedFrames() == 0; }, 3000));
    EXPECT_EQ(ring->Underruns(), 0);
    output->Close();
}

} // namespace
