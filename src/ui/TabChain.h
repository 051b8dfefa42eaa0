#pragma once

#include <QList>

class QWidget;

// Explicit Tab orders. Qt chains widgets in the order they were made, and frames made later
// (or rows added to them later) land at the window's end; these put them where the eye reads.
namespace TabChain {
// Tab goes from each control to the next in the list; null entries are left out.
void Chain(const QList<QWidget*>& order);
// Every control inside `block` follows `anchor` (and the controls inside it), keeping the
// order they have among themselves. Returns the last control moved, or anchor.
QWidget* MoveAfter(QWidget* anchor, QWidget* block);
} // namespace TabChain
