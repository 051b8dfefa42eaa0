#pragma once

#include "core/nowplaying/NowPlaying.h"
#include "ui/frames/radio/TFrameRadio.h"

class QWidget;

// Builds a radio screen with its own play counters and now-playing core. With a database
// the song history and favourites go to it; song lookups stay off until a Discogs client is
// wired in (empty results). players empty: no stream engine (every start fails on screen);
// the application passes MakeEnginePlayers().
// Song lookups for the now-playing core (both blocking, run on its workers); empty: none.
struct TSongLookups {
    nowplaying::NowPlaying::LookupFn Lookup;
    nowplaying::NowPlaying::CoverFn Cover;
};

TFrameRadio* CreateRadioFrame(QWidget* parent, TLibrarySources library,
                              TStreamPlayerFactory players = {}, TSongLookups lookups = {});

// The application's stream engine for the radio screen.
TStreamPlayerFactory MakeEnginePlayers();
