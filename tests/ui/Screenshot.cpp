// Saves a picture of the main window: ui_screenshot <out.png>
// Shows the radio screen with both bars and the busy indicator running over it.
#include "app/CrashReport.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frmMain.h"

#include <QLabel>
#include <QListWidget>
#include <QTimer>

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    // Without an output path the program ends with code 2 before it builds a window.
    if (argc < 2)
        return 2;
    const QString out = argv[1];
    auto cfg = std::make_shared<TMemoryMainConfig>();
    // These three values describe a returning listener whose update check is fresh, so neither the
    // first start, the wizard nor a check gets in front of the radio screen.
    cfg->FInitialStart = false;
    cfg->FWizardShown = true;
    cfg->FLastUpdateCheck = QDateTime::currentDateTime();
    TMainServices services;
    services.Config = cfg;
    services.ScreenHeightOverride = 1024;
    // An empty step keeps the picture independent of any directory server.
    services.OpenDirectory = [] {};
    TfrmMain window(services);
    window.show();
    // The delay leaves the start time to finish before its texts are replaced.
    QTimer::singleShot(1500, &window, [&] {
        window.GetFS_Radio()->findChild<QListWidget*>("lbCat")->addItems(
            {"Favourites", "Rock", "Jazz", "News"});
        window.GetFS_Radio()->findChild<QListWidget*>("lbCat")->setCurrentRow(0);
        window.findChild<QLabel*>("CatLabel")->setText("Favourites");
        if (auto* hint = window.findChild<QLabel*>("LabelStationsHint"))
            hint->hide();
        window.LoaderShow();
        window.findChild<QLabel*>("LabelIndi")->setText("connecting...");
    });
    // Both delays count from about the same moment, which leaves some 800 ms to paint the new
    // texts before the window is grabbed.
    QTimer::singleShot(2300, &window, [&] {
        window.grab().save(out);
        app.quit();
    });
    return app.exec();
}
