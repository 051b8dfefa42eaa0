// The device output may keep a long buffer, but the listener's actions are heard at once: what
// the sound server plays after a volume change, a pause or a jump holds none of the audio from
// before it beyond the server's own few milliseconds. Its own process: it needs the sound server
// to itself while it records.
#include "PulseTestServer.h"
#include "audio/DeviceAudioOutput.h"
#include "core/player/PcmRing.h"

#include <QTest>
#include <QThread>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kWindowFrames = kRate / 50; // 20 ms
constexpr double kFullRms = 12000 / std::numbers::sqrt2;
// The audio still heard after an action: the server's own latency and the moment of the mark
// (the recorder writes in 20 ms steps). A buffer of the program's own would show well beyond it.
constexpr int kAllowedStaleMs = 60;

std::vector<int16_t> Tone(int frames, double frequency) {
    std::vector<int16_t> pcm(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const auto v =
            static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * frequency * i / kRate));
        pcm[static_cast<std::size_t>(i) * 2] = pcm[static_cast<std::size_t>(i) * 2 + 1] = v;
    }
    return pcm;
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
    QThread::msleep(300);
    const qint64 mark = pulse.RecordedBytes();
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
    EXPECT_LE(staleMs, kAllowedStaleMs) << c.name;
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
                           [](const Window& w) { return Audible(w) && w.crossings >= 13; }}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
