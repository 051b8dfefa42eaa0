#include "audio/PulseAudioOutput.h"

#include "core/log/VyrDebug.h"
#include "core/player/AudioOutput.h"
#include "core/player/PcmRing.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <pulse/pulseaudio.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {
constexpr LogSender kLog{"TStreamPlayer"};
constexpr std::size_t kFrameBytes = AudioOutput::kChannels * sizeof(int16_t);
// The server keeps this much queued and asks again once half of it has played: a few requests
// a second. Pause, jump and volume act on the server side, so the length costs no reaction time.
constexpr int64_t kTargetMs = 400;
constexpr int64_t kRequestMs = 200;
// When less than this much audio is queued and the ring has no more, silence goes in (up to
// kPadToMs queued) for audio the stream has not delivered yet, so the server never runs dry and
// the ring counts the gap the listener hears. A station that sends no burst starts that way too,
// with the same head start the ring would give it.
constexpr int64_t kSafetyMs = 40;
constexpr int64_t kPadToMs = 100;
// Playing starts with the first few milliseconds written: a station is heard as soon as it can.
constexpr int64_t kPrebufferMs = 10;
constexpr pa_usec_t kConnectTimeoutUs = 3 * PA_USEC_PER_SEC;

int64_t FramesOfMs(int64_t ms) {
    return ms * AudioOutput::kSampleRate / 1000;
}

uint32_t BytesOfMs(int64_t ms) {
    return static_cast<uint32_t>(FramesOfMs(ms) * int64_t(kFrameBytes));
}

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Forget(pa_operation* operation) {
    if (operation)
        pa_operation_unref(operation);
}

QString ContextError(pa_context* context) {
    return QString::fromUtf8(pa_strerror(pa_context_errno(context)));
}

QByteArray ApplicationName() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QByteArrayLiteral("VyrentaFM") : name.toUtf8();
}

pa_cvolume VolumeOf(double gain) {
    pa_cvolume volume;
    pa_cvolume_set(&volume, AudioOutput::kChannels, pa_sw_volume_from_linear(gain));
    return volume;
}

// What the server granted of the asked buffer: it decides how often the output is woken.
void LogBuffer(pa_stream* stream) {
    const pa_buffer_attr* attr = pa_stream_get_buffer_attr(stream);
    if (!attr)
        return;
    const auto ms = [](uint32_t bytes) {
        return QString::number(int64_t(bytes) * 1000 / (AudioOutput::kSampleRate * kFrameBytes));
    };
    Log(kLog, QStringLiteral("#Sound server buffer %1 ms, asks for %2 ms at a time")
                  .arg(ms(attr->tlength), ms(attr->minreq)));
}

class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) {
        pa_threaded_mainloop_lock(loop_);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* loop_;
};
} // namespace

PulseAudioOutput::PulseAudioOutput() = default;

PulseAudioOutput::~PulseAudioOutput() {
    Close();
}

bool PulseAudioOutput::Connect(QString* error) {
    if (loop_)
        return true;
    controlFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    loop_ = pa_threaded_mainloop_new();
    if (!loop_ || controlFd_ < 0) {
        if (error)
            *error = QStringLiteral("the sound server's client could not start");
        Close();
        return false;
    }
    pa_threaded_mainloop_set_name(loop_, "audio-pulse");
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, ApplicationName().constData());
    pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "music");
    context_ = pa_context_new_with_proplist(api, ApplicationName().constData(), props);
    pa_proplist_free(props);
    bool ok = false;
    if (context_ && pa_threaded_mainloop_start(loop_) == 0) {
        LoopLock lock(loop_);
        ok = WaitForContextLocked(error);
        if (ok)
            controlEvent_ = api->io_new(
                api, controlFd_, PA_IO_EVENT_INPUT,
                [](pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* self) {
                    uint64_t count = 0;
                    while (::read(fd, &count, sizeof count) > 0) {
                    }
                    static_cast<PulseAudioOutput*>(self)->ApplyControls();
                },
                this);
    } else if (error) {
        *error = QStringLiteral("the sound server's client could not start");
    }
    if (!ok)
        Close();
    return ok;
}

// Called with the loop locked and running: the loop thread signals every change of state.
bool PulseAudioOutput::WaitForContextLocked(QString* error) {
    pa_context_set_state_callback(
        context_,
        [](pa_context*, void* self) {
            pa_threaded_mainloop_signal(static_cast<PulseAudioOutput*>(self)->loop_, 0);
        },
        this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        if (error)
            *error = ContextError(context_);
        return false;
    }
    // A server that takes the connection but never answers must not hold the player forever.
    pa_time_event* timeout = pa_context_rttime_new(
        context_, pa_rtclock_now() + kConnectTimeoutUs,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
            auto* output = static_cast<PulseAudioOutput*>(self);
            output->connectTimedOut_ = true;
            pa_threaded_mainloop_signal(output->loop_, 0);
        },
        this);
    pa_context_state_t state = pa_context_get_state(context_);
    while (state != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state) && !connectTimedOut_) {
        pa_threaded_mainloop_wait(loop_);
        state = pa_context_get_state(context_);
    }
    if (timeout)
        pa_threaded_mainloop_get_api(loop_)->time_free(timeout);
    if (state == PA_CONTEXT_READY) {
        pa_context_set_state_callback(
            context_,
            [](pa_context* context, void*) {
                if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
                    Log(kLog,
                        QStringLiteral("!Sound server connection lost: ") + ContextError(context));
            },
            this);
        return true;
    }
    if (error)
        *error = connectTimedOut_ ? QStringLiteral("the sound server does not answer")
                                  : ContextError(context_);
    return false;
}

bool PulseAudioOutput::Start(std::shared_ptr<PcmRing> ring, double gain) {
    Stop();
    if (!loop_ || !ring)
        return false;
    {
        LoopLock lock(loop_);
        if (pa_context_get_state(context_) != PA_CONTEXT_READY)
            return false;
        const pa_sample_spec spec{PA_SAMPLE_S16LE, AudioOutput::kSampleRate,
                                  AudioOutput::kChannels};
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "music");
        stream_ = pa_stream_new_with_proplist(context_, "Radio", &spec, nullptr, props);
        pa_proplist_free(props);
        if (!stream_)
            return false;
        auto* self = this;
        pa_stream_set_state_callback(
            stream_,
            [](pa_stream* stream, void* output) {
                const pa_stream_state_t state = pa_stream_get_state(stream);
                if (state == PA_STREAM_READY) {
                    LogBuffer(stream);
                    static_cast<PulseAudioOutput*>(output)->ApplyControls();
                } else if (state == PA_STREAM_FAILED)
                    Log(kLog, QStringLiteral("!Sound server stream failed: ") +
                                  ContextError(pa_stream_get_context(stream)));
            },
            self);
        pa_stream_set_write_callback(
            stream_,
            [](pa_stream*, std::size_t, void* output) {
                static_cast<PulseAudioOutput*>(output)->Fill();
            },
            self);
        pa_stream_set_latency_update_callback(
            stream_,
            [](pa_stream*, void* output) {
                auto* out = static_cast<PulseAudioOutput*>(output);
                if (!out->corked_)
                    out->NoteQueued(out->QueuedFrames());
            },
            self);
        pa_buffer_attr attr;
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.tlength = BytesOfMs(kTargetMs);
        attr.prebuf = BytesOfMs(kPrebufferMs);
        attr.minreq = BytesOfMs(kRequestMs);
        attr.fragsize = static_cast<uint32_t>(-1);
        gain_ = gain;
        volumeDirty_ = false;
        const pa_cvolume volume = VolumeOf(gain);
        corked_ = ring->Paused();
        seenDiscards_ = ring->Discards();
        primed_ = false;
        ring_ = ring;
        NoteQueued(0);
        const auto flags = static_cast<pa_stream_flags_t>(
            PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY |
            (corked_ ? PA_STREAM_START_CORKED : 0));
        if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, &volume, nullptr) < 0) {
            Log(kLog, QStringLiteral("!Audio device did not start: ") + ContextError(context_));
            DropStreamLocked();
            return false;
        }
    }
    ring->SetChangeListener([this] { Wake(); });
    Wake(); // a pause or jump between reading the ring's state and listening is seen
    return true;
}

void PulseAudioOutput::Stop() {
    if (!loop_)
        return;
    std::shared_ptr<PcmRing> ring;
    {
        LoopLock lock(loop_);
        ring = ring_;
        DropStreamLocked();
    }
    if (ring)
        ring->SetChangeListener({});
}

void PulseAudioOutput::DropStreamLocked() {
    if (refill_) {
        pa_threaded_mainloop_get_api(loop_)->time_free(refill_);
        refill_ = nullptr;
    }
    if (stream_) {
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_set_latency_update_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    ring_.reset();
    NoteQueued(0);
}

void PulseAudioOutput::Close() {
    Stop();
    if (loop_) {
        {
            LoopLock lock(loop_);
            if (controlEvent_)
                pa_threaded_mainloop_get_api(loop_)->io_free(controlEvent_);
            controlEvent_ = nullptr;
            if (context_) {
                pa_context_set_state_callback(context_, nullptr, nullptr);
                pa_context_disconnect(context_);
                pa_context_unref(context_);
                context_ = nullptr;
            }
        }
        pa_threaded_mainloop_stop(loop_);
        pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
    }
    if (controlFd_ >= 0)
        ::close(controlFd_);
    controlFd_ = -1;
}

void PulseAudioOutput::SetVolume(double gain) {
    gain_ = gain;
    volumeDirty_ = true;
    Wake();
}

void PulseAudioOutput::Wake() {
    const uint64_t one = 1;
    if (controlFd_ >= 0 && ::write(controlFd_, &one, sizeof one) < 0) {
        // The counter is full only when the loop thread is far behind; it will look anyway.
    }
}

// Loop thread: brings the stream in line with the ring (held, dropped) and the volume.
void PulseAudioOutput::ApplyControls() {
    if (!stream_ || !ring_ || pa_stream_get_state(stream_) != PA_STREAM_READY)
        return;
    const bool paused = ring_->Paused();
    if (paused != corked_) {
        const int64_t left = LatencyFrames();
        corked_ = paused;
        Forget(pa_stream_cork(stream_, paused ? 1 : 0, nullptr, nullptr));
        NoteQueued(left);
    }
    const int64_t discards = ring_->Discards();
    if (discards != seenDiscards_) {
        seenDiscards_ = discards;
        Forget(pa_stream_flush(stream_, nullptr, nullptr));
        primed_ = false;
        NoteQueued(0);
    }
    if (volumeDirty_.exchange(false))
        SendVolume();
    Fill();
}

void PulseAudioOutput::SendVolume() {
    const pa_cvolume volume = VolumeOf(gain_.load());
    Forget(pa_context_set_sink_input_volume(context_, pa_stream_get_index(stream_), &volume,
                                            nullptr, nullptr));
}

// Loop thread: tops the server's buffer up with what the ring holds, and with silence only when
// the server would otherwise run dry.
void PulseAudioOutput::Fill() {
    if (!stream_ || !ring_ || corked_ || pa_stream_get_state(stream_) != PA_STREAM_READY)
        return;
    const std::size_t writable = pa_stream_writable_size(stream_);
    if (writable == static_cast<std::size_t>(-1))
        return;
    const auto room = static_cast<int64_t>(writable / kFrameBytes);
    const int64_t queued = QueuedFrames();
    int64_t take = std::min(room, static_cast<int64_t>(ring_->BufferedFrames()));
    // A fresh start (or a flushed stream) gets its head start at once: topping up a few
    // milliseconds later would already be a gap.
    if (queued + take < FramesOfMs(primed_ ? kSafetyMs : kPadToMs))
        take = std::min(room, FramesOfMs(kPadToMs) - queued);
    int64_t written = 0;
    while (written < take) {
        void* data = nullptr;
        std::size_t bytes = static_cast<std::size_t>(take - written) * kFrameBytes;
        if (pa_stream_begin_write(stream_, &data, &bytes) < 0 || !data)
            break;
        const std::size_t frames = bytes / kFrameBytes;
        if (frames == 0) {
            pa_stream_cancel_write(stream_);
            break;
        }
        ring_->ReadOrSilence(static_cast<int16_t*>(data), frames);
        if (pa_stream_write(stream_, data, frames * kFrameBytes, nullptr, 0, PA_SEEK_RELATIVE) <
            0) {
            pa_stream_cancel_write(stream_);
            break;
        }
        written += static_cast<int64_t>(frames);
    }
    primed_ = primed_ || written > 0;
    NoteQueued(queued + written);
    if (written < room)
        ArmRefill(queued + written);
}

int64_t PulseAudioOutput::QueuedFrames() {
    pa_usec_t latency = 0;
    int negative = 0;
    if (stream_ && pa_stream_get_latency(stream_, &latency, &negative) == 0)
        return negative ? 0 : static_cast<int64_t>(latency * AudioOutput::kSampleRate / 1000000);
    return LatencyFrames(); // no timing from the server yet: the own estimate
}

void PulseAudioOutput::NoteQueued(int64_t frames) {
    frames = std::max<int64_t>(frames, 0);
    playEndNs_ = NowNs() + frames * 1000000000 / AudioOutput::kSampleRate;
    corkedFrames_ = corked_ ? frames : -1;
}

int64_t PulseAudioOutput::LatencyFrames() const {
    const int64_t corked = corkedFrames_.load();
    if (corked >= 0)
        return corked;
    const int64_t leftNs = playEndNs_.load() - NowNs();
    return std::max<int64_t>(leftNs, 0) * AudioOutput::kSampleRate / 1000000000;
}

// The ring had less than the server could take: look again shortly before the server's queue
// runs low, so what the decoder adds meanwhile goes in one write (a station without a burst is
// then written once or twice per frame it sends, not every few milliseconds).
void PulseAudioOutput::ArmRefill(int64_t queuedFrames) {
    const int64_t queuedMs = queuedFrames * 1000 / AudioOutput::kSampleRate;
    const int64_t waitMs = std::clamp<int64_t>(queuedMs - kSafetyMs - 10, 10, 250);
    const pa_usec_t when = pa_rtclock_now() + static_cast<pa_usec_t>(waitMs) * PA_USEC_PER_MSEC;
    if (refill_) {
        pa_context_rttime_restart(context_, refill_, when);
        return;
    }
    refill_ = pa_context_rttime_new(
        context_, when,
        [](pa_mainloop_api* api, pa_time_event* event, const timeval*, void* self) {
            api->time_restart(event, nullptr); // idle until armed again
            static_cast<PulseAudioOutput*>(self)->Fill();
        },
        this);
}
