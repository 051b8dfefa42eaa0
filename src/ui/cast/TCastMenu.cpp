/*
 * Builds a popup of exclusive, checkable entries with a check box under them. SetDevices replaces
 * the entries on every call, while the box is one widget that lives as long as the menu. A click
 * goes out as Chosen with the entry's udn; which entry is ticked after a rebuild depends on the
 * udn the caller passes.
 */
#include "ui/cast/TCastMenu.h"

#include "core/util/StationNames.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QWidgetAction>

TCastMenu::TCastMenu(QWidget* parent) : QMenu(parent), FGroup(new QActionGroup(this)) {
    setObjectName(QStringLiteral("CastMenu"));
    setAccessibleName(tr("Play on"));
    FGroup->setExclusive(true);
    // The box lines up with the entries' text above it.
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 4, 10, 4);
    FRemember = new QCheckBox(tr("Remember this choice"), box);
    FRemember->setObjectName(QStringLiteral("CastRemember"));
    FRemember->setAccessibleName(FRemember->text());
    row->addWidget(FRemember);
    // A menu holds actions, so the box is wrapped in a widget action, which takes ownership of it.
    auto* holder = new QWidgetAction(this);
    holder->setDefaultWidget(box);
    FRememberAction = holder;
    connect(FRemember, &QCheckBox::toggled, this, &TCastMenu::RememberToggled);
}

QAction* TCastMenu::AddChoice(const QString& udn, const QString& name, const QString& current) {
    // A renderer's name is its owner's text: shown as written, no "&" taken for a mnemonic.
    QAction* action = addAction(VyrUtil::DoubleEveryAmp(name));
    action->setCheckable(true);
    action->setChecked(udn == current);
    action->setData(udn);
    FGroup->addAction(action);
    connect(action, &QAction::triggered, this, [this, udn] { Q_EMIT Chosen(udn); });
    return action;
}

void TCastMenu::SetDevices(const QList<TCastDevice>& devices, const QString& current) {
    for (QAction* old : FGroup->actions()) {
        FGroup->removeAction(old);
        removeAction(old);
        // Deleted later, as this may run while the entry is still delivering its triggered signal.
        old->deleteLater();
    }
    // Taken out before clear, which would otherwise delete it along with the box and its tick.
    removeAction(FRememberAction);
    clear();
    AddChoice(QString(), tr("This computer"), current)->setObjectName("CastThisComputer");
    for (const TCastDevice& device : devices)
        AddChoice(device.Udn, device.Name, current);
    addSeparator();
    addAction(FRememberAction);
}

void TCastMenu::SetRemember(bool on) {
    // Keeps toggled from being sent, so that only a change by the listener is reported.
    const QSignalBlocker quiet(FRemember);
    FRemember->setChecked(on);
}

bool TCastMenu::Remember() const {
    return FRemember->isChecked();
}
