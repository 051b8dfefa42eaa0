/*
 * Two stateless lookups: one turns a Qt key code into an action of the window, the other tells
 * which of those actions drive playback or volume. Keys not listed give None.
 */
#include "ui/KeyActions.h"

#include <Qt>

TKeyAction KeyActionOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Escape:
        return TKeyAction::Home;
    case Qt::Key_Left:
        return TKeyAction::PreviousCategory;
    case Qt::Key_Right:
        return TKeyAction::NextCategory;
    // Both keys give the same toggle, while the dedicated play and stop keys keep actions of their
    // own.
    case Qt::Key_MediaTogglePlayPause:
    case Qt::Key_MediaPause:
        return TKeyAction::PlayPause;
    case Qt::Key_MediaPlay:
        return TKeyAction::Play;
    case Qt::Key_MediaStop:
        return TKeyAction::Stop;
    case Qt::Key_MediaNext:
        return TKeyAction::NextStation;
    case Qt::Key_MediaPrevious:
        return TKeyAction::PreviousStation;
    case Qt::Key_Back:
        return TKeyAction::CloseApp;
    case Qt::Key_VolumeUp:
        return TKeyAction::VolumeUp;
    case Qt::Key_VolumeDown:
        return TKeyAction::VolumeDown;
    default:
        return TKeyAction::None;
    }
}

bool IsMediaAction(TKeyAction action) {
    switch (action) {
    case TKeyAction::PlayPause:
    case TKeyAction::Play:
    case TKeyAction::Stop:
    case TKeyAction::NextStation:
    case TKeyAction::PreviousStation:
    case TKeyAction::VolumeUp:
    case TKeyAction::VolumeDown:
        return true;
    // Home, the category steps, CloseApp and None end here, as does a new action until it is
    // listed above.
    default:
        return false;
    }
}
