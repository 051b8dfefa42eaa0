// The window's Tab order across the screens it hosts.
#include "ui/FrameStand.h"
#include "ui/TabChain.h"
#include "ui/cast/TCastController.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frmMain.h"

#include <QToolButton>

void TfrmMain::ArrangeTabChain() {
    // The casting bar's way back sits under the top panel, so it follows it.
    QWidget* last = FCast->BackButton();
    TabChain::Chain({BtnBack, BtnCast, BtnMenu, last});
    // The side menu and the screens that fill the whole area come next, then the radio screen.
    for (TFrameSlot slot :
         {TFrameSlot::Slide, TFrameSlot::Welcome, TFrameSlot::Login, TFrameSlot::RadioWizard,
          TFrameSlot::Settings, TFrameSlot::About, TFrameSlot::Alarm, TFrameSlot::Debug,
          TFrameSlot::Home, TFrameSlot::Hint, TFrameSlot::Radio})
        last = TabChain::MoveAfter(last, FFrameStand->Frame(slot));
    TabChain::Chain(
        {last, BtnHome, BtnTimer, BtnReward, BtnPodcast, BtnRadio, BtnTest, BtnSearchEx});
    // Screens over the station list take its place, before the player below them.
    auto* radio = qobject_cast<TFrameRadio*>(FFrameStand->Frame(TFrameSlot::Radio));
    if (!radio)
        return;
    QWidget* over = radio->LastStationControl();
    for (TFrameSlot slot : {TFrameSlot::RadioHistory, TFrameSlot::RadioFavSongs,
                            TFrameSlot::RadioCat, TFrameSlot::Search, TFrameSlot::SearchResults})
        over = TabChain::MoveAfter(over, FFrameStand->Frame(slot));
}
