#pragma once

class TVyrentaApp;
class TfrmMain;

// The history and favourites screens over the radio screen: their factories, the links and
// share text of their rows through the radio screen, the badges after a change, and a reload of
// a shown list when the player adds a song.
void RegisterSongScreens(TVyrentaApp& app, TfrmMain& window);
