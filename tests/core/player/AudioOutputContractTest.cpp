// Every audio output keeps the same contract: it opens, pulls what the ring holds, switches to a
// new ring, lets go of the ring when stopped, and closes. Each kind adds its own proof of play.
#include "PulseTestServer.h"
#include "audio/DeviceAudioOutput.h"
#include "core/player/AudioOutput.h"
#include "core/player/PcmRing.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

// Makes interleaved stereo with the same sample on both channels, so the result holds twice as
// many values as frames. The offset shifts the phase in frames, which lets one block continue
// where another ended.
std::vector<int16_t> Tone(int frames, double frequency = 440, int offset = 0) {
    std::vector<int16_t> pcm(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<int16_t>(
            12000 * std::sin(2 * std::numbers::pi * frequency * (i + offset) / 44100));
        pcm[static_cast<std::size_t>(i) * 2] = pcm[static_cast<std::size_t>(i) * 2 + 1] = v;
    }
    return pcm;
}

// Polls the ring's read counter while Qt events keep running. It shows that the output has taken
// the frames, not that they have been heard.
bool WaitConsumed(const PcmRing& ring, int64_t frames, int timeoutMs) {
    return QTest::qWaitFor([&] { return ring.ReadFrames() >= frames; }, timeoutMs);
}

class AudioOutputContract : public ::testing::TestWithParam<const char*> {
protected:
    // Runs once for the whole suite, so all tests share one sound server. The device output is
    // registered here, before a test asks CreateAudioOutput for it.
    static void SetUpTestSuite() {
        pulse_ = &SharedPulse();
        RegisterDeviceAudioOutput();
    }
    // Puts this test's own temporary folder in place of DIR, so the file outputs of different
    // tests do not meet.
    QString Spec() const {
        QString spec = QString::fromLatin1(GetParam());
        return spec.replace(QStringLiteral("DIR"), dir_.path());
    }
    static PulseTestServer* pulse_;
    QTemporaryDir dir_;
};
PulseTestServer* AudioOutputContract::pulse_ = nullptr;

TEST_P(AudioOutputContract, PullsSwitchesStopsAndCloses) {
    // Only the device output needs the sound server; the other kinds run without it.
    if (Spec() == u"device") {
        ASSERT_TRUE(pulse_->Ready()) << pulse_->Error().toStdString();
    }
    QString error;
    auto output = CreateAudioOutput(Spec(), &error);
    ASSERT_TRUE(output) << error.toStdString();
    ASSERT_TRUE(output->Open(&error)) << error.toStdString();

    auto first = std::make_shared<PcmRing>(44100);
    const auto tone = Tone(22050);
    ASSERT_TRUE(first->Write(tone.data(), 22050));
    ASSERT_TRUE(output->Start(first));
    EXPECT_TRUE(WaitConsumed(*first, 22050, 5000));

    auto second = std::make_shared<PcmRing>(44100);
    ASSERT_TRUE(second->Write(tone.data(), 22050));
    // The second ring is started without a Stop in between, so the output has to change over while
    // it is open.
    ASSERT_TRUE(output->Start(second));
    EXPECT_TRUE(WaitConsumed(*second, 22050, 5000));

    output->Stop();
    // The counter is noted after Stop, then 4410 new frames, a tenth of a second, are offered. An
    // output that was still pulling would take some of them within the 200 ms.
    const int64_t consumed = second->ReadFrames();
    ASSERT_TRUE(second->Write(tone.data(), 4410));
    QThread::msleep(200);
    EXPECT_EQ(second->ReadFrames(), consumed); // a stopped output no longer reads
    output->Close();
}

TEST_P(AudioOutputContract, CloseWithoutStartAndStopTwiceAreHarmless) {
    if (Spec() == u"device") {
        ASSERT_TRUE(pulse_->Ready()) << pulse_->Error().toStdString();
    }
    QString error;
    auto output = CreateAudioOutput(Spec(), &error);
    ASSERT_TRUE(output && output->Open(&error)) << error.toStdString();
    // Nothing was started, so there is no ring to let go of.
    output->Stop();
    output->Stop();
    output->Close();
    output->Close();
}

INSTANTIATE_TEST_SUITE_P(AllOutputs, AudioOutputContract,
                         ::testing::Values("null", "wav:DIR/out.wav", "raw:DIR/out.raw", "device"));

TEST(AudioOutputKinds, WavFileHoldsExactlyWhatWasPlayed) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.wav"));
    QString error;
    auto output = CreateAudioOutput(QStringLiteral("wav:") + path, &error);
    ASSERT_TRUE(output && output->Open(&error));
    auto ring = std::make_shared<PcmRing>(44100);
    const auto tone = Tone(10000);
    ASSERT_TRUE(ring->Write(tone.data(), 10000));
    ASSERT_TRUE(output->Start(ring));
    ASSERT_TRUE(WaitConsumed(*ring, 10000, 5000));
    // The file is read only after Close, when the sizes in its header are expected to be final.
    output->Close();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A WAV header of 44 bytes, then 10000 frames of 2 channels with 2 bytes each, which makes
    // 40000.
    ASSERT_EQ(bytes.size(), 44 + 40000);
    EXPECT_EQ(bytes.left(4), "RIFF");
    // In this header the data size is at byte 40 and the sample rate at byte 24.
    EXPECT_EQ(*reinterpret_cast<const uint32_t*>(bytes.constData() + 40), 40000u);
    EXPECT_EQ(*reinterpret_cast<const uint32_t*>(bytes.constData() + 24), 44100u);
    EXPECT_EQ(bytes.mid(44), QByteArray(reinterpret_cast<const char*>(tone.data()), 40000));
}

// The listener's volume scales the samples themselves, so a file output holds what a device
// would play: half the volume, half the amplitude.
TEST(AudioOutputKinds, VolumeScalesTheWrittenSamples) {
    const struct {
        double volume;
        double factor;
    } cases[] = {{1.0, 1.0}, {0.5, 0.5}, {0.25, 0.25}, {0.0, 0.0}, {7.0, 1.0}, {-1.0, 0.0}};
    // Volumes outside 0 to 1 are limited: 7.0 plays as 1.0 and -1.0 as silence.
    const auto tone = Tone(4410);
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.wav"));
        QString error;
        auto output = CreateAudioOutput(QStringLiteral("wav:") + path, &error);
        ASSERT_TRUE(output && output->Open(&error));
        // Set before Start, so that the very first sample is already scaled.
        output->SetGain(c.volume);
        auto ring = std::make_shared<PcmRing>(44100);
        ASSERT_TRUE(ring->Write(tone.data(), 4410));
        ASSERT_TRUE(output->Start(ring));
        ASSERT_TRUE(WaitConsumed(*ring, 4410, 5000));
        output->Close();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll().mid(44);
        // Each frame takes 4 bytes. Silence must be written in full too, so the length is the same
        // at volume 0.
        ASSERT_EQ(data.size(), 4410 * 4) << c.volume;
        const auto* written = reinterpret_cast<const int16_t*>(data.constData());
        int peakIn = 0;
        int peakOut = 0;
        for (std::size_t i = 0; i < tone.size(); ++i) {
            peakIn = std::max(peakIn, std::abs(int(tone[i])));
            peakOut = std::max(peakOut, std::abs(int(written[i])));
            EXPECT_NEAR(written[i], tone[i] * c.factor, 1.0) << c.volume << " at " << i;
            // Leaves the loop at the first wrong sample, so that a bad gain does not print
            // thousands of failures.
            if (std::abs(written[i] - tone[i] * c.factor) > 1.0)
                break;
        }
        EXPECT_NEAR(peakOut, peakIn * c.factor, 1.0) << c.volume;
    }
}

TEST(AudioOutputKinds, UnknownOrIncompleteSpecsAreRefused) {
    // "wav:" has no path and "raw" has neither colon nor path. Such specs fail at creation, with a
    // reason in the error text.
    for (const char* spec : {"nonsense", "wav:", "raw"}) {
        QString error;
        EXPECT_FALSE(CreateAudioOutput(QString::fromLatin1(spec), &error)) << spec;
        EXPECT_FALSE(error.isEmpty());
    }
    QString error;
    auto output = CreateAudioOutput(QStringLiteral("wav:/nonexistent-dir/x.wav"), &error);
    // The spec itself is well formed, so the object is created; the missing folder is noticed only
    // by Open.
    ASSERT_TRUE(output);
    EXPECT_FALSE(output->Open(&error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(AudioOutputKinds, DeviceOutputIsHeardOnTheSoundServer) {
    PulseTestServer& pulse = SharedPulse();
    ASSERT_TRUE(pulse.Ready()) << pulse.Error().toStdString();
    RegisterDeviceAudioOutput();
    QString error;
    auto output = CreateAudioOutput(QStringLiteral("device"), &error);
    ASSERT_TRUE(output && output->Open(&error)) << error.toStdString();
    auto ring = std::make_shared<PcmRing>(44100 * 2);
    const auto tone = Tone(44100);
    ASSERT_TRUE(ring->Write(tone.data(), 44100));
    // Recording begins before playback so that the start of the tone is not missed.
    pulse.StartRecording();
    ASSERT_TRUE(output->Start(ring));
    ASSERT_TRUE(WaitConsumed(*ring, 44100, 5000));
    QThread::msleep(500); // what the device still buffers
    const QByteArray recorded = pulse.StopRecording();
    output->Close();
    const ToneCheck check = AnalyseTone(recorded);
    EXPECT_NEAR(check.seconds, 1.0, 0.15); // the whole second, once
    // The RMS of a sine is its peak divided by the square root of 2, here 12000 / 1.414, or about
    // 8485.
    EXPECT_NEAR(check.rms, 12000 / std::sqrt(2.0), 1000);
    EXPECT_NEAR(check.frequency, 440, 5);
}

} // namespace
