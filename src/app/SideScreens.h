#pragma once

class TVyrentaApp;
class TfrmMain;

// The side menu and the screens it leads to: settings and about.
void RegisterSideScreens(TVyrentaApp& app, TfrmMain& window);
