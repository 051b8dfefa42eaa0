#pragma once

#include "core/cast/CastRenderer.h"

#include <QObject>
#include <memory>

class TCastNetwork;

// The media renderers on the local network that can play a stream (UPnP MediaRenderers with an
// AVTransport service). Discovery runs on the casting loop's own thread from construction on,
// so making this object never delays anything; the list follows announcements, goodbyes and
// expiries, and a renderer reached over several networks is listed once.
class TCastDiscovery : public QObject {
    Q_OBJECT
public:
    explicit TCastDiscovery(QObject* parent = nullptr);
    ~TCastDiscovery() override;

    // In the order they appeared.
    QList<TCastRenderer> Renderers() const { return FRenderers; }
    // The renderer with this UDN, or an empty one (Udn empty) when it is not known now.
    TCastRenderer Renderer(const QString& udn) const;

    // For TCastTarget: the UPnP side the renderers live on.
    std::shared_ptr<TCastNetwork> Network() const { return FNetwork; }

Q_SIGNALS:
    void RendererAppeared(TCastRenderer renderer);
    void RendererLost(QString udn);
    void RenderersChanged();

private:
    void Appear(const TCastRenderer& renderer);
    void Lose(const QString& udn);

    QList<TCastRenderer> FRenderers;
    std::shared_ptr<TCastNetwork> FNetwork;
};
