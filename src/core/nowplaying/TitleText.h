#pragma once

#include "core/util/StationNames.h"
#include "core/util/TitleBytes.h"

#include <QByteArray>
#include <QString>

// Text helpers for stream titles and station names. They are pure functions so that the
// cleaning rules can be tested without a player or a window.
namespace nowplaying {

// The display-form helpers live in core/util/StationNames.h; these names stay for callers
// inside this module.
using VyrUtil::DecodeTitleBytes;
using VyrUtil::DoDoubleAmp;
using VyrUtil::DoFixStationName;
using VyrUtil::UndoDoubleAmp;

// Plain search words of a title: "Artist - Title (Radio Edit)" -> "Artist Title".
QString GetPlainSongTitle(const QString& S);

// The web searches of the song buttons. spotifySearchBase ends in "/search/"; youtubeBase is
// the site's address (the page "results" with "search_query" is added).
QString SpotifySearchURL(const QString& spotifySearchBase, const QString& title);
QString YoutubeSearchURL(const QString& youtubeBase, const QString& title);
// A stored song keeps no release address, so its Discogs page is the site's search for it.
QString DiscogsSearchURL(const QString& discogsSite, const QString& title);

} // namespace nowplaying
