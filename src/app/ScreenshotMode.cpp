/*
 * Prepares the main window for a store picture, working from the window's own controls inward to
 * the radio screen's parts.
 */
#include "app/ScreenshotMode.h"

#include "core/log/VyrDebug.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/TRadioPlayerPanel.h"
#include "ui/frames/radio/library/TRadioLibrary.h"
#include "ui/frmMain.h"

void ApplyScreenshotMode(TfrmMain& window) {
    Log(LogSender{"TScreenshotMode"}, QStringLiteral("Screenshot Mode"));
    // The reward button stays hidden: this edition has no reward to offer.
    window.HideDeveloperControls();
    TFrameRadio* radio = window.GetFS_Radio();
    // Without a radio screen only the developer controls are hidden; library and panel are checked
    // separately, so either may be missing.
    if (!radio)
        return;
    if (TRadioLibrary* library = radio->Library()) {
        library->HideCategoryArrows();
    }
    if (TRadioPlayerPanel* panel = radio->Panel()) {
        panel->ShowSampleBadges(QStringLiteral("42"), QStringLiteral("27"));
    }
}
