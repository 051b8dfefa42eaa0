#pragma once

class TVyrentaApp;
class TfrmMain;

// The screens of a new installation: the welcome screen and the genre wizard (which the
// library also opens later to add categories).
void RegisterFirstRunScreens(TVyrentaApp& app, TfrmMain& window);
