/*
 * Adds a red warning badge to a row the base delegate has painted, and a tool tip for such a row.
 * Painting and tool tip both ask MarkOf, which passes the row's stream address to the callback
 * given to the constructor, so the two follow the same source.
 */
#include "ui/frames/radio/library/TStationHealthDelegate.h"

#include "core/library/TStationListModel.h"
#include "ui/frames/radio/library/LibraryArt.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {
const QColor cBadge(0xE0, 0x4F, 0x4F);
constexpr int cBadgeSize = 16;
} // namespace

TStationHealthDelegate::TStationHealthDelegate(TMarkOf markOf, QObject* parent)
    : TStationDelegate(parent), FMarkOf(std::move(markOf)) {}

std::optional<health::TStationMark> TStationHealthDelegate::MarkOf(const QModelIndex& index) const {
    // No callback or no valid row counts as no mark; calling an empty std::function would throw.
    if (!FMarkOf || !index.isValid())
        return std::nullopt;
    return FMarkOf(index.data(TStationListModel::URLStreamRole).toString());
}

void TStationHealthDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    TStationDelegate::paint(p, option, index);
    if (!MarkOf(index))
        return;
    // Lower right corner of the picture: visible at a glance, never over the name.
    const QRect r = option.rect;
    // The size cancels out: the right and bottom edges lie 3 pixels beyond left + 5 + cThumbW and
    // top + 4 + cThumbH.
    const QRectF badge(r.left() + 5 + LibraryArt::cThumbW - cBadgeSize + 3,
                       r.top() + 4 + LibraryArt::cThumbH - cBadgeSize + 3, cBadgeSize, cBadgeSize);
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setPen(QPen(QColor(0x1B, 0x1E, 0x26), 2));
    p->setBrush(cBadge);
    p->drawEllipse(badge);
    p->setPen(Qt::white);
    QFont f = p->font();
    f.setPixelSize(12);
    f.setBold(true);
    p->setFont(f);
    p->drawText(badge, Qt::AlignCenter, QStringLiteral("!"));
    p->restore();
}

bool TStationHealthDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                       const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip) {
        if (const auto mark = MarkOf(index)) {
            // The row's rectangle makes Qt close the tip once the mouse leaves that row.
            QToolTip::showText(event->globalPos(), health::MarkToolTip(*mark), view, option.rect);
            return true;
        }
    }
    return TStationDelegate::helpEvent(event, view, option, index);
}
