#include "app/LibraryScreens.h"

#include "app/OpenRequests.h"
#include "app/VyrentaApp.h"
#include "core/config/Settings.h"
#include "core/stationlist/StationListStore.h"
#include "ui/FrameStand.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/cateditor/TFrameRadioCat.h"
#include "ui/frmMain.h"

void RegisterLibraryScreens(TVyrentaApp& app, TfrmMain& window) {
    TVyrentaApp* owner = &app;
    window.FrameStand().SetFactory(TFrameSlot::RadioCat, [owner](QWidget* parent) {
        return new TFrameRadioCat([owner] { return owner->UserDb(); }, parent);
    });
    TFrameRadio* radio = window.GetFS_Radio();
    TRadioLibrary* library = radio ? radio->Library() : nullptr;
    if (!library)
        return;
    TSettings* settings = &app.Settings();
    library->SetExportHeader([settings] {
        const TAppCfg cfg = settings->App();
        return StationList::HeaderFor(cfg.Name, cfg.Homepage);
    });
    app.Opener().SetImport(
        [library](const QString& path) { library->ImportStationListFile(path); });
}
