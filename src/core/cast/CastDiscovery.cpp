/*
 * Keeps the list of renderers for the thread this object lives on. TCastNetwork reports from the
 * casting loop's thread, and the listener posts each report over to Appear or Lose, so FRenderers
 * is changed without a lock.
 */
#include "core/cast/CastDiscovery.h"

#include "core/cast/CastNetwork.h"
#include "core/log/VyrDebug.h"
#include "core/util/ReceiverPost.h"

TCastDiscovery::TCastDiscovery(QObject* parent) : QObject(parent) {
    qRegisterMetaType<TCastRenderer>();
    const VyrUtil::TReceiverPost post(this);
    TCastNetwork::TListener listener;
    listener.Appeared = [post, this](const TCastRenderer& renderer) {
        post.Post([this, renderer] { Appear(renderer); });
    };
    listener.Lost = [post, this](const QString& udn) { post.Post([this, udn] { Lose(udn); }); };
    FNetwork = std::make_shared<TCastNetwork>(std::move(listener));
}

TCastDiscovery::~TCastDiscovery() = default;

TCastRenderer TCastDiscovery::Renderer(const QString& udn) const {
    for (const TCastRenderer& renderer : FRenderers)
        if (renderer.Udn == udn)
            return renderer;
    return {};
}

// A known UDN is overwritten in place: it keeps its position, and RenderersChanged is emitted
// without RendererAppeared.
void TCastDiscovery::Appear(const TCastRenderer& renderer) {
    for (TCastRenderer& known : FRenderers)
        if (known.Udn == renderer.Udn) {
            known = renderer;
            Q_EMIT RenderersChanged();
            return;
        }
    LogValue(this, "#Renderer found",
             renderer.FriendlyName + QStringLiteral(" ") + renderer.Location);
    FRenderers.append(renderer);
    Q_EMIT RendererAppeared(renderer);
    Q_EMIT RenderersChanged();
}

void TCastDiscovery::Lose(const QString& udn) {
    const auto removed =
        FRenderers.removeIf([&udn](const TCastRenderer& renderer) { return renderer.Udn == udn; });
    // The same loss can be reported twice, first by MarkSilent and again when the silent
    // renderer's last proxy goes; the second finds nothing to remove and emits no signal.
    if (removed == 0)
        return;
    LogValue(this, "#Renderer gone", udn);
    Q_EMIT RendererLost(udn);
    Q_EMIT RenderersChanged();
}
