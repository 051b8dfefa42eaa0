#pragma once

#include "core/health/StationHealthRules.h"
#include "ui/frames/radio/library/TStationDelegate.h"

#include <functional>
#include <optional>

// The station row as TStationDelegate paints it, plus a warning badge on the picture of a
// station that has not answered for a while; its tool tip says since when.
class TStationHealthDelegate : public TStationDelegate {
    Q_OBJECT
public:
    // The mark of a stream address, if it has one.
    using TMarkOf = std::function<std::optional<health::TStationMark>(const QString& url)>;

    TStationHealthDelegate(TMarkOf markOf, QObject* parent = nullptr);

    std::optional<health::TStationMark> MarkOf(const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    TMarkOf FMarkOf;
};
