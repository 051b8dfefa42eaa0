#include "core/cast/CastSwitch.h"

#include "core/cast/CastDiscovery.h"
#include "core/cast/CastTarget.h"
#include "core/session/TRadioSession.h"

#include <QCoreApplication>
#include <utility>

TCastSwitch::TCastSwitch(TRadioSession& session, QObject* parent)
    : QObject(parent), FSession(session), FDiscovery(std::make_unique<TCastDiscovery>()) {
    connect(FDiscovery.get(), &TCastDiscovery::RenderersChanged, this,
            &TCastSwitch::DevicesChanged);
    connect(&FSession, &TRadioSession::RemoteEnded, this, [this](const QString& reason) {
        if (FUdn.isEmpty())
            return;
        FEnded = true;
        Q_EMIT CastFailed(FUdn, reason);
    });
}

// The session lets go of the target before it goes, so its sound comes back here.
TCastSwitch::~TCastSwitch() {
    FSession.disconnect(this);
    FSession.CastToThisComputer();
}

QList<TCastRenderer> TCastSwitch::Renderers() const {
    return FDiscovery->Renderers();
}

// After the renderer ended the stretch, choosing again (another renderer, the same one or this
// computer) plays the station again there.
void TCastSwitch::CastTo(const QString& udn) {
    const bool again = std::exchange(FEnded, false);
    if (udn.isEmpty()) {
        if (!FUdn.isEmpty())
            BackHere();
    } else if (udn != FUdn || again) {
        const TCastRenderer renderer = FDiscovery->Renderer(udn);
        if (renderer.Udn.isEmpty()) {
            FEnded = again;
            Q_EMIT CastFailed(udn, QCoreApplication::translate(
                                       "TCastTarget", "The renderer is no longer on the network"));
            return;
        }
        auto target = std::make_unique<TCastTarget>(*FDiscovery, renderer);
        connect(target.get(), &TCastTarget::Playing, this, [this, udn] { Q_EMIT Casting(udn); });
        // Made before the session's own, so a renderer that stopped by itself ends on the
        // failure the session then reports.
        connect(target.get(), &TCastTarget::Stopped, this,
                [this, udn] { Q_EMIT CastStopped(udn); });
        FSession.CastTo(target.get());
        FTarget = std::move(target); // the old one goes after the session let go of it
        FUdn = udn;
    }
    if (again)
        FSession.PlayAgain();
}

void TCastSwitch::BackHere() {
    FSession.CastToThisComputer();
    FTarget.reset();
    FUdn.clear();
    Q_EMIT CastEnded();
}
