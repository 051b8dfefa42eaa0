#include "ui/widgets/SvgIcon.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>

namespace {

// Parses its SVG only when the icon is first drawn (most icons of the screens not yet shown
// never are), and keeps each size it drew: buttons repaint their icon on every hover and
// state change, and drawing a path is far dearer than copying a pixmap.
class TSvgIconEngine : public QIconEngine {
public:
    explicit TSvgIconEngine(QByteArray svg) : FSvg(std::move(svg)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        const QSize pixels = size * scale;
        const quint64 key = (quint64(pixels.width()) << 32) ^ (quint64(pixels.height()) << 8) ^
                            quint64(mode == QIcon::Disabled);
        const auto cached = FPixmaps.constFind(key);
        if (cached != FPixmaps.constEnd())
            return *cached;
        QPixmap pm(pixels);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing, true);
            if (mode == QIcon::Disabled)
                p.setOpacity(0.35);
            Renderer().render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
        }
        pm.setDevicePixelRatio(scale);
        FPixmaps.insert(key, pm);
        return pm;
    }
    QIconEngine* clone() const override { return new TSvgIconEngine(FSvg); }

private:
    QSvgRenderer& Renderer() {
        if (!FRenderer)
            FRenderer = std::make_unique<QSvgRenderer>(FSvg);
        return *FRenderer;
    }

    QByteArray FSvg;
    std::unique_ptr<QSvgRenderer> FRenderer;
    QHash<quint64, QPixmap> FPixmaps;
};

} // namespace

QIcon SvgIcon(QByteArray svg) {
    return QIcon(new TSvgIconEngine(std::move(svg)));
}
