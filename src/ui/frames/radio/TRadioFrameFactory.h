#pragma once

#include "core/session/TRadioSession.h"
#include "ui/frames/radio/TFrameRadio.h"

#include <functional>
#include <memory>

class QWidget;
class TDMUser;

// Builds the radio screen over the listener's radio session, which the composition root owns
// and which outlives the screen, as does the desktop (none: the system's browser, no messages).
// No host: the screen stands alone.
TFrameRadio* CreateRadioFrame(QWidget* parent, TRadioSession& session, TLibrarySources library,
                              IDesktop* desktop = nullptr, std::unique_ptr<IRadioHost> host = {});

// A radio screen with a session of its own and no stream engine (every start fails on screen):
// for a window that is built without a composition root, as the tests of other screens do.
TFrameRadio* CreateStandaloneRadioFrame(QWidget* parent, TLibrarySources library);

// The application's stream engine; it keeps `timeshiftMinutes` of a playing station, beyond
// memory in `tempFolder` (none: memory only).
TStreamPlayerFactory MakeEnginePlayers(int timeshiftMinutes = 30, const QString& tempFolder = {});
