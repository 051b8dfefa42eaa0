/*
 * Changes what the window shows in one pass: it hides controls and puts fixed text on two badges,
 * with nothing here to undo it. The window's own widgets come first, so they are hidden even when
 * the radio screen, its library or its player panel is absent.
 */
#include "app/ScreenshotMode.h"

#include "core/log/VyrDebug.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/TRadioPlayerPanel.h"
#include "ui/frames/radio/library/TRadioLibrary.h"
#include "ui/frmMain.h"
#include "ui/widgets/TBadgeButton.h"

#include <QLabel>
#include <QToolButton>

namespace {
void ShowBadge(TBadgeButton* button, const QString& text) {
    if (!button)
        return;
    // The badge takes the text as given; no song count is read.
    button->SetBadgeText(text);
    button->SetBadgeVisible(true);
}
} // namespace

void ApplyScreenshotMode(TfrmMain& window) {
    Log(LogSender{"TScreenshotMode"}, QStringLiteral("Screenshot Mode"));
    // The reward button stays hidden: this edition has no reward to offer.
    window.BtnTest->hide();
    window.LabelKeyLb->hide();
    window.LabelKeyMain->hide();
    TFrameRadio* radio = window.GetFS_Radio();
    if (!radio)
        return;
    if (TRadioLibrary* library = radio->Library()) {
        library->BtnCatBack->hide();
        library->BtnCatNext->hide();
    }
    if (TRadioPlayerPanel* panel = radio->Panel()) {
        ShowBadge(panel->BtnHistory, QStringLiteral("42"));
        ShowBadge(panel->BtnFavHistory, QStringLiteral("27"));
    }
}
