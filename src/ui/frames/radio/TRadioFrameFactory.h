#pragma once

#include "ui/frames/radio/TFrameRadio.h"

class QWidget;

// Builds a radio screen that owns its own play counters and, until the now-playing core is
// wired in, a now-playing stand-in that shows raw titles and keeps no history.
TFrameRadio* CreateRadioFrame(QWidget* parent, TLibraryServices library,
                              TStreamPlayerFactory players = {});
