#pragma once

// What a key means to the window. Every screen works with Qt keys; this table is the one place
// that decides which of them navigate or drive playback.
enum class TKeyAction {
    None,
    Home,             // Escape: back to the radio screen (or close an inner panel)
    PreviousCategory, // Left on the radio screen
    NextCategory,     // Right on the radio screen
    PlayPause,
    Play,
    Stop,
    NextStation,
    PreviousStation,
    CloseApp, // the hardware back key of a remote or keyboard
    VolumeUp, // the keyboard's volume keys; plain Up/Down move through the station list
    VolumeDown,
};

TKeyAction KeyActionOf(int qtKey);
// Media keys act on the radio screen whichever control has the focus.
bool IsMediaAction(TKeyAction action);
