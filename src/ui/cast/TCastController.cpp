/*
 * Ties the cast button, its menu and the bar to an ICastControl. A choice from the menu, from the
 * bar or from the remembered renderer goes through Choose, which sets FCurrent and calls CastTo;
 * the control's signals then change the bar only where they fit FCurrent. Until Attach is called
 * the button stays hidden and a choice reaches no renderer.
 */
#include "ui/cast/TCastController.h"

#include "core/config/Settings.h"
#include "core/log/VyrDebug.h"
#include "ui/cast/TCastBar.h"
#include "ui/cast/TCastMenu.h"

#include <QToolButton>

TCastController::TCastController(QToolButton* button, TCastBar* bar, QObject* parent)
    : QObject(parent), FButton(button), FBar(bar), FMenu(new TCastMenu(button)) {
    FButton->hide();
    connect(FButton, &QToolButton::clicked, this, &TCastController::OpenMenu);
    connect(FMenu, &TCastMenu::Chosen, this,
            [this](const QString& udn) { Choose(udn, TChooser::Listener); });
    connect(FMenu, &TCastMenu::RememberToggled, this, &TCastController::RememberToggled);
    connect(FBar, &TCastBar::BackToThisComputer, this,
            [this] { Choose(QString(), TChooser::Listener); });
}

void TCastController::Attach(ICastControl* control, TSettings* settings) {
    FControl = control;
    FSettings = settings;
    if (FSettings)
        FRemembered =
            FSettings->Read([](const TAppCfg&, const TUserCfg& user) { return user.LastRenderer; });
    // SetRemember emits no signal; otherwise RememberToggled would run here and store the still
    // empty FCurrent over the remembered renderer.
    FMenu->SetRemember(!FRemembered.isEmpty());
    if (!FControl)
        return;
    connect(FControl, &ICastControl::DevicesChanged, this, &TCastController::DevicesChanged);
    connect(FControl, &ICastControl::Casting, this, [this](const QString& udn) {
        // A late report is ignored: after a change from A to B, Casting for A no longer touches
        // the bar.
        if (udn == FCurrent)
            FBar->ShowPlaying(NameOf(udn));
    });
    connect(FControl, &ICastControl::CastStopped, this, [this](const QString& udn) {
        if (udn == FCurrent)
            FBar->ShowStopped(NameOf(udn));
    });
    connect(FControl, &ICastControl::CastFailed, this,
            [this](const QString& udn, const QString& reason) {
                Log(this, "!Casting to " + NameOf(udn) + " failed: " + reason);
                if (udn == FCurrent)
                    FBar->ShowFailed(NameOf(udn), reason);
            });
    connect(FControl, &ICastControl::CastEnded, this, [this] {
        if (FCurrent.isEmpty())
            FBar->hide();
    });
    // Renderers found before the connections were made are picked up here. FRemembered must be
    // read by now, as this call may already choose it.
    DevicesChanged();
}

void TCastController::DevicesChanged() {
    const QList<TCastDevice> devices = FControl ? FControl->Devices() : QList<TCastDevice>();
    // Names are added and not removed, so a renderer that has left the list can still be named in
    // a failure.
    for (const TCastDevice& device : devices)
        FNames.insert(device.Udn, device.Name);
    FButton->setVisible(!devices.isEmpty());
    if (FMenu->isVisible())
        FMenu->SetDevices(devices, FCurrent);
    // Any choice in this run ends the automatic one, "This computer" included.
    if (FChosenThisRun || FRemembered.isEmpty())
        return;
    for (const TCastDevice& device : devices)
        if (device.Udn == FRemembered) {
            Choose(device.Udn, TChooser::Remembered);
            return;
        }
}

void TCastController::OpenMenu() {
    FMenu->SetDevices(FControl ? FControl->Devices() : QList<TCastDevice>(), FCurrent);
    // Lines up the right edges: a button 30 wide and a menu 200 wide give x = -170. The entries
    // must be in place first, as they decide the size hint.
    FMenu->popup(FButton->mapToGlobal(
        QPoint(FButton->width() - FMenu->sizeHint().width(), FButton->height())));
}

void TCastController::Choose(const QString& udn, TChooser chooser) {
    FChosenThisRun = true;
    FCurrent = udn;
    // The remembered renderer is already what app.ini holds: its return writes nothing.
    if (chooser == TChooser::Listener && FMenu->Remember())
        StoreRemembered(udn);
    if (udn.isEmpty())
        FBar->hide();
    else
        FBar->ShowConnecting(NameOf(udn));
    // Comes last, so that an outcome signalled during the call finds FCurrent set and is not
    // overwritten by the connecting text.
    if (FControl)
        FControl->CastTo(udn);
}

void TCastController::RememberToggled(bool on) {
    StoreRemembered(on ? FCurrent : QString());
}

void TCastController::StoreRemembered(const QString& udn) {
    FRemembered = udn;
    if (FSettings)
        FSettings->Update([udn](TAppCfg&, TUserCfg& user) { user.LastRenderer = udn; });
}

QToolButton* TCastController::BackButton() const {
    return FBar->BackButton();
}

QString TCastController::NameOf(const QString& udn) const {
    return FNames.value(udn, udn);
}
