#pragma once

#include "core/util/StationNames.h"

#include <QByteArray>
#include <QString>

// Text helpers for stream titles and station names. They are pure functions so that the
// cleaning rules can be tested without a player or a window.
namespace nowplaying {

// The display-form helpers live in core/util/StationNames.h; these names stay for callers
// inside this module.
using VyrUtil::DoDoubleAmp;
using VyrUtil::DoFixStationName;
using VyrUtil::UndoDoubleAmp;

// Plain search words of a title: "Artist - Title (Radio Edit)" -> "Artist Title".
QString GetPlainSongTitle(const QString& S);

// The engine hands a title over one byte per character. Valid UTF-8 is decoded as UTF-8
// (an incomplete sequence cut off at the very end is dropped); anything else is read as
// Windows-1252, which is what single-byte stations send in practice.
QString DecodeTitleBytes(const QByteArray& bytes);

// The web searches of the song buttons. spotifySearchBase ends in "/search/"; youtubeBase is
// the site's address (the page "results" with "search_query" is added).
QString SpotifySearchURL(const QString& spotifySearchBase, const QString& title);
QString YoutubeSearchURL(const QString& youtubeBase, const QString& title);
// A stored song keeps no release address, so its Discogs page is the site's search for it.
QString DiscogsSearchURL(const QString& discogsSite, const QString& title);

} // namespace nowplaying
