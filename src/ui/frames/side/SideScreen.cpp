/*
 * Builds the heading and the section box of the side screens, each owned by its parent; a heading
 * whose font has 12 points gets 18.
 */
#include "ui/frames/side/SideScreen.h"

#include <QGroupBox>
#include <QLabel>

QLabel* SideScreenHeader(const QString& text, QWidget* parent) {
    auto* header = new QLabel(text, parent);
    QFont f = header->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    header->setFont(f);
    return header;
}

QGroupBox* SideScreenSection(const QString& title, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setFlat(true);
    return box;
}
