#pragma once

#include <QList>
#include <QPointer>
#include <QRect>

class QWidget;

// Explicit Tab orders. Qt chains widgets in the order they were made, and frames made later
// (or rows added to them later) land at the window's end; these put them where the eye reads.
namespace TabChain {
// Tab goes from each control to the next in the list; null entries are left out.
void Chain(const QList<QWidget*>& order);
// Every control inside `block` follows `anchor` (and the controls inside it), keeping the
// order they have among themselves. Returns the last control moved, or anchor.
QWidget* MoveAfter(QWidget* anchor, QWidget* block);
// Whether Tab stops at w where nothing covers it: a covered control counts with the policy
// it had before it was covered.
bool TakesTab(const QWidget* w);
} // namespace TabChain

// Controls beneath a screen that lies over them leave the Tab chain while they are covered and
// come back with their own focus policy when it goes; how they look does not change.
class TCoveredControls {
public:
    TCoveredControls() = default;
    TCoveredControls(const TCoveredControls&) = delete;
    TCoveredControls& operator=(const TCoveredControls&) = delete;
    ~TCoveredControls() { Uncover(); }

    // The controls inside `beneath` whose middle lies in one of `covers` (rectangles in the
    // coordinates of `host`) are covered; whatever was covered before and is no longer comes back.
    void Cover(QWidget* beneath, QWidget* host, const QList<QRect>& covers);
    void Uncover();

private:
    QList<QPointer<QWidget>> FCovered;
};
