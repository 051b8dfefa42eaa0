#pragma once

#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class PcmRing;

// Where decoded audio goes. Every output plays 44,100 Hz, 2 channels, signed 16-bit samples and
// pulls them from the ring of the current stream on its own thread.
class AudioOutput {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    virtual ~AudioOutput() = default;

    // Makes the output ready (device present, file writable). Called once before Start.
    virtual bool Open(QString* error) = 0;
    // Begins pulling from `ring`; a running output switches to the new ring.
    virtual bool Start(std::shared_ptr<PcmRing> ring) = 0;
    // Stops pulling; returns only when the output no longer touches the ring.
    virtual void Stop() = 0;
    // Releases the device or finishes the file.
    virtual void Close() = 0;
    // Frames taken from the ring that the listener has not heard yet.
    virtual int64_t LatencyFrames() const { return 0; }
    virtual QString Kind() const = 0;

    // The listener's volume, 0 (silent) to 1 (as sent), applied to the samples themselves so it
    // works the same on every output (an output with a volume of its own may use that instead).
    // Any thread may set it; it takes effect with the next block.
    void SetGain(double gain);
    double Gain() const { return gain_.load(); }

protected:
    // After every SetGain, on the setting thread (often the UI's): must not wait.
    virtual void GainChanged() {}
    // Scales `frames` interleaved frames in place by the current gain.
    void ApplyGain(int16_t* samples, std::size_t frames) const;

private:
    std::atomic<double> gain_{1.0};
};

// Factory with registration, so that libraries outside core (the Qt Multimedia device output)
// can offer their output without core linking them.
using AudioOutputMaker = std::function<std::unique_ptr<AudioOutput>(const QString& argument)>;
void RegisterAudioOutput(const QString& kind, AudioOutputMaker maker);
bool IsAudioOutputRegistered(const QString& kind);

// spec: "device", "null", "wav:PATH", "raw:PATH" ("raw:-" is standard output).
std::unique_ptr<AudioOutput> CreateAudioOutput(const QString& spec, QString* error);
// VYRENTA_AUDIO_OUTPUT when set, else "device".
QString AudioOutputSpecFromEnvironment();
