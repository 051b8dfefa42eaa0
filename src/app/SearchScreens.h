#pragma once

class TVyrentaApp;
class TfrmMain;

// The directory's search screens: the browse screen of the bottom bar and the result list
// that both it and the radio screen's search edit fill.
void RegisterSearchScreens(TVyrentaApp& app, TfrmMain& window);
