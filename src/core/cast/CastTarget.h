#pragma once

#include "core/cast/CastRenderer.h"
#include "core/session/RemotePlayer.h"

#include <memory>

class TCastDiscovery;
class TCastNetwork;

// Plays streams on one renderer: AVTransport for the stream, RenderingControl for the volume.
// Every exchange runs on the casting loop with a deadline (cCallDeadlineMs); nothing here ever
// waits, and destroying the target abandons whatever is still on its way. While a cast runs the
// renderer's transport state is read every cPollMs, which tells a renderer that stopped by
// itself (Stopped) from one that went away (Lost).
class TCastTarget : public IRemotePlayer {
    Q_OBJECT
public:
    static constexpr int cCallDeadlineMs = 4000;
    // From Play to the renderer saying PLAYING; past it the cast has failed.
    static constexpr int cStartDeadlineMs = 12000;
    static constexpr int cPollMs = 1000;
    // Polls in a row without an answer before the renderer counts as lost.
    static constexpr int cMissedPollsForLoss = 2;

    TCastTarget(const TCastDiscovery& discovery, const TCastRenderer& renderer,
                QObject* parent = nullptr);
    ~TCastTarget() override;

    const TCastRenderer& Renderer() const { return FRenderer; }
    // Between Cast and the cast's end (Stopped, Failed, Lost or Stop).
    bool Casting() const { return FCasting; }

    // Hands the stream to the renderer (SetAVTransportURI with DIDL-Lite metadata), then Play;
    // Playing() once the renderer plays it. A cast in progress is replaced.
    void Cast(const TStationRec& station, const QString& streamUrl, const QString& mime,
              const QString& pictureUrl = {}) override;
    // Stopped() when the renderer has stopped (or Lost() when it no longer answers).
    void Stop() override;
    // 0..100, through RenderingControl's Master channel; a failure is only logged.
    void SetVolume(int percent) override;

private:
    struct TCore;
    friend struct TCore;
    enum class TEvent { Playing, Stopped, Failed, Lost };
    void Deliver(int generation, TEvent event, const QString& reason);

    TCastRenderer FRenderer;
    std::shared_ptr<TCastNetwork> FNetwork;
    std::shared_ptr<TCore> FCore;
    bool FCasting = false;
    int FGeneration = 0;
};
