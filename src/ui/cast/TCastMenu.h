#pragma once

#include "ui/cast/CastControl.h"

#include <QMenu>

class QActionGroup;
class QCheckBox;

// The list BtnCast opens: "This computer" first, then every renderer found, the current choice
// ticked; under them the "remember" box, which keeps the choice for the next start.
class TCastMenu : public QMenu {
    Q_OBJECT
public:
    explicit TCastMenu(QWidget* parent = nullptr);

    // Rebuilds the entries; current is the chosen renderer's udn (empty: this computer).
    void SetDevices(const QList<TCastDevice>& devices, const QString& current);
    void SetRemember(bool on);
    bool Remember() const;
    QCheckBox* RememberBox() const { return FRemember; }

Q_SIGNALS:
    // The listener chose a renderer (empty: this computer).
    void Chosen(const QString& udn);
    void RememberToggled(bool on);

private:
    QAction* AddChoice(const QString& udn, const QString& name, const QString& current);

    QActionGroup* FGroup;
    QCheckBox* FRemember;
    QAction* FRememberAction;
};
