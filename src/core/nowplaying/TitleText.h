#pragma once

#include <QByteArray>
#include <QString>

// Text helpers for stream titles and station names. They are pure functions so that the
// cleaning rules can be tested without a player or a window.
namespace nowplaying {

// Every "&" doubled, so that a label does not read it as a mnemonic prefix. A text that
// already holds "&&" is taken to be in display form and returned unchanged.
QString DoDoubleAmp(const QString& aStr);

// The display form of a station name: trimmed, underscores removed, a leading "- " dropped,
// at most 48 characters, then DoDoubleAmp.
QString DoFixStationName(const QString& aStr);

// The display form turned back into plain text ("&&" -> "&").
QString UndoDoubleAmp(const QString& aStr);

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

} // namespace nowplaying
