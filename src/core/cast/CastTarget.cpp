/*
 * Drives one UPnP renderer from two threads. TCastTarget takes the commands and passes them
 * through Invoke to TCore, which makes the UPnP calls on the casting loop and posts its events
 * back to Deliver. A cast runs as a chain: SetAVTransportURI, then Play once that is accepted,
 * then a timer reading GetTransportInfo until End closes it. Cast and Stop each raise a generation
 * number that travels with the call and its event, and both sides drop whatever carries an older
 * one. Volume has its own path beside this chain and reports no events.
 */
#include "core/cast/CastTarget.h"

#include "core/cast/CastCall.h"
#include "core/cast/CastDiscovery.h"
#include "core/cast/CastMetadata.h"
#include "core/cast/CastNetwork.h"
#include "core/log/VyrDebug.h"
#include "core/util/ReceiverPost.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <libgupnp/gupnp.h>
#include <optional>
#include <utility>

namespace {

// Before it ever played, a renderer that stays STOPPED this long after Play could not play the
// stream (a refused format, an unreachable address).
constexpr qint64 kStoppedBeforePlayingMs = 3000;

// The literals passed in are marked with QT_TRANSLATE_NOOP so that the translation tools find
// them; the lookup itself happens here, at run time, under the same "TCastTarget" context. A text
// marked under another context would come out untranslated.
QString Tr(const char* text) {
    return QCoreApplication::translate("TCastTarget", text);
}

QString CallFailureText(const TCastCallResult& result) {
    switch (result.Kind) {
    case TCastCallResult::TKind::Refused:
        return Tr(QT_TRANSLATE_NOOP("TCastTarget",
                                    "The renderer refused the stream (UPnPError %1: %2)"))
            .arg(result.Code)
            .arg(result.Message);
    case TCastCallResult::TKind::TimedOut:
        return Tr(QT_TRANSLATE_NOOP("TCastTarget", "The renderer did not answer in time"));
    default:
        return Tr(QT_TRANSLATE_NOOP("TCastTarget", "The renderer cannot be reached"));
    }
}

// True when no answer came at all. A refusal is an answer and so counts as a sign of life: polls
// go on after it, and a refused Stop still ends as Stopped.
bool Lasting(const TCastCallResult& result) {
    return result.Kind == TCastCallResult::TKind::Unreachable ||
           result.Kind == TCastCallResult::TKind::TimedOut;
}

} // namespace

// The target's side on the casting loop. Every member is used on the loop's thread only; the
// generation tells the answers of the current command from those of one already replaced.
struct TCastTarget::TCore : std::enable_shared_from_this<TCore> {
    TCastNetwork* Network = nullptr;
    QString Udn;
    VyrUtil::TReceiverPost Post;
    TCastTarget* Target = nullptr; // only named inside Post, which runs while it lives
    // Commands count from 1, so 0 means none has arrived yet and the -1 set by Close matches no
    // answer.
    int Generation = 0;
    // True from Cast until End, Stop, Lose or Close. Polls and the loss watch act only while it is
    // set, which keeps an ended cast from reporting a second end.
    bool Active = false;
    bool EverPlaying = false;
    // Spans casts on purpose: a poll still out when a new Cast arrives holds back the new cast's
    // polls until its own answer clears the flag.
    bool PollInFlight = false;
    bool VolumeInFlight = false;
    std::optional<int> VolumeWanted;
    int MissedPolls = 0;
    QElapsedTimer SincePlay;
    GSource* PollTimer = nullptr;
    int LossWatch = 0;

    // The generation is the one the event belongs to, not the current one, so Deliver can still
    // drop it if a newer command was given while it was on its way.
    void Emit(int generation, TEvent event, const QString& reason = {}) {
        Post.Post([target = Target, generation, event, reason] {
            target->Deliver(generation, event, reason);
        });
    }

    // The renderer's AVTransport (a ref the caller drops), or null after telling why.
    GUPnPServiceProxy* Transport(int generation) {
        // ServicesOf hands over a ref to both services, so the one not needed here has to be
        // released at once or it would leak with each command.
        TCastNetwork::TServices services = Network->ServicesOf(Udn);
        if (services.RenderingControl)
            g_object_unref(services.RenderingControl);
        if (!services.AvTransport)
            End(generation, TEvent::Failed,
                Tr(QT_TRANSLATE_NOOP("TCastTarget", "The renderer is no longer on the network")));
        return services.AvTransport;
    }

    // Active is cleared and the timer stopped before the event goes out, so no later poll or loss
    // report can add another end to this cast.
    void End(int generation, TEvent event, const QString& reason = {}) {
        Active = false;
        StopPolling();
        Emit(generation, event, reason);
    }

    void Cast(int generation, const QByteArray& uri, const QByteArray& metadata) {
        // Taking over the generation first makes the answers of the previous cast stale, even
        // those already waiting on this loop. Active must be set before Transport, since a missing
        // service ends the cast through End, which clears it again.
        Generation = generation;
        StopPolling();
        Active = true;
        EverPlaying = false;
        MissedPolls = 0;
        GUPnPServiceProxy* transport = Transport(generation);
        if (!transport)
            return;
        GUPnPServiceProxyAction* action = gupnp_service_proxy_action_new(
            "SetAVTransportURI", "InstanceID", G_TYPE_UINT, 0u, "CurrentURI", G_TYPE_STRING,
            uri.constData(), "CurrentURIMetaData", G_TYPE_STRING, metadata.constData(), nullptr);
        CallWithDeadline(transport, action, cCallDeadlineMs, {},
                         [self = shared_from_this(), generation](const TCastCallResult& result) {
                             // The captured shared_ptr keeps the core alive until the answer,
                             // possibly past its target; the generation check then stops the
                             // chain, because Close has set it to -1.
                             if (generation != self->Generation)
                                 return;
                             if (!result.Ok())
                                 self->End(generation, TEvent::Failed, CallFailureText(result));
                             else
                                 self->Play(generation);
                         });
        g_object_unref(transport);
    }

    void Play(int generation) {
        GUPnPServiceProxy* transport = Transport(generation);
        if (!transport)
            return;
        GUPnPServiceProxyAction* action = gupnp_service_proxy_action_new(
            "Play", "InstanceID", G_TYPE_UINT, 0u, "Speed", G_TYPE_STRING, "1", nullptr);
        CallWithDeadline(transport, action, cCallDeadlineMs, {},
                         [self = shared_from_this(), generation](const TCastCallResult& result) {
                             if (generation != self->Generation)
                                 return;
                             if (!result.Ok()) {
                                 self->End(generation, TEvent::Failed, CallFailureText(result));
                                 return;
                             }
                             // The clock starts when Play is accepted, not when it is sent, so a
                             // slow answer does not use up the time allowed for starting. Polled
                             // reads it, so it must run before the first poll.
                             self->SincePlay.start();
                             self->StartPolling();
                         });
        g_object_unref(transport);
    }

    void Stop(int generation) {
        Generation = generation;
        // Cleared before the call goes out: if the renderer vanishes while Stop is under way, Lose
        // stays quiet and the outcome comes from this call's own answer.
        Active = false;
        StopPolling();
        TCastNetwork::TServices services = Network->ServicesOf(Udn);
        if (services.RenderingControl)
            g_object_unref(services.RenderingControl);
        // With no transport left to command there is nothing to wait for, so the stop is reported
        // straight away and the listener is not left hanging.
        if (!services.AvTransport) {
            Emit(generation, TEvent::Stopped);
            return;
        }
        GUPnPServiceProxyAction* action =
            gupnp_service_proxy_action_new("Stop", "InstanceID", G_TYPE_UINT, 0u, nullptr);
        CallWithDeadline(services.AvTransport, action, cCallDeadlineMs, {},
                         [self = shared_from_this(), generation](const TCastCallResult& result) {
                             if (generation != self->Generation ||
                                 result.Kind == TCastCallResult::TKind::Cancelled)
                                 return;
                             // A renderer that refuses to stop has nothing playing.
                             self->Emit(generation,
                                        Lasting(result) ? TEvent::Lost : TEvent::Stopped);
                         });
        g_object_unref(services.AvTransport);
    }

    // Volume calls go one at a time and only the newest waiting value is sent: calls in flight
    // together may reach the renderer in any order, so a slider drag could end on an older value.
    void SetVolume(int percent) {
        VolumeWanted = percent;
        if (!VolumeInFlight)
            SendWantedVolume();
    }

    void SendWantedVolume() {
        if (!VolumeWanted)
            return;
        // Emptying the slot before sending lets a newer value settle in it during the call. With
        // 30 in flight, a drag over 40, 50 and 60 overwrites the slot each time, and the answer to
        // 30 then sends 60 alone.
        const int percent = *std::exchange(VolumeWanted, std::nullopt);
        TCastNetwork::TServices services = Network->ServicesOf(Udn);
        if (services.AvTransport)
            g_object_unref(services.AvTransport);
        if (!services.RenderingControl) {
            Log(LogSender{"TCastTarget"}, "!The renderer has no volume control");
            return;
        }
        GUPnPServiceProxyAction* action = gupnp_service_proxy_action_new(
            "SetVolume", "InstanceID", G_TYPE_UINT, 0u, "Channel", G_TYPE_STRING, "Master",
            "DesiredVolume", G_TYPE_UINT, guint(percent), nullptr);
        VolumeInFlight = true;
        CallWithDeadline(services.RenderingControl, action, cCallDeadlineMs, {},
                         [self = shared_from_this()](const TCastCallResult& result) {
                             if (!result.Ok() && result.Kind != TCastCallResult::TKind::Cancelled)
                                 LogValue(LogSender{"TCastTarget"}, "!Volume not set",
                                          result.Message);
                             // The flag has to fall before the next send, which raises it again if
                             // a value is waiting. A failed call still moves on to the newest
                             // value, while a cancelled one ends the chain.
                             self->VolumeInFlight = false;
                             if (result.Kind != TCastCallResult::TKind::Cancelled)
                                 self->SendWantedVolume();
                         });
        g_object_unref(services.RenderingControl);
    }

    void StartPolling() {
        // Drops a timer left from before, so there is one at most and the pointer to it is not
        // overwritten while it still runs.
        StopPolling();
        PollTimer = g_timeout_source_new(guint(cPollMs));
        // The timer holds a weak reference, so it does not keep the core alive by itself. The heap
        // copy belongs to the source, whose destroy notify deletes it.
        auto* weak = new std::weak_ptr<TCore>(weak_from_this());
        g_source_set_callback(
            PollTimer,
            [](gpointer data) -> gboolean {
                if (auto self = static_cast<std::weak_ptr<TCore>*>(data)->lock())
                    self->PollOnce();
                return G_SOURCE_CONTINUE;
            },
            weak, [](gpointer data) { delete static_cast<std::weak_ptr<TCore>*>(data); });
        // Attaches to the calling thread's default context, so this must run on the casting loop
        // for the polls to run there too.
        g_source_attach(PollTimer, g_main_context_get_thread_default());
    }

    void StopPolling() {
        if (!PollTimer)
            return;
        // Destroying detaches the source from the loop; the unref then gives back the ref held
        // since g_timeout_source_new. Both are needed.
        g_source_destroy(PollTimer);
        g_source_unref(PollTimer);
        PollTimer = nullptr;
    }

    void PollOnce() {
        // The timer ticks every 1000 ms but a call may take up to 4000 ms, so ticks during an open
        // poll are skipped instead of piling up calls on a slow renderer.
        if (PollInFlight || !Active)
            return;
        const int generation = Generation;
        TCastNetwork::TServices services = Network->ServicesOf(Udn);
        if (services.RenderingControl)
            g_object_unref(services.RenderingControl);
        if (!services.AvTransport)
            return; // the loss watch reports it
        PollInFlight = true;
        // Shared by the two callbacks: read fills it from the answer, and the completion passes it
        // on to Polled.
        auto state = std::make_shared<QString>();
        GUPnPServiceProxyAction* action = gupnp_service_proxy_action_new(
            "GetTransportInfo", "InstanceID", G_TYPE_UINT, 0u, nullptr);
        auto read = [state](GUPnPServiceProxyAction* answer, GError** error) {
            char* text = nullptr;
            const bool ok = gupnp_service_proxy_action_get_result(
                answer, error, "CurrentTransportState", G_TYPE_STRING, &text, nullptr);
            *state = QString::fromUtf8(text ? text : "");
            g_free(text);
            return ok;
        };
        CallWithDeadline(
            services.AvTransport, action, cCallDeadlineMs, read,
            [self = shared_from_this(), generation, state](const TCastCallResult& result) {
                // Cleared before the generation is checked; a stale answer that left it set would
                // block polling for the new cast.
                self->PollInFlight = false;
                if (generation == self->Generation && self->Active)
                    self->Polled(generation, result, *state);
            });
        g_object_unref(services.AvTransport);
    }

    void Polled(int generation, const TCastCallResult& result, const QString& state) {
        if (Lasting(result)) {
            if (++MissedPolls >= cMissedPollsForLoss) {
                // End comes first because MarkSilent declares the renderer lost, which can run
                // this core's own loss watch. Lose then finds Active false and does not report
                // Lost twice.
                End(generation, TEvent::Lost);
                // Listed no longer than it answers: not until its announcement expires.
                Network->MarkSilent(Udn);
            }
            return;
        }
        // An answer, even a refusal, breaks the row: a miss, an answer and another miss count as
        // one miss, not two. A refusal carries no state, so nothing more is read from it.
        MissedPolls = 0;
        if (!result.Ok())
            return;
        const bool stopped =
            state == QLatin1String("STOPPED") || state == QLatin1String("NO_MEDIA_PRESENT");
        // STOPPED means different things before and after the first PLAYING. Before it, STOPPED 2
        // s after Play is still waited out, at 3 s it fails the cast, and another state such as
        // TRANSITIONING has until 12 s. After it, STOPPED ends the cast as Stopped, and other
        // states, a pause for example, leave it running.
        if (state == QLatin1String("PLAYING")) {
            if (!EverPlaying) {
                EverPlaying = true;
                Emit(generation, TEvent::Playing);
            }
        } else if (stopped && EverPlaying) {
            End(generation, TEvent::Stopped);
        } else if (!EverPlaying && ((stopped && SincePlay.elapsed() >= kStoppedBeforePlayingMs) ||
                                    SincePlay.elapsed() >= cStartDeadlineMs)) {
            End(generation, TEvent::Failed,
                Tr(QT_TRANSLATE_NOOP("TCastTarget", "The renderer could not play the stream")));
        }
    }

    // Runs from the loss watch, which stays set between casts, so a renderer that vanishes while
    // idle is passed over in silence.
    void Lose() {
        const bool wasActive = Active;
        Active = false;
        StopPolling();
        if (wasActive)
            Emit(Generation, TEvent::Lost);
    }

    void Close() {
        Generation = -1;
        Active = false;
        StopPolling();
        if (LossWatch)
            Network->Unwatch(LossWatch);
        LossWatch = 0;
    }
};

TCastTarget::TCastTarget(const TCastDiscovery& discovery, const TCastRenderer& renderer,
                         QObject* parent)
    : IRemotePlayer(parent), FRenderer(renderer), FNetwork(discovery.Network()),
      FCore(std::make_shared<TCore>()) {
    FCore->Network = FNetwork.get();
    FCore->Udn = renderer.Udn;
    FCore->Post = VyrUtil::TReceiverPost(this);
    FCore->Target = this;
    FNetwork->Loop().Invoke([core = FCore] {
        // The watch is kept by the network, so it holds the core weakly; a strong reference would
        // keep the core alive for as long as the watch stands.
        core->LossWatch = core->Network->WatchLoss(core->Udn, [weak = std::weak_ptr<TCore>(core)] {
            if (auto self = weak.lock())
                self->Lose();
        });
    });
}

TCastTarget::~TCastTarget() {
    // The task carries its own reference, so the core outlives the target until Close has removed
    // the watch and the timer on the loop's thread.
    FNetwork->Loop().Invoke([core = FCore] { core->Close(); });
}

void TCastTarget::Cast(const TStationRec& station, const QString& streamUrl, const QString& mime,
                       const QString& pictureUrl) {
    const int generation = ++FGeneration;
    FCasting = true;
    LogValue(this, "#Casting to " + FRenderer.FriendlyName, streamUrl);
    FNetwork->Loop().Invoke(
        [core = FCore, generation, uri = streamUrl.toUtf8(),
         metadata = CastMetadata(station, streamUrl, mime, pictureUrl).toUtf8()] {
            core->Cast(generation, uri, metadata);
        });
}

void TCastTarget::Stop() {
    const int generation = ++FGeneration;
    FCasting = false;
    FNetwork->Loop().Invoke([core = FCore, generation] { core->Stop(generation); });
}

void TCastTarget::SetVolume(int percent) {
    // Must be bounded before it reaches the core, which casts it to unsigned: -5 would turn into a
    // huge volume, here it becomes 0, and 120 becomes 100.
    const int volume = std::clamp(percent, 0, 100);
    FNetwork->Loop().Invoke([core = FCore, volume] { core->SetVolume(volume); });
}

void TCastTarget::Deliver(int generation, TEvent event, const QString& reason) {
    // Say Cast was command 3 and Stop command 4: a Playing of 3 that was already posted arrives
    // late and is dropped here.
    if (generation != FGeneration)
        return;
    switch (event) {
    case TEvent::Playing:
        Q_EMIT Playing();
        return;
    case TEvent::Stopped:
        // Cleared before the signal, as in the cases below: a slot may call Cast at once, and
        // clearing afterwards would wipe out the new cast's flag.
        FCasting = false;
        Q_EMIT Stopped();
        return;
    case TEvent::Failed:
        FCasting = false;
        LogValue(this, "!Cast failed", reason);
        Q_EMIT Failed(reason);
        return;
    case TEvent::Lost:
        FCasting = false;
        LogValue(this, "!Renderer lost", FRenderer.FriendlyName);
        Q_EMIT Lost();
        return;
    }
}
