#pragma once

class TfrmMain;

// The debug screen's "Screenshot Mode": the window as a store picture shows it — no testers'
// labels and buttons, no category arrows, and round numbers on the history and favourites
// badges (42 and 27).
void ApplyScreenshotMode(TfrmMain& window);
