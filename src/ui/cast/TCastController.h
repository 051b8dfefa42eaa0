#pragma once

#include "ui/cast/CastControl.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QToolButton;
class TCastBar;
class TCastMenu;
class TSettings;

// The window's casting: BtnCast shows while a renderer is known and opens the list of them;
// the choice holds for the run (every station after it plays there), and across runs in
// [User] LastRenderer only while "remember" is ticked; the bar under the top panel says where
// the sound is or why it stopped.
class TCastController : public QObject {
    Q_OBJECT
public:
    TCastController(QToolButton* button, TCastBar* bar, QObject* parent = nullptr);

    // Starts following control (once); settings keeps the remembered renderer (null: nothing kept).
    void Attach(ICastControl* control, TSettings* settings);

    TCastMenu* Menu() const { return FMenu; }
    TCastBar* Bar() const { return FBar; }
    QToolButton* BackButton() const;
    // The chosen renderer's udn; empty: this computer.
    QString Current() const { return FCurrent; }

private:
    void DevicesChanged();
    void OpenMenu();
    enum class TChooser { Listener, Remembered };
    void Choose(const QString& udn, TChooser chooser);
    void RememberToggled(bool on);
    void StoreRemembered(const QString& udn);
    QString NameOf(const QString& udn) const;

    QToolButton* FButton;
    TCastBar* FBar;
    TCastMenu* FMenu;
    QPointer<ICastControl> FControl;
    TSettings* FSettings = nullptr;
    QString FCurrent;
    // The renderer a former run remembered: chosen again when it turns up, unless the
    // listener has chosen in this run first.
    QString FRemembered;
    bool FChosenThisRun = false;
    QHash<QString, QString> FNames; // every renderer seen in this run, by udn
};
