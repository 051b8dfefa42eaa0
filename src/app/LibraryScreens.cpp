/*
 * Hands the category editor its database access and connects the radio screen's library to the
 * export header and the file import; without a library only the editor is registered.
 */
#include "app/LibraryScreens.h"

#include "app/OpenRequests.h"
#include "core/config/Settings.h"
#include "core/stationlist/StationListStore.h"
#include "ui/FrameStand.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/cateditor/TFrameRadioCat.h"
#include "ui/frmMain.h"

void RegisterLibraryScreens(TfrmMain& window, TSettings& settings, std::function<TDMUser*()> userDb,
                            TOpenRequests& opener) {
    window.FrameStand().SetFactory(TFrameSlot::RadioCat, [userDb](QWidget* parent) {
        return new TFrameRadioCat(userDb, parent);
    });
    TFrameRadio* radio = window.GetFS_Radio();
    TRadioLibrary* library = radio ? radio->Library() : nullptr;
    if (!library)
        return;
    // The settings are read for each header, so a changed name or homepage shows in the next one.
    library->SetExportHeader([&settings] {
        const TAppCfg cfg = settings.App();
        return StationList::HeaderFor(cfg.Name, cfg.Homepage);
    });
    // If SetReady has already run, station lists that waited are imported inside this call.
    opener.SetImport([library](const QString& path) { library->ImportStationListFile(path); });
}
