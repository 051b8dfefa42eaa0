#include "app/CastScreens.h"

#include "app/VyrentaApp.h"
#include "core/cast/CastSwitch.h"
#include "core/config/Settings.h"
#include "ui/cast/TCastController.h"
#include "ui/frmMain.h"

namespace {

// The cast controls' view of the switch: the same choice and outcomes under the window's names.
class TSwitchCastControl final : public ICastControl {
public:
    explicit TSwitchCastControl(TCastSwitch& castSwitch) : FSwitch(castSwitch) {
        connect(&FSwitch, &TCastSwitch::DevicesChanged, this, &ICastControl::DevicesChanged);
        connect(&FSwitch, &TCastSwitch::Casting, this, &ICastControl::Casting);
        connect(&FSwitch, &TCastSwitch::CastFailed, this, &ICastControl::CastFailed);
        connect(&FSwitch, &TCastSwitch::CastStopped, this, &ICastControl::CastStopped);
        connect(&FSwitch, &TCastSwitch::CastEnded, this, &ICastControl::CastEnded);
    }
    QList<TCastDevice> Devices() const override {
        QList<TCastDevice> devices;
        for (const TCastRenderer& renderer : FSwitch.Renderers())
            devices.append({renderer.Udn, renderer.FriendlyName});
        return devices;
    }
    void CastTo(const QString& udn) override { FSwitch.CastTo(udn); }

private:
    TCastSwitch& FSwitch;
};

} // namespace

void WireCasting(TVyrentaApp& app, TfrmMain& window) {
    // Looking for renderers waits until the stations show: nothing of it is needed before.
    QObject::connect(&window, &TfrmMain::RadioScreenReady, &window, [&app, &window] {
        if (app.FCast)
            return;
        app.FCast = std::make_unique<TCastSwitch>(app.Session());
        app.FCastControl = std::make_unique<TSwitchCastControl>(*app.FCast);
        window.Cast().Attach(app.FCastControl.get(), &app.AppSettings());
    });
}
