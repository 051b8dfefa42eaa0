/*
 * Turns a spec such as "wav:PATH" into an output object and applies the listener's volume to
 * samples. The kinds null, wav and raw are built here; any other kind comes from a mutex-guarded
 * registry, so its maker must be registered before the spec is resolved.
 */
#include "core/player/AudioOutput.h"

#include "core/player/FileAudioOutput.h"
#include "core/player/NullAudioOutput.h"

#include <QMap>
#include <QMutex>
#include <algorithm>
#include <cmath>

namespace {
struct Registry {
    QMutex mutex;
    QMap<QString, AudioOutputMaker> makers;
};

// Built on first use, so a registration made during static initialization still finds a
// constructed mutex and map.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
} // namespace

// A repeated kind replaces the earlier maker. Register it in lower case, because CreateAudioOutput
// lowers the spec's kind before the lookup.
void RegisterAudioOutput(const QString& kind, AudioOutputMaker maker) {
    QMutexLocker lock(&TheRegistry().mutex);
    TheRegistry().makers.insert(kind, std::move(maker));
}

bool IsAudioOutputRegistered(const QString& kind) {
    QMutexLocker lock(&TheRegistry().mutex);
    return TheRegistry().makers.contains(kind);
}

void AudioOutput::SetGain(double gain) {
    // std::clamp would let NaN through, so a non-finite gain becomes full volume.
    gain_ = std::isfinite(gain) ? std::clamp(gain, 0.0, 1.0) : 1.0;
    GainChanged();
}

void AudioOutput::ApplyGain(int16_t* samples, std::size_t frames) const {
    const double gain = gain_.load();
    if (gain >= 1.0)
        return;
    const std::size_t count = frames * kChannels;
    // A gain below 1 cannot overflow 16 bits: -32768 at 0.5 gives -16384.
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(std::lround(samples[i] * gain));
}

std::unique_ptr<AudioOutput> CreateAudioOutput(const QString& spec, QString* error) {
    // Only the first colon splits: "raw:a:b" has the argument "a:b".
    const qsizetype colon = spec.indexOf(u':');
    const QString kind = (colon < 0 ? spec : spec.left(colon)).trimmed().toLower();
    const QString argument = colon < 0 ? QString() : spec.mid(colon + 1);
    if (kind == u"null")
        return std::make_unique<NullAudioOutput>();
    if (kind == u"wav" || kind == u"raw") {
        if (argument.isEmpty()) {
            if (error)
                *error = QStringLiteral("audio output %1 needs a file name").arg(kind);
            return nullptr;
        }
        return std::make_unique<FileAudioOutput>(argument, kind == u"wav" ? FileAudioOutput::Wav
                                                                          : FileAudioOutput::Raw);
    }
    AudioOutputMaker maker;
    {
        // The maker is copied out so that it runs unlocked; one that registers an output itself
        // would otherwise deadlock.
        QMutexLocker lock(&TheRegistry().mutex);
        maker = TheRegistry().makers.value(kind);
    }
    if (!maker) {
        if (error)
            *error = QStringLiteral("no audio output \"%1\" available").arg(kind);
        return nullptr;
    }
    return maker(argument);
}

QString AudioOutputSpecFromEnvironment() {
    const QString spec = qEnvironmentVariable("VYRENTA_AUDIO_OUTPUT").trimmed();
    return spec.isEmpty() ? QStringLiteral("device") : spec;
}
